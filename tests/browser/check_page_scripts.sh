#!/usr/bin/env bash
# Parses the pages' scripts as a browser would, without running them: a
# syntax error fails here, with its file and line, before any page is
# opened. The page tests in Chromium check what the scripts do.
#   check_page_scripts.sh SCRIPT...
# Skipped (77) where node is not installed.
set -euo pipefail
if ! command -v node >/dev/null; then
  echo "check_page_scripts: node is not installed: the pages' scripts are not parsed"
  exit 77
fi
(($# > 0)) || { echo "check_page_scripts: no script named" >&2; exit 1; }
for script in "$@"; do
  node --check "$script"
done
echo "check_page_scripts: $# script(s) parse"
