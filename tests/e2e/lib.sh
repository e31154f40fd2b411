# shellcheck shell=bash
# What the end-to-end scripts share; sourced, never run on its own. It gives a
# script an X server of its own (Xvfb at 96 dpi, no window manager) in a clean
# environment, screenshots and picture distances, and the program started from a
# folder of its own, with its windows found by their captions.
#
#     set -euo pipefail
#     source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#     e2e_begin PROGRAM SCREENSHOT_FOLDER
#
# e2e_begin sets `program`, `screens` (emptied of earlier screenshots and logs)
# and `work` (a private folder removed at exit), starts Xvfb and exports DISPLAY.
# At exit the program and Xvfb are stopped.

# shellcheck source-path=SCRIPTDIR source=../../scripts/xserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"

magick=/usr/bin/convert

# The main window's caption, and places of its controls in its client area; the
# scripts that source this file use them.
# shellcheck disable=SC2034
{
    main_title='^Japanese Kelvoru Tolvarin$'
    entry_box=(320 376 41 33)
    guess_button=(368 376 89 33)
    give_up_button=(464 376 81 33)
}

# Seconds for the slowest expected change (the first start under sanitizers).
patience=30

work=
xvfb_pid=
program_pid=
program_log=

e2e_cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [[ -n $work ]] && rm -rf "$work"
}

fail() {
    echo "e2e: FAILED: $*" >&2
    if [[ -n $program_log && -s $program_log ]]; then
        echo "e2e: the program's output:" >&2
        cat "$program_log" >&2
    fi
    exit 1
}

# Runs a check until it passes or `seconds` have gone by.
poll() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

e2e_begin() {
    program=$1
    screens=$2
    local tool
    for tool in Xvfb xdotool import compare "$magick"; do
        command -v "$tool" >/dev/null || fail "$tool is missing"
    done

    work=$(mktemp -d)
    trap e2e_cleanup EXIT
    mkdir -p "$screens"
    rm -f "$screens"/*.png "$screens"/*.log

    clean_desktop "$work"
    start_xvfb "$work" || fail "the X server did not start"
}

# --- Screenshots and what they show -------------------------------------------

screen=
shoot() {
    screen=$work/screen.png
    import -window root "$screen"
}

# Cuts a rectangle (WIDTHxHEIGHT+X+Y, screen pixels) of the last screenshot
# into a file.
crop_screen() { "$magick" "$screen" -crop "$1" +repage "$2"; }

# The number of colours in a rectangle of the last screenshot.
colours_in() { "$magick" "$screen" -crop "$1" +repage -format %k info:; }

# Normalised RMSE between two pictures; compare exits with 1 when they differ.
rmse() {
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}

# Succeeds when a distance is a number no greater than a limit.
within() { awk -v d="$1" -v limit="$2" 'BEGIN { exit !(d != "" && d <= limit) }'; }

# --- The program --------------------------------------------------------------

# Writes a word list of fifty times the same phrase into FOLDER, made first if
# need be, so that every game there draws that phrase.
write_word_list() {
    local folder=$1 phrase=$2 i
    mkdir -p "$folder"
    for ((i = 0; i < 50; ++i)); do
        echo "$phrase"
    done >"$folder/wordlist.dat"
}

# Starts a copy of the program, not a link, from a folder: the program reads the
# word list beside its own file. Its output goes to SCREENSHOT_FOLDER/LOG.log.
start_program() { # folder, log name
    local folder=$1
    mkdir -p "$folder" "$work/elsewhere"
    cp "$program" "$folder/tolvarin"
    program_log=$screens/$2.log
    (cd "$work/elsewhere" && exec "$folder/tolvarin") >"$program_log" 2>&1 &
    program_pid=$!
}

has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Waits for the program to end and sets `status` to its exit status, which the
# scripts read.
# shellcheck disable=SC2034
await_end() {
    poll "$patience" has_ended || fail "the program did not end: $1"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    if grep -qE 'Sanitizer|runtime error:' "$program_log"; then
        fail "the sanitizers reported errors"
    fi
}

# The first visible window whose caption matches a regular expression, or nothing.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }

window_shown() { window=$(visible_window "$1") && [[ -n $window ]]; }

# Waits until a window with the caption is visible and sets `window` to its id.
await_window() { # caption regex, what to call it
    window=
    poll "$patience" window_shown "$1" || fail "$2 did not appear"
}

# Sets X, Y, WIDTH and HEIGHT to a window's place and size on the screen; fails,
# leaving them as they were, when the window no longer exists.
window_geometry() {
    local shell
    shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$shell"
}
