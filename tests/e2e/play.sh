#!/usr/bin/env bash
# Plays the built program in an X server of its own as a player would: real
# clicks and key presses through xdotool, and checks of what the screen shows
# taken from screenshots. Watches the splash hand over to the main window, plays
# one game to a win and one to a loss, leaves by File > Exit, then starts the
# program once more without a word list.
#
# Usage: play.sh PROGRAM PICTURE_FOLDER SCREENSHOT_FOLDER
# (PICTURE_FOLDER is the build's art folder, with splash/ and scenes/ in it)
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 PROGRAM PICTURE_FOLDER SCREENSHOT_FOLDER" >&2
    exit 2
fi
program=$1
scenes=$2/scenes
splash_picture=$2/splash/splash.png
screens=$3
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Every game draws this phrase: a space in it, T twice and e three times, won by
# the four guesses t, e, a, r; a lower-case t shows the phrase's upper-case T.
phrase="Tea Tree"
winning_guesses=(t e a r)
# Letters the phrase lacks, and the frames that Normal (7 misses) shows after
# each of them; the seventh miss loses.
missing_guesses=(b c d f g h j)
miss_scenes=(frame01 frame02 frame06 frame08 frame12 frame13 gamelose)

splash_title='^Form1$'
# The splash's client area, which cuts the picture's last column and last two rows.
splash_size=(399 248)
# The splash shows its picture unchanged in a 24-bit X server.
splash_match=0.002
error_title='^Tolvarin$'
client_height=485
# The scene box's picture lies inside its 2-pixel border.
scene_box=(58 10 506 318)
missed_box=(288 424 137 49)
# The label row: 25 labels on a step of 24; each label's last column lies under
# its right-hand neighbour, so a tile of 24 columns is what a label shows.
row_left=16
row_top=336
label_step=24
label_height=33
labels=25
# The scene box matches a stored picture when the normalised RMSE of the two is
# at most this; the program shows the decoded JPEG unscaled but in 16-bit colour,
# which puts the right picture about 0.011 away. Every other picture must lie at
# least `scene_apart` away.
scene_match=0.025
scene_apart=0.05

e2e_begin "$program" "$screens"

# Keeps the main window's part of the last screenshot for a person to look at.
keep() { crop_screen "${win_w}x${win_h}+${win_x}+${win_y}" "$screens/$1.png"; }

# The pixel hash of a rectangle of the client area in the last screenshot.
signature() {
    "$magick" "$screen" -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage -format '%#' info:
}

# Normalised RMSE between the scene box and a stored picture.
scene_distance() {
    "$magick" "$screen" -crop "${scene_box[2]}x${scene_box[3]}+$((cx + scene_box[0]))+$((cy + scene_box[1]))" \
        +repage "$work/scene.png"
    rmse "$work/scene.png" "$work/$1.png"
}

scene_is() {
    local distance
    distance=$(scene_distance "$1")
    within "$distance" "$scene_match" ||
        { why="the scene box is not $1 (RMSE ${distance:-?})"; return 1; }
}

# Checks that the scene box matches `$1` and that every other stored picture
# lies far away; reports the margin.
scene_stands_apart() {
    local own other distance nearest=1 nearest_name=
    own=$(scene_distance "$1")
    for other in "${scene_names[@]}"; do
        [[ $other == "$1" ]] && continue
        distance=$(rmse "$work/scene.png" "$work/$other.png")
        if awk -v d="$distance" -v n="$nearest" 'BEGIN { exit !(d < n) }'; then
            nearest=$distance
            nearest_name=$other
        fi
    done
    echo "e2e: the scene box shows $1 at RMSE $own; the nearest other picture, $nearest_name, at $nearest"
    awk -v d="$nearest" -v apart="$scene_apart" 'BEGIN { exit !(d >= apart) }' ||
        fail "the scene box is as close to $nearest_name ($nearest) as to $1 ($own)"
}

# The 25 label tiles of the row, as pixel hashes.
row_signatures() {
    "$magick" "$screen" \
        -crop "$((labels * label_step))x${label_height}+$((cx + row_left))+$((cy + row_top))" +repage \
        -crop "${label_step}x${label_height}" +repage -format '%#\n' info:
}

# Checks the label row against the phrase when the characters in `$1` have been
# guessed: a guessed position shows a tile of its own character (equal
# characters equal tiles, different ones different tiles), an unguessed one the
# "_" tile, the space and the positions past the phrase the bare face colour.
row_shows() {
    local guessed=$1 p ch sig other
    local -a tiles
    local -A tile_of=()
    mapfile -t tiles < <(row_signatures)
    ((${#tiles[@]} == labels)) || { why="the label row gave ${#tiles[@]} tiles"; return 1; }
    for ((p = 1; p <= labels; ++p)); do
        sig=${tiles[p - 1]}
        ch=${phrase:p-1:1}
        if [[ -z $ch || $ch == " " ]]; then
            [[ $sig == "$blank" ]] || { why="label $p is not blank"; return 1; }
        elif [[ $guessed != *"$ch"* ]]; then
            [[ $sig == "$underscore" ]] || { why="label $p does not show \"_\""; return 1; }
        elif [[ $sig == "$underscore" || $sig == "$blank" ]]; then
            why="label $p does not show its character '$ch'"
            return 1
        elif [[ -v tile_of[$ch] ]]; then
            [[ $sig == "${tile_of[$ch]}" ]] ||
                { why="label $p differs from the earlier label of '$ch'"; return 1; }
        else
            for other in "${!tile_of[@]}"; do
                [[ $sig != "${tile_of[$other]}" ]] ||
                    { why="label $p ('$ch') looks like the label of '$other'"; return 1; }
            done
            tile_of[$ch]=$sig
        fi
    done
}

# The inside of the entry box, clear of its border and of the caret that stands
# at its left edge when it is empty and has the focus: one colour when empty.
entry_is_empty() {
    [[ $("$magick" "$screen" -crop "32x25+$((cx + entry_box[0] + 5))+$((cy + entry_box[1] + 4))" \
        +repage -format %k info:) == 1 ]] ||
        { why="the entry box is not empty"; return 1; }
}

# `$1` is "empty" (as at the start of a game) or "changed" (since the last check).
missed_box_is() {
    local sig
    sig=$(signature "${missed_box[@]}")
    case $1 in
    empty) [[ $sig == "$empty_missed" ]] || { why="the missed-characters box is not empty"; return 1; } ;;
    changed) [[ $sig != "$last_missed" ]] || { why="the missed-characters box did not change"; return 1; } ;;
    esac
}

# One look at the screen: the scene, the label row, the entry and missed boxes.
screen_shows() {
    shoot
    scene_is "$1" && row_shows "$2" && entry_is_empty && missed_box_is "$3"
}

# Waits until the window shows what `screen_shows` describes, then keeps the
# screenshot under `name`.
expect() {
    local name=$1
    shift
    why=
    poll "$patience" screen_shows "$@" || {
        keep "failed-$name"
        fail "$name: $why (screenshot: $screens/failed-$name.png)"
    }
    last_missed=$(signature "${missed_box[@]}")
    keep "$name"
}

# --- Input ------------------------------------------------------------------

click_at() { # a point of the client area
    xdotool mousemove --sync $((cx + $1)) $((cy + $2)) click 1
}
click_control() { click_at $(($1 + $3 / 2)) $(($2 + $4 / 2)); }

guess_with_mouse() {
    click_control "${entry_box[@]}"
    xdotool type -- "$1"
    click_control "${guess_button[@]}"
}

# Focus stays on "Try Guess!" after it is pressed, so one Tab reaches the entry
# box and Shift+Tab comes back.
guess_with_keyboard() {
    xdotool key Tab
    xdotool type -- "$1"
    xdotool key shift+Tab space
}

# Opens the File menu with Alt+F, waits until it is on screen and chooses an
# entry by its access key.
choose_from_file_menu() {
    local key=$1 name=$2 closed
    shoot
    closed=$(signature 0 0 160 120)
    xdotool key alt+f
    menu_open() { shoot && [[ $(signature 0 0 160 120) != "$closed" ]]; }
    poll "$patience" menu_open || fail "Alt+F opened no menu"
    keep "$name"
    xdotool key "$key"
}

# --- The program --------------------------------------------------------------

shopt -s nullglob
scene_names=("$scenes"/*.jpg)
shopt -u nullglob
scene_names=("${scene_names[@]##*/}")
scene_names=("${scene_names[@]%.jpg}")
((${#scene_names[@]} == 16)) || fail "expected 16 scene pictures in $scenes, found ${#scene_names[@]}"
for name in "${scene_names[@]}"; do
    "$magick" "$scenes/$name.jpg" "$work/$name.png"
done

[[ -f $splash_picture ]] || fail "no splash picture at $splash_picture"
"$magick" "$splash_picture" -crop "${splash_size[0]}x${splash_size[1]}+0+0" +repage "$work/splash.png"

# --- The splash ---------------------------------------------------------------

read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# Checks the splash window's kind, place and size: a splash that takes no input
# focus, exactly its client area, centred (the program centres it itself: there
# is no window manager here).
splash_stands_right() {
    local id=$1 properties
    window_geometry "$id"
    ((WIDTH == splash_size[0] && HEIGHT == splash_size[1])) ||
        fail "the splash is ${WIDTH}x${HEIGHT}, not ${splash_size[0]}x${splash_size[1]}"
    ((X - (screen_w - WIDTH - X) <= 1 && (screen_w - WIDTH - X) - X <= 1)) ||
        fail "the splash is not centred across: it stands at x $X on a screen $screen_w wide"
    ((Y - (screen_h - HEIGHT - Y) <= 1 && (screen_h - HEIGHT - Y) - Y <= 1)) ||
        fail "the splash is not centred down: it stands at y $Y on a screen $screen_h high"
    properties=$(xprop -id "$id" _NET_WM_WINDOW_TYPE WM_HINTS)
    grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_SPLASH' <<<"$properties" ||
        fail "the splash window is not of the splash kind: $properties"
    grep -q 'accepts input or input focus: False' <<<"$properties" ||
        fail "the splash window takes the input focus: $properties"
}

# Starts the program and looks at its splash while nothing covers it yet. The
# splash is alone on screen for about 49 ticks of 15.625 ms; a look that comes too
# late, with the main window already up, starts the program again.
watch_splash() {
    local attempt distance
    for ((attempt = 1; attempt <= 3; ++attempt)); do
        start_program "$game" play
        await_window "$splash_title" 'the splash "Form1"'
        splash=$window
        shoot
        if [[ -n $(visible_window "$main_title") ]]; then
            echo "e2e: the main window was up before the splash was seen alone; starting again"
            kill "$program_pid"
            await_end "after being stopped"
            continue
        fi
        splash_stands_right "$splash"
        crop_screen "${WIDTH}x${HEIGHT}+$X+$Y" "$screens/00-splash.png"
        distance=$(rmse "$screens/00-splash.png" "$work/splash.png")
        within "$distance" "$splash_match" ||
            fail "the splash does not show the splash picture from its top-left pixel (RMSE ${distance:-?}; screenshot: $screens/00-splash.png)"
        echo "e2e: the splash stands at $X,$Y, ${WIDTH}x${HEIGHT}, and shows its picture (RMSE $distance)"
        return 0
    done
    fail "three starts in a row showed the main window before the splash could be seen alone"
}

# --- First run: the splash, then a win, then a loss, then File > Exit ---------

game=$work/game
write_word_list "$game" "$phrase"
watch_splash

await_window "$main_title" 'the window "Japanese Kelvoru Tolvarin"'
main_window=$window
splash_gone() { [[ -z $(visible_window "$splash_title") ]]; }
poll "$patience" splash_gone || fail "the splash stayed on screen after the main window came"
echo "e2e: the main window came, and then the splash went"
window_geometry "$main_window"
win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
((win_w == 627 && win_h > client_height)) ||
    fail "the window is ${win_w}x${win_h}; a 627x$client_height client area below a menu bar was expected"
# The menu bar sits above the client area, and no window manager adds a frame.
cx=$win_x
cy=$((win_y + win_h - client_height))
echo "e2e: the window stands at $win_x,$win_y, ${win_w}x${win_h}; its client area starts at $cx,$cy"
xdotool windowfocus --sync "$main_window"

# The first game: frame 0 and a row of "_" tiles. Learn the tiles that later
# checks compare with: an empty patch of the window, the "_" of label 1, and the
# two text boxes while empty.
first_look() {
    shoot
    scene_is frame00 || return 1
    blank=$(signature 16 8 "$label_step" "$label_height")
    underscore=$(signature "$row_left" "$row_top" "$label_step" "$label_height")
    [[ $underscore != "$blank" ]] || { why="label 1 is blank"; return 1; }
}
poll "$patience" first_look || { keep failed-start; fail "start: $why"; }
# An underscore is a flat stroke low in the label, whatever the font.
read -r stroke_w stroke_h stroke_y < <("$magick" "$screen" \
    -crop "${label_step}x${label_height}+$((cx + row_left))+$((cy + row_top))" +repage \
    -trim -format '%w %h %Y\n' info:)
((stroke_w >= 8 && stroke_h <= 5 && ${stroke_y#+} >= label_height / 2)) ||
    fail "label 1 shows no \"_\" (its ink is ${stroke_w}x${stroke_h} at y ${stroke_y#+})"
empty_missed=$(signature "${missed_box[@]}")
scene_stands_apart frame00
expect 01-start frame00 "" empty

guessed=
for ((i = 0; i < ${#winning_guesses[@]}; ++i)); do
    letter=${winning_guesses[i]}
    if ((i % 2)); then guess_with_keyboard "$letter"; else guess_with_mouse "$letter"; fi
    guessed+=${letter^^}${letter}
    scene=frame00
    ((i == ${#winning_guesses[@]} - 1)) && scene=GameWin
    expect "0$((i + 2))-hit-$letter" "$scene" "$guessed" empty
done
scene_stands_apart GameWin

choose_from_file_menu n 06-file-menu
expect 07-new-game frame00 "" empty

for ((i = 0; i < ${#missing_guesses[@]}; ++i)); do
    guess_with_mouse "${missing_guesses[i]}"
    expect "$(printf '%02d' $((i + 8)))-miss-${missing_guesses[i]}" "${miss_scenes[i]}" "" changed
done
scene_stands_apart gamelose
[[ $last_missed != "$empty_missed" ]] || fail "the missed-characters box is blank after a loss"

choose_from_file_menu e 15-file-menu-exit
await_end "after File > Exit"
((status == 0)) || fail "File > Exit ended the program with status $status, not 0"
echo "e2e: won and lost a game; File > Exit ended the program with status 0"

# --- Second run: no word list --------------------------------------------------

start_program "$work/no-word-list" no-word-list
await_window "$error_title" 'without a word list, an error box titled "Tolvarin"'
error_box=$window
splash=$(visible_window "$splash_title")
[[ -n $splash ]] || fail "the splash was gone when the error box came"
[[ -z $(visible_window "$main_title") ]] || fail "the main window appeared without a word list"
window_geometry "$error_box"
box_on_screen() { shoot && (($(colours_in "${WIDTH}x${HEIGHT}+$X+$Y") > 1)); }
poll "$patience" box_on_screen || fail "the error box stays blank"
crop_screen "${WIDTH}x${HEIGHT}+$X+$Y" "$screens/16-error-box.png"
# The box stands in front of the middle of the splash; above it the splash still
# shows its picture.
box_top=$Y
window_geometry "$splash" || fail "the splash went while the error box was up"
uncovered=$((box_top - Y))
((uncovered >= 20)) || fail "the error box covers the splash's top rows"
crop_screen "${WIDTH}x${uncovered}+$X+$Y" "$work/splash-above-box.png"
"$magick" "$work/splash.png" -crop "${WIDTH}x${uncovered}+0+0" +repage "$work/splash-top.png"
distance=$(rmse "$work/splash-above-box.png" "$work/splash-top.png")
within "$distance" "$splash_match" ||
    fail "above the error box the splash does not show its picture (RMSE ${distance:-?})"
[[ -n $(visible_window "$splash_title") ]] || fail "the splash went while the error box was up"
xdotool windowfocus --sync "$error_box"
xdotool key Return
await_end "after OK in the error box"
((status == 1)) || fail "without a word list the program ended with status $status, not 1"
echo "e2e: without a word list the program showed an error box over its splash and ended with status 1"
