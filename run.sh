#!/usr/bin/env bash
# ./run.sh tests    build everything (32- and 64-bit) and run every test under Wine
# ./run.sh gallery  build everything and run the gallery (screenshots in build/gallery/)
#   --dpi 144          ... on a screen of 144 DPI (screenshots in build/gallery-144dpi/)
#   --high-contrast    ... in a high-contrast scheme (screenshots in build/gallery-contrast/)
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=$(nproc)

tools/install-deps.sh

configure() {  # configure BUILD_DIR TOOLCHAIN [options]
  local dir=$1 toolchain=$2; shift 2
  [ -f "$dir/CMakeCache.txt" ] ||
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$toolchain.cmake" "$@" >/dev/null
}

configure build i686-w64-mingw32
cmake --build build -j "$jobs"

case "${1:-}" in
  tests)
    # The 64-bit build only has to compile and link cleanly.
    configure build-x64 x86_64-w64-mingw32
    cmake --build build-x64 -j "$jobs"
    trap 'tools/wine/wine-env build/wine stop' EXIT
    ctest --test-dir build --output-on-failure -j "$jobs" ;;
  gallery)
    # On a desktop the gallery stays open; headless it runs in Xvfb, takes its pictures
    # and ends.
    stay=(); [ -n "${DISPLAY:-}" ] && stay=(--stay)
    # Another screen or scheme has a prefix and a folder of its own.
    wine=build/wine out=gallery options=()
    shift
    while [ $# -gt 0 ]; do
      case $1 in
        --dpi) export WINE_ENV_DPI=$2; out=gallery-${2}dpi; shift 2 ;;
        --high-contrast) wine=build/wine-contrast out=gallery-contrast options=(--high-contrast); shift ;;
        *) echo "usage: ./run.sh gallery [--dpi N] [--high-contrast]" >&2; exit 2 ;;
      esac
    done
    trap "tools/wine/wine-env $wine stop" EXIT
    mkdir -p "build/$out"
    WINE_ENV_DISPLAY=${DISPLAY:-} tools/wine/wine-env "$wine" run build/bin/gallery.exe \
      "Z:${root//\//\\}\\build\\$out" "${stay[@]}" "${options[@]}"
    shopt -s nullglob
    for bmp in "build/$out"/*.bmp; do convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"; done
    # The README's pictures are the standard tour's: refresh those it shows.
    if [ "$out" = gallery ]; then
      for png in build/gallery/*.png; do
        [ -f "docs/images/${png##*/}" ] && cp "$png" docs/images/
      done
    fi
    echo "screenshots: $(ls "build/$out/" | tr '\n' ' ')" ;;
  *) echo "usage: ./run.sh tests | gallery" >&2; exit 2 ;;
esac
