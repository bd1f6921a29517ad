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

# Debian's Wine does not look in its own font folder: without its fonts in
# the prefix the caption buttons show letters instead of their glyphs.
prefix=${WINEPREFIX:-$HOME/.wine}
[[ -d $prefix/drive_c/windows ]] || wineboot -i >/dev/null 2>&1
fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*; do
  [[ -e $font && ! -e $fonts/${font##*/} ]] && ln -s "$font" "$fonts/"
done

exec wine build/mingw/app/Quorvik.exe
