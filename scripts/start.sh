#!/usr/bin/env bash
# Builds Quorvik.exe and starts it under Wine on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw

if [[ -z ${DISPLAY:-} ]]; then
  cat >&2 <<'TEXT'
start: no display is set (DISPLAY is empty), so the window cannot be shown.
start: run it from a desktop session, or on a virtual display:
         xvfb-run -a bash scripts/start.sh
TEXT
  exit 1
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine build/mingw/app/Quorvik.exe
