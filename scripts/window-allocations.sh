#!/usr/bin/env bash
# Heap allocations per frame of the whole game process in the window, all libraries included:
# the start scene is run for two lengths under heaptrack (apt-get install heaptrack), and the
# difference in allocation calls is divided by the difference in frames, so start-up and
# shut-down cancel out. Allocations made inside the GL driver (and the LLVM it compiles shaders
# with) are shown apart.
#   scripts/window-allocations.sh [path/to/hoplark] [short frames] [long frames]
set -euo pipefail

GAME=${1:-build/release/hoplark}
SHORT=${2:-120}
LONG=${3:-240}
command -v heaptrack >/dev/null || { echo "needs heaptrack (apt-get install heaptrack)" >&2; exit 2; }
[ -x "$GAME" ] || { echo "no game at $GAME (make release)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

# Allocation calls in total and those whose innermost frame is in the GL driver or LLVM.
count() {
  heaptrack_print "$1" --print-allocators 1 --print-peaks 0 --print-temporary 0 --print-leaks 0 -n 1000000 2>/dev/null |
    awk '/^[0-9]+ calls to allocation functions with .* from$/ {
           n = $1; mod = ""
           for (k = 0; k < 3 && getline > 0; ++k) if ($0 ~ /^ *in /) { mod = $0; break }
           if (mod ~ /\/dri\/|libLLVM/) d += n
           t += n
         }
         END { print t + 0, d + 0 }'
}

for frames in "$SHORT" "$LONG"; do
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    heaptrack -o "$work/run$frames" "$GAME" --frames "$frames" --size 720x1280 --data-dir "$work/data" >/dev/null 2>&1
done
read -r totalA driverA < <(count "$work/run$SHORT.zst")
read -r totalB driverB < <(count "$work/run$LONG.zst")
frames=$((LONG - SHORT))
awk -v t=$((totalB - totalA)) -v d=$((driverB - driverA)) -v f="$frames" \
  'BEGIN { printf "allocations per frame: %.1f (GL driver %.1f, the rest %.1f) over %d frames\n", t / f, d / f, (t - d) / f, f }'
