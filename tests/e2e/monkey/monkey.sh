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

# shellcheck source-path=SCRIPTDIR source=../../../scripts/xserver.sh
source "$(dirname "$0")/../../../scripts/xserver.sh"
clean_desktop "$work"

# Only this library's own leak is forgiven, and only here.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS=suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}

start_xvfb "$work" || exit 1

# The program runs from a folder of its own, so it finds its word list only beside itself.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$monkey" "$program" "$logs" "$events" ${seed:+"$seed"}
