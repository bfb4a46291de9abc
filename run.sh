#!/usr/bin/env bash
# ./run.sh tests    build everything (32- and 64-bit) and run every test under Wine
# ./run.sh gallery  build everything and run the gallery (screenshots in build/gallery/)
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
    trap 'tools/wine/wine-env build/wine stop' EXIT
    mkdir -p build/gallery
    WINE_ENV_DISPLAY=${DISPLAY:-} tools/wine/wine-env build/wine run build/bin/gallery.exe \
      "Z:${root//\//\\}\\build\\gallery" "${stay[@]}"
    shopt -s nullglob
    for bmp in build/gallery/*.bmp; do convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"; done
    # The README's pictures are the tour's: refresh those it shows.
    for png in build/gallery/*.png; do
      [ -f "docs/images/${png##*/}" ] && cp "$png" docs/images/
    done
    echo "screenshots: $(ls build/gallery/ | tr '\n' ' ')" ;;
  *) echo "usage: ./run.sh tests | gallery" >&2; exit 2 ;;
esac
