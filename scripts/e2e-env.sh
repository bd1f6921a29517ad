#!/usr/bin/env bash
# Makes the Wine prefix of the end-to-end tests (once; later calls reuse it)
# and starts a virtual display for it (unless the one started before still
# runs), then prints the environment to work in them by hand:
#   eval "$(scripts/e2e-env.sh [WORK])"
#   wine build/mingw/app/Quorvik.exe
# WORK defaults to build/mingw/e2e/work, the folder the tests use.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${1:-$root/build/mingw/e2e/work}"
exec python3 "$root/e2e/wine_env.py" "$work"
