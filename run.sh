#!/usr/bin/env bash
# ./run.sh tests             build everything and run every test under Wine: the 32-bit build
#                            in a 32-bit prefix, then the 64-bit build in a 64-bit prefix;
#                            fails when either fails, and says how many passed in each
# ./run.sh tests-under-load  the same, three times, beside stress-ng loading twice the cores
# ./run.sh gallery           build everything and run the gallery (screenshots in build/gallery/)
# ./run.sh gallery64         the same with the 64-bit build (screenshots in build-x64/gallery/)
#   --dpi 144                ... on a screen of 144 DPI (screenshots in BUILD/gallery-144dpi/)
#   --high-contrast          ... in a high-contrast scheme (screenshots in BUILD/gallery-contrast/)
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
configure build-x64 x86_64-w64-mingw32
cmake --build build-x64 -j "$jobs"

# Each build tree has a Wine environment of its own width (BUILD_DIR/$wine).
wine=wine
wine_env() {  # wine_env BUILD_DIR ACTION [PROGRAM ARGS...]
  local arch=win32; [ "$1" = build-x64 ] && arch=win64
  WINE_ENV_ARCH=$arch tools/wine/wine-env "$1/$wine" "${@:2}"
}
stop_wine() { wine_env build stop; wine_env build-x64 stop; }

# suite BUILD_DIR WIDTH: every test of one build; its counts go to BUILD_DIR/counts.
suite() {
  local dir=$1 width=$2 status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit ctest-results.xml || status=$?
  python3 - "$dir/ctest-results.xml" "$width" >"$dir/counts" <<'EOF'
import sys, xml.etree.ElementTree as ET
suite = ET.parse(sys.argv[1]).getroot()
total, failed = int(suite.get("tests")), int(suite.get("failures"))
skipped = int(suite.get("skipped", 0)) + int(suite.get("disabled", 0))
print(f"{sys.argv[2]}: {total - failed - skipped} passed, {failed} failed, {skipped} skipped")
EOF
  return $status
}

# both_widths: the 32-bit suite, then the 64-bit one; fails when either failed.
both_widths() {
  local status=0
  suite build 32-bit || status=1
  suite build-x64 64-bit || status=1
  cat build/counts build-x64/counts
  return $status
}

case "${1:-}" in
  tests)
    trap stop_wine EXIT
    status=0
    both_widths || status=1
    # One closing line over both widths.
    cat build/counts build-x64/counts | awk -F'[:,] *' \
      '{ p += $2; f += $3; s += $4 } END { printf "total: %d passed, %d failed, %d skipped\n", p, f, s }'
    exit $status ;;
  tests-under-load)
    # A machine busy with other work: timers and idle time come in other orders and steps
    # take longer. stress-ng is installed for this run only when it is missing.
    installed=""
    if ! command -v stress-ng >/dev/null; then
      apt-get update -qq && apt-get install -y -qq stress-ng >/dev/null && installed=stress-ng
    fi
    stress-ng --cpu $((2 * jobs)) --quiet &
    load=$!
    trap 'kill $load 2>/dev/null; wait $load 2>/dev/null; stop_wine; [ -z "$installed" ] || apt-get remove -y -qq $installed >/dev/null' EXIT
    status=0
    for run in 1 2 3; do
      echo "== run $run of 3 beside stress-ng --cpu $((2 * jobs))"
      start=$SECONDS
      both_widths >"build/under-load-$run.log" 2>&1 || status=1
      echo "run $run took $((SECONDS - start)) s, load average at its end $(cut -d' ' -f1 /proc/loadavg)"
      tail -n 2 "build/under-load-$run.log" | sed "s/^/run $run, /"
      grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Exception)' "build/under-load-$run.log" || true
    done
    echo "logs: build/under-load-{1,2,3}.log"
    exit $status ;;
  gallery|gallery64)
    tree=build; [ "$1" = gallery64 ] && tree=build-x64
    # On a desktop the gallery stays open; headless it runs in Xvfb, takes its pictures
    # and ends.
    stay=(); [ -n "${DISPLAY:-}" ] && stay=(--stay)
    # Another screen or scheme has a prefix and a folder of its own.
    wine=wine out=gallery options=()
    shift
    while [ $# -gt 0 ]; do
      case $1 in
        --dpi) export WINE_ENV_DPI=$2; out=gallery-${2}dpi; shift 2 ;;
        --high-contrast) wine=wine-contrast out=gallery-contrast options=(--high-contrast); shift ;;
        *) echo "usage: ./run.sh gallery|gallery64 [--dpi N] [--high-contrast]" >&2; exit 2 ;;
      esac
    done
    trap stop_wine EXIT
    mkdir -p "$tree/$out"
    WINE_ENV_DISPLAY=${DISPLAY:-} wine_env "$tree" run "$tree/bin/gallery.exe" \
      "Z:${root//\//\\}\\${tree}\\$out" "${stay[@]}" "${options[@]}"
    shopt -s nullglob
    for bmp in "$tree/$out"/*.bmp; do convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"; done
    # The README's pictures are the standard 32-bit tour's: refresh those it shows.
    if [ "$tree/$out" = build/gallery ]; then
      for png in build/gallery/*.png; do
        [ -f "docs/images/${png##*/}" ] && cp "$png" docs/images/
      done
    fi
    echo "screenshots: $(ls "$tree/$out/" | tr '\n' ' ')" ;;
  *) echo "usage: ./run.sh tests | tests-under-load | gallery | gallery64 [--dpi N] [--high-contrast]" >&2; exit 2 ;;
esac
