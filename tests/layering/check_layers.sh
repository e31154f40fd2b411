#!/usr/bin/env bash
# The source folders depend one way only: the rules and the window platform at the
# bottom, knowing nothing of each other, then the main window, then the side windows,
# then the program. Every quoted include must name a header of its own folder or of a
# folder below it, and the rules must not reach for Qt's GUI or widgets.
# Usage: check_layers.sh SOURCE_ROOT
set -euo pipefail
src=$1/src
declare -A rank=([game]=0 [window_platform]=0 [main_window]=1 [side_windows]=2 [app]=3)
declare -A home
for folder in "${!rank[@]}"; do
    for header in "$src/$folder"/*.h; do
        [[ -e $header ]] && home[$(basename "$header")]=$folder
    done
done
# Written by the build from the picture table; it speaks of the rules' scenes.
home[pictures.h]=art
rank[art]=0.5

faults=0
for folder in "${!rank[@]}"; do
    [[ $folder == art ]] && continue
    for file in "$src/$folder"/*.cpp "$src/$folder"/*.h; do
        [[ -e $file ]] || continue
        while IFS= read -r header; do
            owner=${home[$header]:-}
            if [[ -z $owner ]]; then
                echo "layers: $file includes \"$header\", which no source folder holds" >&2
                faults=$((faults + 1))
            elif [[ $owner != "$folder" ]] &&
                ! awk -v a="${rank[$owner]}" -v b="${rank[$folder]}" 'BEGIN { exit !(a < b) }'; then
                echo "layers: $file ($folder) includes \"$header\" from $owner" >&2
                faults=$((faults + 1))
            fi
        done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
        if [[ $folder == game ]] && grep -qE '^#include <Qt(Gui|Widgets)|^#include <Q(Widget|Painter|Image|Pixmap|Color|Font)' "$file"; then
            echo "layers: $file reaches for Qt's GUI from the rules" >&2
            faults=$((faults + 1))
        fi
    done
done
((faults == 0)) && echo "layers: every include points down"
((faults == 0))
