#!/usr/bin/env bash
# Runs the monkey against the program in an X server of its own.
#
# Usage: monkey.sh MONKEY PROGRAM LOG_FOLDER
# TOLVARIN_MONKEY_EVENTS sets the number of events (30000 by default);
# TOLVARIN_MONKEY_SEED replays the run that printed that seed.
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 MONKEY PROGRAM LOG_FOLDER" >&2
    exit 2
fi
mkdir -p "$3"
monkey=$(realpath "$1")
program=$(realpath "$2")
logs=$(realpath "$3")
events=${TOLVARIN_MONKEY_EVENTS:-30000}
seed=${TOLVARIN_MONKEY_SEED:-}

command -v Xvfb >/dev/null || {
    echo "monkey: Xvfb is missing" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

rm -f "$logs"/*.log

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
export QT_QPA_PLATFORM=xcb
unset XAUTHORITY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
    QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR

# Only this library's own leak is forgiven, and only here.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS=suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}

# -noreset: the program comes and goes, and must find the server each time.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 200; ++i)); do
    grep -q '^[0-9]' "$work/display" 2>/dev/null && break
    sleep 0.1
done
grep -q '^[0-9]' "$work/display" || {
    echo "monkey: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
}
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

# The program runs from a folder of its own, so it finds its word list only beside itself.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$monkey" "$program" "$logs" "$events" ${seed:+"$seed"}
