#!/usr/bin/env bash
# Installs what building and testing Quorvik needs, when it is missing, and
# unpacks Expat's Debian source in .deps/expat for the Windows build.
# Harmless to run again: it installs and fetches nothing that is already
# there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(cmake ninja-build g++ libgtest-dev libcli11-dev nlohmann-json3-dev rapidjson-dev libexpat1-dev libxxhash-dev
          dpkg-dev g++-mingw-w64-i686 wine wine32:i386 xvfb x11-utils xdotool imagemagick
          python3 python3-jsonschema groff-base cloc ohcount clang libclang-rt-14-dev
          chromium fonts-dejavu-core)

need_root() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: $1" >&2
    echo "setup: run this script as root (or with sudo)" >&2
    exit 1
  fi
}

install_packages() {
  local missing=() package status
  for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  need_root "these packages are missing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  echo "setup: installing ${missing[*]}" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
}

# The source entries of the machine's own archive, written beside it once:
# apt-get source needs them, and the machine may have binary entries only.
add_source_entries() {
  local sources=/etc/apt/sources.list.d
  if grep -qs -E '^(Types:.*\bdeb-src\b|deb-src )' "$sources"/*.sources "$sources"/*.list \
       /etc/apt/sources.list; then
    return 0
  fi
  need_root "apt has no source entries to fetch Expat's source with"
  sed 's/^Types: deb$/Types: deb-src/' "$sources/debian.sources" >"$sources/quorvik-src.sources"
  apt-get update -qq
}

# The MinGW build compiles Expat from the source of the package the native
# build links. The security pool's newest source may be gone from the
# mirror: the release's own source is the fallback.
fetch_expat_source() {
  local deps=$root/.deps
  [[ -f $deps/expat/expat/CMakeLists.txt ]] && return 0
  add_source_entries
  mkdir -p "$deps"
  local scratch
  scratch=$(mktemp -d "$deps/fetch.XXXXXX")
  if ! (cd "$scratch" && { apt-get source -qq expat || apt-get source -qq expat/bookworm; }) \
       >"$scratch.log" 2>&1; then
    cat "$scratch.log" >&2
    rm -rf "$scratch" "$scratch.log"
    echo "setup: Expat's source could not be fetched" >&2
    exit 1
  fi
  rm -rf "$deps/expat"
  mv "$scratch"/expat-*/ "$deps/expat"
  rm -rf "$scratch" "$scratch.log"
  echo "setup: Expat's source is in .deps/expat" >&2
}

install_packages
fetch_expat_source
