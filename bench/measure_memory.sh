#!/usr/bin/env bash
# Peak memory of the game next to a minimal Qt Widgets program, in one Xvfb run.
# Usage: bench/measure_memory.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-5}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work

peak() { awk -F': ' '/Maximum resident/ { print $2 }' "$1"; }

for ((i = 1; i <= runs; i++)); do
    /usr/bin/time -v -o "$work/minimal" "$build/bench/minimal_window"
    /usr/bin/time -v -o "$work/game" "$build/bin/tolvarin" &
    game=$!
    window=$(xdotool search --sync --onlyvisible --name "Japanese Kelvoru Tolvarin" | head -n 1)
    sleep 1
    xdotool windowfocus --sync "$window" key --clearmodifiers alt+f e
    wait "$game" || true
    echo "run $i: minimal $(peak "$work/minimal") KiB, game $(peak "$work/game") KiB"
done
