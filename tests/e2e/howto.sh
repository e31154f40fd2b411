#!/usr/bin/env bash
# Opens the how-to-play window in the built program as a player would, under a
# light window manager (openbox) so that windows have title bars and close boxes.
# Checks that the window shows both figures as drawn, that the main window takes
# no input while it is open, and that "O K", the close box and Alt+F4 each hand
# the main window back with its game as it was and the keyboard focus on it; the
# game then plays on. Each opening shows the window afresh where the first stood.
#
# Usage: howto.sh PROGRAM FIGURE_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if (($# != 3)); then
    echo "usage: $0 PROGRAM FIGURE_FOLDER SCREENSHOT_FOLDER" >&2
    exit 2
fi
figures=$2
e2e_begin "$1" "$3"
for tool in openbox xwininfo xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

howto_title='^How to Play Tolvarin\.\.\.\.$'
# The main window's client area below its menu bar, and its label row.
client_height=485
label_row=(16 336 600 33)
# The menu titles in the menu bar (Fusion at 96 dpi), and the Help menu's first
# entry, one entry's height below the bar.
file_title=(20 9)
help_title=(57 9)
# The how-to-play window's controls, in its client area.
story_box=(8 8 505 81)
ok_button=(8 424 649 33)
declare -A figure_places=([vexmire]="8 96 183 317" [bill]="520 0 121 312")
# A figure on screen matches its stored picture when the normalised RMSE of the
# two is at most this: the X server keeps 24-bit colour, so it should be 0.
figure_match=0.01
# Where the mouse waits between steps, over no window, so that no hover look
# stands in a screenshot.
rest=(1020 760)

wm_pid=
trap '[[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null; e2e_cleanup' EXIT
openbox --startup "touch $work/wm-ready" >"$screens/openbox.log" 2>&1 &
wm_pid=$!
poll "$patience" test -e "$work/wm-ready" || fail "openbox did not start"

# --- Places on the screen --------------------------------------------------------

# Sets X, Y, WIDTH and HEIGHT to the place of a window's client area on the
# screen. xdotool counts the frame of a reparented window twice; xwininfo does not.
client_place() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Sets mx, my (the main window's area below its menu bar) and bx, by (its menu
# bar), and the main window's frame corner for its close box.
place_main() {
    client_place "$main_window"
    bx=$X by=$Y
    mx=$X my=$((Y + HEIGHT - client_height))
    main_right=$((X + WIDTH)) main_top=$Y
}

# Sets hx, hy, hw, hh to the how-to-play window's client area.
place_howto() {
    client_place "$howto_window"
    hx=$X hy=$Y hw=$WIDTH hh=$HEIGHT
}

# The centre of a window's close box: openbox's title bar is as tall as the
# frame's top edge, and the close box is its last square at the right.
close_box_of() { # window, client right, client top
    local left right top bottom
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    : "$left" "$bottom"
    close_x=$(($2 + right - 1 - top / 2))
    close_y=$(($3 - top / 2))
}

# --- Screenshots ---------------------------------------------------------------------

# A pixel hash of a rectangle (x y w h) at an origin (ox oy) of the last screenshot.
signature() { # ox oy x y w h
    "$magick" "$screen" -crop "$5x$6+$(($1 + $3))+$(($2 + $4))" +repage -format '%#' info:
}
main_look() { signature "$bx" "$by" 0 0 627 $((client_height + my - by)); }
row_look() { signature "$mx" "$my" "${label_row[@]}"; }
howto_look() { signature "$hx" "$hy" 0 0 661 463; }
keep() { cp "$screen" "$screens/$1.png"; }

# --- Input ---------------------------------------------------------------------------

# mousemove --sync waits for a motion event, which never comes when the pointer
# is already there.
rest_mouse() {
    [[ $(xdotool getmouselocation) == "x:${rest[0]} y:${rest[1]} "* ]] ||
        xdotool mousemove --sync "${rest[@]}"
}
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
click_control() { # origin x, origin y, control x y w h
    click_at $(($1 + $3 + $5 / 2)) $(($2 + $4 + $6 / 2))
}

is_active() { [[ $(xdotool getactivewindow) == "$1" ]]; }
story_drawn() {
    shoot
    (($(colours_in "${story_box[2]}x${story_box[3]}+$((hx + story_box[0]))+$((hy + story_box[1]))") > 2))
}
howto_shown() { howto_window=$(visible_window "$howto_title") && [[ -n $howto_window ]]; }
howto_gone() { [[ -z $(visible_window "$howto_title") ]]; }

main_looks_like() { shoot && [[ $(main_look) == "$1" ]]; }
main_looks_other_than() { shoot && [[ $(main_look) != "$1" ]]; }
row_other_than() { shoot && [[ $(row_look) != "$1" ]]; }

open_by_keyboard() { # the main window's look
    xdotool key alt+h
    poll "$patience" main_looks_other_than "$1" || fail "Alt+H opened no menu"
    # A menu opened from the keyboard has its first entry chosen.
    xdotool key Return
}

open_by_mouse() { # the main window's look, screenshot name
    click_at $((bx + help_title[0])) $((by + help_title[1]))
    poll "$patience" main_looks_other_than "$1" || fail "a click on Help opened no menu"
    keep "$2"
    click_at $((bx + help_title[0] + 20)) $((my + 10))
}

# Waits for the how-to-play window and checks it: its caption found it; its size,
# that it has the focus and that the main window shows its game.
await_howto() { # name
    poll "$patience" howto_shown || fail "$1: the how-to-play window did not appear"
    place_howto
    ((hw == 661 && hh == 463)) || fail "$1: the how-to-play window is ${hw}x$hh, not 661x463"
    poll "$patience" is_active "$howto_window" || fail "$1: the how-to-play window does not have the focus"
    rest_mouse
    poll "$patience" story_drawn || fail "$1: the story text is not drawn"
    keep "$1"
}

# After the how-to-play window went: the main window shows its game as before the
# window opened, has the focus, and is enabled again.
await_main_back() { # name, look before opening
    poll "$patience" howto_gone || fail "$1: the how-to-play window did not go"
    poll "$patience" is_active "$main_window" || fail "$1: the main window did not get the focus back"
    rest_mouse
    poll "$patience" main_looks_like "$2" || {
        keep "failed-$1"
        fail "$1: the main window does not show its game as before (screenshot: failed-$1.png)"
    }
    keep "$1"
}

# A guess made with the keyboard alone: the focus is on "Try Guess!" as before the
# window opened, so one Tab reaches the entry box and Shift+Tab comes back.
guess_with_keyboard() { # letter, name
    local before
    shoot
    before=$(row_look)
    xdotool key Tab
    xdotool type -- "$1"
    xdotool key shift+Tab space
    poll "$patience" row_other_than "$before" || fail "$2: the guess '$1' changed nothing; the main window takes no keys"
    rest_mouse
    keep "$2"
}

# --- The program ---------------------------------------------------------------------

game=$work/game
write_word_list "$game" "Tea Tree"
start_program "$game" howto

await_window "$main_title" 'the window "Japanese Kelvoru Tolvarin"'
main_window=$window
# Out of the way of the how-to-play window, which will stand to its right.
xdotool windowmove --sync "$main_window" 0 0
place_main
close_box_of "$main_window" "$main_right" "$main_top"
main_close=("$close_x" "$close_y")
rest_mouse
row_drawn() { shoot && (($(colours_in "${label_row[2]}x${label_row[3]}+$((mx + label_row[0]))+$((my + label_row[1]))") > 1)); }
poll "$patience" row_drawn || fail "the main window shows no label row"
keep 01-main
before=$(main_look)

# --- First opening: from the keyboard; closed by "O K" -----------------------------

open_by_keyboard "$before"
await_howto 02-howto
first_place=("$hx" "$hy")
first_look=$(howto_look)
for figure in "${!figure_places[@]}"; do
    read -r fx fy fw fh <<<"${figure_places[$figure]}"
    crop_screen "${fw}x$fh+$((hx + fx))+$((hy + fy))" "$work/$figure.png"
    distance=$(rmse "$work/$figure.png" "$figures/$figure.png")
    within "$distance" "$figure_match" ||
        fail "the window shows $figure at RMSE ${distance:-?} from $figures/$figure.png"
    echo "e2e: the how-to-play window shows $figure at RMSE $distance from its picture"
done

# Moved aside, so that both windows can be seen and clicked.
xdotool windowmove --sync "$howto_window" 640 200
place_howto
((hx >= main_right + 2)) || fail "the how-to-play window could not be moved clear of the main window"
rest_mouse
shoot
disabled=$(main_look)
keep 03-aside

# Everything a player might try on the main window: a letter typed into its entry
# box, both buttons, both menus by mouse and by key, and its close box.
click_control "$mx" "$my" "${entry_box[@]}"
xdotool type t
click_control "$mx" "$my" "${guess_button[@]}"
click_control "$mx" "$my" "${give_up_button[@]}"
click_at $((bx + file_title[0])) $((by + file_title[1]))
click_at $((bx + help_title[0])) $((by + help_title[1]))
xdotool key alt+f
click_at "${main_close[@]}"
# Text typed into the story after all that shows up only once the program has
# handled every event before it. The box reaches past the screen's edge now.
click_at $((hx + story_box[0] + 300)) $((hy + story_box[1] + story_box[3] - 4))
xdotool type x
rest_mouse
story_now() { signature "$hx" "$hy" "${story_box[@]}"; }
shoot
story_before=$(story_now)
typed() { shoot && [[ $(story_now) != "$story_before" ]]; }
poll "$patience" typed || fail "the story text box took no typing"
keep 04-tried
[[ $(main_look) == "$disabled" ]] || fail "the main window changed while the how-to-play window was open"
[[ -n $(visible_window "$main_title") ]] || fail "the main window closed while the how-to-play window was open"
echo "e2e: while the how-to-play window was open the main window took no clicks, keys or close"

click_control "$hx" "$hy" "${ok_button[@]}"
await_main_back 05-closed-by-ok "$before"
guess_with_keyboard t 06-guess-t
shoot
before=$(main_look)

# --- Second opening: by mouse; closed by its close box -----------------------------

open_by_mouse "$before" 07-help-menu
await_howto 08-howto-again
[[ "$hx $hy" == "${first_place[*]}" ]] ||
    fail "the window opened at $hx,$hy, not where it first stood (${first_place[*]})"
[[ $(howto_look) == "$first_look" ]] || fail "the window does not look as it did at its first opening"
close_box_of "$howto_window" $((hx + hw)) "$hy"
click_at "$close_x" "$close_y"
await_main_back 09-closed-by-close-box "$before"
guess_with_keyboard e 10-guess-e
shoot
before=$(main_look)

# --- Third opening: closed by Alt+F4 ---------------------------------------------------

open_by_keyboard "$before"
await_howto 11-howto-third
xdotool key alt+F4
await_main_back 12-closed-by-alt-f4 "$before"
guess_with_keyboard a 13-guess-a
echo "e2e: O K, the close box and Alt+F4 each gave the main window back, enabled and focused"

shoot
xdotool key alt+f
poll "$patience" main_looks_other_than "$(main_look)" || fail "Alt+F opened no menu"
xdotool key e
await_end "after File > Exit"
((status == 0)) || fail "File > Exit ended the program with status $status, not 0"
