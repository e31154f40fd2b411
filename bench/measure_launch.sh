#!/usr/bin/env bash
# Launch to first window on screen, the game (its splash) next to a minimal Qt
# Widgets main window with a menu bar, taken turn about in one Xvfb run and timed
# from the server's MapNotify; fails when the game's median exceeds the limit
# times the minimal program's.
# Usage: bench/measure_launch.sh BUILD_DIR [RUNS] [LIMIT]
set -euo pipefail
build=$1
runs=${2:-15}
limit=${3:-1.1}
work=$(mktemp -d)
xvfb=
cleanup() {
    if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((tries = 0; tries < 200; tries++)); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
if [[ ! -s $work/display ]]; then
    echo "measure_launch: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One launch of each, unmeasured, so that neither run pays for a cold disk cache.
"$build/bench/launch_time" "$build/bench/minimal_window" >/dev/null
"$build/bench/launch_time" "$build/bin/tolvarin" >/dev/null
: >"$work/minimal.all"
: >"$work/game.all"
for ((i = 1; i <= runs; i++)); do
    minimal=$("$build/bench/launch_time" "$build/bench/minimal_window")
    game=$("$build/bench/launch_time" "$build/bin/tolvarin")
    echo "$minimal" >>"$work/minimal.all"
    echo "$game" >>"$work/game.all"
    echo "run $i: minimal $minimal us, game $game us"
done

minimal=$(median <"$work/minimal.all")
game=$(median <"$work/game.all")
ratio=$(awk -v g="$game" -v m="$minimal" 'BEGIN { printf "%.3f", g / m }')
echo "medians: minimal $minimal us, game $game us, ratio $ratio (limit $limit)"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || {
    echo "measure_launch: the game's splash comes up later than $limit times the minimal window" >&2
    exit 1
}
