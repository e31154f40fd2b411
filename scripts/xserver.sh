# shellcheck shell=bash
# An X server of a script's own and a clean desktop for the real program; sourced
# by the end-to-end tests, the monkey and the benchmarks, never run on its own.

# A desktop of nobody's: runtime and settings folders under FOLDER, the xcb
# platform, and none of the variables that would change how Qt draws or scales.
clean_desktop() {
    local folder=$1
    mkdir -m 700 "$folder/runtime"
    export XDG_RUNTIME_DIR=$folder/runtime
    export XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache XDG_DATA_HOME=$folder/data
    export QT_QPA_PLATFORM=xcb
    unset XAUTHORITY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
        QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
}

# Starts Xvfb, with no window manager, and exports DISPLAY; sets xvfb_pid for the
# caller to stop. At 96 dots per inch Qt scales nothing, so the places of controls
# are pixels. -noreset: the server would otherwise reset whenever its last client
# leaves, and a program starting at that moment could not connect. Fails, saying
# why, when the server is not up within 20 seconds.
start_xvfb() {
    local folder=$1 tries
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
        3>"$folder/display" 2>"$folder/xvfb.log" &
    # shellcheck disable=SC2034 # the caller's to stop
    xvfb_pid=$!
    for ((tries = 0; tries < 200; tries++)); do
        grep -q '^[0-9]' "$folder/display" 2>/dev/null && break
        sleep 0.1
    done
    if ! grep -q '^[0-9]' "$folder/display" 2>/dev/null; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=:$(head -n 1 "$folder/display")
    export DISPLAY
}

# For a script that needs nothing else: a private folder `work` and an X server on
# a clean desktop, both gone when the script exits.
begin_xserver_session() {
    work=$(mktemp -d)
    xvfb_pid=
    trap end_xserver_session EXIT
    clean_desktop "$work"
    start_xvfb "$work"
}

end_xserver_session() {
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
