#!/usr/bin/env bash
# Peak memory of the game next to a minimal Qt Widgets main window, in one Xvfb
# run; fails when the game's median peak exceeds the limit times the minimal one's.
# Usage: bench/measure_memory.sh BUILD_DIR [RUNS] [LIMIT]
set -euo pipefail
build=$1
runs=${2:-5}
limit=${3:-1.3}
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
    echo "measure_memory: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
export XDG_RUNTIME_DIR=$work

peak() { awk -F': ' '/Maximum resident/ { print $2 }' "$1"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/minimal.all"
: >"$work/game.all"
for ((i = 1; i <= runs; i++)); do
    /usr/bin/time -v -o "$work/minimal" "$build/bench/minimal_window"
    /usr/bin/time -v -o "$work/game" "$build/bin/tolvarin" &
    game=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Japanese Kelvoru Tolvarin" | head -n 1)
    sleep 1
    xdotool windowfocus --sync "$window" key --clearmodifiers alt+f e
    wait "$game" || true
    peak "$work/minimal" >>"$work/minimal.all"
    peak "$work/game" >>"$work/game.all"
    echo "run $i: minimal $(peak "$work/minimal") KiB, game $(peak "$work/game") KiB"
done

minimal=$(median <"$work/minimal.all")
game=$(median <"$work/game.all")
ratio=$(awk -v g="$game" -v m="$minimal" 'BEGIN { printf "%.3f", g / m }')
echo "medians: minimal $minimal KiB, game $game KiB, ratio $ratio (limit $limit)"
awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || {
    echo "measure_memory: the game's peak memory is over $limit times the minimal window's" >&2
    exit 1
}
