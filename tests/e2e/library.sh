#!/usr/bin/env bash
# The library of games as a player meets it, in a home folder of its own:
# two games in ~/Games (one without a menu picture, shown by its first
# frame), a folder added before, and an archive. A game played from the
# library returns to it on Exit, played last and first in the list; the
# archive unpacks when first played; Escape leaves.
# Usage: library.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry

button=6b4423 black=000000 sky_pier=f86010 no_thumbnail=505050
menu_sky=0b1433 highlight=3399ff window=f0f0f0

export HOME="$game/home" XDG_DATA_HOME="$game/home/.local/share"
mkdir -p "$HOME/Games" "$game/added" "$game/nowhere" "$XDG_CONFIG_HOME/kadry"
cp -r "$2" "$HOME/Games/Маяк"
cp -r "$2" "$HOME/Games/Без меню"
rm -rf "$HOME/Games/Без меню/меню"
cp -r "$2" "$game/added/Вторая"
printf '[folders]\nfolder=%s\n' "$game/added" >"$XDG_CONFIG_HOME/kadry/library.ini"
(cd "$2/.." && python3 -c 'import sys, zipfile, os
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for root, _, files in os.walk(sys.argv[2]):
        for name in files:
            path = os.path.join(root, name)
            z.write(path, os.path.join("Архив", os.path.relpath(path, sys.argv[2])))' "$HOME/Games/Архив.zip" "$(basename "$2")")

# The tiles, four in a row from 16,64, each 192 wide: the thumbnail is
# 160x120 at 16,6 in its tile.
thumbnail() { echo "$((16 + $1 * 192 + 16 + $2)),$((64 + 6 + $3))"; }

start_installed_player "$game/nowhere"
expect_some "the installed player with no game opens the library" 16,12,200,36 $black 40
# By name: Архив, Без меню, Вторая, Маяк.
expect "an archive not yet played has no thumbnail" "$(thumbnail 0 80 60)" $no_thumbnail
expect "a game without a menu picture shows its first frame" "$(thumbnail 1 80 10)" $sky_pier
expect "a game with one shows its menu's picture" "$(thumbnail 3 80 10)" $menu_sky
expect "the folder added is searched" "$(thumbnail 2 80 10)" $menu_sky
expect "the first game is marked" "$(thumbnail 0 -12 -4)" $highlight

key End
key Return
expect "Return plays the game marked, its menu in the library's place" "$(menu_xy 310 439)" $button
menu_click 400 559
expect "Exit comes back to the library" "$(thumbnail 0 80 10)" $menu_sky
expect "with the game played first in the list, marked" "$(thumbnail 0 -12 -4)" $highlight
expect "the archive next, still packed" "$(thumbnail 1 80 60)" $no_thumbnail

key Right
key Return
expect "the archive unpacks and plays" "$(menu_xy 310 439)" $button
[ -f "$XDG_DATA_HOME/kadry/games/Архив/Архив/Кадры.txt" ] && pass "unpacked into the player's games" ||
  fail "no unpacked copy in $XDG_DATA_HOME/kadry/games"
menu_click 400 559
expect "back in the library, the archive shows its game's picture" "$(thumbnail 0 80 10)" $menu_sky
expect "the games not played after it, by name" "$(thumbnail 2 80 10)" $sky_pier
expect "and no fifth game: the unpacked copy stands for the archive" "$(thumbnail 0 80 $((178 + 60)))" $window

key Escape
expect_exit "Escape leaves the library and the program ends"
