#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a desktop gets: the
# stripped program with no search path of its own and its word list beside it, the
# link on the PATH that still finds that list, the desktop entry, and the icon at
# every size launchers ask for.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
fail() {
    echo "install: FAILED: $*" >&2
    exit 1
}

program=$root/usr/lib/tolvarin/tolvarin
[[ -x $program ]] || fail "no program in lib/tolvarin"
[[ -f $root/usr/lib/tolvarin/wordlist.dat ]] || fail "no word list beside the program"
[[ $(readlink -f "$root/usr/bin/tolvarin") == "$program" ]] || fail "bin/tolvarin does not lead to the program"
! readelf -S "$program" | grep -q '\.symtab' || fail "the program is not stripped"
! readelf -d "$program" | grep -qE 'RPATH|RUNPATH' || fail "the program has a search path of its own"
[[ -f $root/usr/share/applications/tolvarin.desktop ]] || fail "no desktop entry"
for size in 32 48 64 128; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/tolvarin.png
    [[ -f $icon ]] || fail "no ${size}-pixel icon"
    [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "the ${size}-pixel icon has another size"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/tolvarin.svg" || fail "no scalable icon"
# Removing what the manifest lists leaves nothing of the game behind.
sed "s|^|$root|" "$build/install_manifest.txt" | xargs rm
leftovers=$(find "$root" -type f -o -type l)
[[ -z $leftovers ]] || fail "removing the manifest's files leaves $leftovers"
echo "install: every file in its place, and the manifest lists them all"
