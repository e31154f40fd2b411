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

# shellcheck source-path=SCRIPTDIR source=../scripts/xserver.sh
source "$(dirname "$0")/../scripts/xserver.sh"
begin_xserver_session || exit 1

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
