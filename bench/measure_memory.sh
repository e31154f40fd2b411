#!/usr/bin/env bash
# Peak memory of the game next to a minimal Qt Widgets main window, in one Xvfb
# run; fails when the game's median peak exceeds the limit times the minimal one's.
# Usage: bench/measure_memory.sh BUILD_DIR [RUNS] [LIMIT]
set -euo pipefail
build=$1
runs=${2:-5}
limit=${3:-1.3}

# shellcheck source-path=SCRIPTDIR source=../scripts/xserver.sh
source "$(dirname "$0")/../scripts/xserver.sh"
begin_xserver_session || exit 1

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
