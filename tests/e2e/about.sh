#!/usr/bin/env bash
# Opens the about window of the built program from the Help menu with the
# keyboard, in an X server of its own, and clicks its logo with real clicks: the
# first 28 change nothing on screen, the 29th shows Bill freed in the logo's
# place. Then leaves the window by its "O K" button and plays on in the main
# window, which kept its game and took no clicks while the about window was up.
#
# Usage: about.sh PROGRAM ABOUT_PICTURE_FOLDER SCREENSHOT_FOLDER
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 PROGRAM ABOUT_PICTURE_FOLDER SCREENSHOT_FOLDER" >&2
    exit 2
fi
program=$1
pictures=$2
screens=$3
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

about_title='^About$'
main_client_height=485
about_size=(276 270)
logo_box=(168 80 100 100)
ok_button=(32 232 201 33)
# The main window's first label of the row.
first_label=(16 336 24 33)
# The logo box shows the stored picture unscaled in 24-bit colour: the same pixels.
picture_match=0.002
# A click that would show Bill early has had this long to show him.
settle=1

e2e_begin "$program" "$screens"

for name in logo billfreed; do
    [[ -s $pictures/$name.png ]] || fail "no $name.png in $pictures"
    "$magick" "$pictures/$name.png" -alpha off "$work/$name.png"
done
[[ $(rmse "$work/logo.png" "$work/billfreed.png") != 0 ]] ||
    fail "the logo and Bill freed are the same picture"

# The pixel hash of a rectangle of the main window's client area in the last
# screenshot.
main_signature() {
    "$magick" "$screen" -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage -format '%#' info:
}

# Normalised RMSE between the about window's logo box and a stored picture.
logo_distance() {
    crop_screen "${logo_box[2]}x${logo_box[3]}+$((ax + logo_box[0]))+$((ay + logo_box[1]))" \
        "$work/shown.png"
    rmse "$work/shown.png" "$work/$1.png"
}

logo_box_shows() {
    shoot
    distance=$(logo_distance "$1")
    within "$distance" "$picture_match"
}

keep_about() { crop_screen "${about_size[0]}x${about_size[1]}+$ax+$ay" "$screens/$1.png"; }

# The logo box must show `$1` now; otherwise the screenshot is kept and the run fails.
expect_logo_box() { # picture, when
    logo_box_shows "$1" || {
        keep_about "failed-$2"
        fail "$2: the logo box does not show $1 (RMSE ${distance:-?}; screenshot: $screens/failed-$2.png)"
    }
}

# A --sync move to where the pointer already is waits in vain for it to move:
# clicks on one spot move there once.
click_at() {
    if [[ $(xdotool getmouselocation --shell | head -n2 | tr '\n' ' ') != "X=$1 Y=$2 " ]]; then
        xdotool mousemove --sync "$1" "$2"
    fi
    xdotool click 1
}

# --- The main window, after the splash ---------------------------------------

game=$work/game
write_word_list "$game" "Tea Tree"
start_program "$game" about

await_window "$main_title" 'the window "Japanese Kelvoru Tolvarin"'
main_window=$window
window_geometry "$main_window"
cx=$X
cy=$((Y + HEIGHT - main_client_height))
xdotool windowfocus --sync "$main_window"
first_label_shows_underscore() {
    shoot
    underscore=$(main_signature "${first_label[@]}")
    [[ $underscore != "$(main_signature 16 8 "${first_label[2]}" "${first_label[3]}")" ]]
}
poll "$patience" first_label_shows_underscore || fail "the first game shows no label row"

# --- Help > About from the keyboard ------------------------------------------

# Fusion's menus choose an entry by its access key only once they are open.
shoot
menu_closed=$(main_signature 0 0 250 120)
xdotool key alt+h
menu_open() { shoot && [[ $(main_signature 0 0 250 120) != "$menu_closed" ]]; }
poll "$patience" menu_open || fail "Alt+H opened no menu"
xdotool key a
await_window "$about_title" 'the window "About"'
about_window=$window
window_geometry "$about_window"
ax=$X ay=$Y
((WIDTH == about_size[0] && HEIGHT == about_size[1])) ||
    fail "the about window is ${WIDTH}x${HEIGHT}, not ${about_size[0]}x${about_size[1]}"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
((ax == (screen_w - WIDTH) / 2 && ay == (screen_h - HEIGHT) / 2)) ||
    fail "the about window stands at $ax,$ay, not centred on the ${screen_w}x${screen_h} screen"
echo "e2e: the about window opened at $ax,$ay, ${WIDTH}x${HEIGHT}"
poll "$patience" logo_box_shows logo || {
    keep_about failed-open
    fail "the about window shows no logo (RMSE ${distance:-?})"
}
keep_about 01-about
logo_at=$distance

# The main window is disabled: a click on "I Give Up!" would show the phrase.
click_at $((cx + give_up_button[0] + give_up_button[2] / 2)) $((cy + give_up_button[1] + give_up_button[3] / 2))

# --- 29 clicks on the logo ------------------------------------------------------

logo_x=$((ax + logo_box[0] + logo_box[2] / 2))
logo_y=$((ay + logo_box[1] + logo_box[3] / 2))
for ((k = 1; k <= 28; ++k)); do
    click_at "$logo_x" "$logo_y"
    expect_logo_box logo "click-$k"
done
sleep "$settle"
expect_logo_box logo "after-28-clicks"
keep_about 02-after-28-clicks
echo "e2e: 28 clicks on the logo left it as it was (RMSE $distance)"

click_at "$logo_x" "$logo_y"
poll "$patience" logo_box_shows billfreed || {
    keep_about failed-click-29
    fail "the 29th click did not show Bill freed (RMSE ${distance:-?} from it)"
}
keep_about 03-click-29
echo "e2e: the 29th click showed Bill freed (RMSE $distance; the logo had $logo_at)"
click_at "$logo_x" "$logo_y"
sleep "$settle"
expect_logo_box billfreed "click-30"

# --- "O K", then the game goes on ---------------------------------------------

click_at $((ax + ok_button[0] + ok_button[2] / 2)) $((ay + ok_button[1] + ok_button[3] / 2))
about_gone() { [[ -z $(visible_window "$about_title") ]]; }
poll "$patience" about_gone || fail '"O K" did not close the about window'
shoot
[[ $(main_signature "${first_label[@]}") == "$underscore" ]] ||
    fail "the game changed while the about window was up"
crop_screen "627x${main_client_height}+$cx+$cy" "$screens/04-after-about.png"

click_at $((cx + entry_box[0] + entry_box[2] / 2)) $((cy + entry_box[1] + entry_box[3] / 2))
xdotool type t
click_at $((cx + guess_button[0] + guess_button[2] / 2)) $((cy + guess_button[1] + guess_button[3] / 2))
first_label_revealed() { shoot && [[ $(main_signature "${first_label[@]}") != "$underscore" ]]; }
poll "$patience" first_label_revealed || fail "the guess \"t\" after closing the about window showed nothing"
crop_screen "627x${main_client_height}+$cx+$cy" "$screens/05-played-on.png"
echo "e2e: after \"O K\" the game went on: \"t\" revealed the first letter"

# File > Exit, and no sanitizer spoke up on the way.
shoot
menu_closed=$(main_signature 0 0 250 120)
xdotool key alt+f
poll "$patience" menu_open || fail "Alt+F opened no menu"
xdotool key e
await_end "after File > Exit"
((status == 0)) || fail "File > Exit ended the program with status $status, not 0"
