#!/usr/bin/env bash
# A game played straight from its archive, as a file manager opens one with
# the player: the demo zipped as people zip a game, its menu shown from the
# copy unpacked at the first start and played again from it at the next;
# an archive that holds no game is told in a box, and the program ends with
# status 1.
# Usage: archived_game.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
export XDG_DATA_HOME="$game/.local/share"
demo=$(realpath "$2")
copy="$XDG_DATA_HOME/kadry/games/Маяк"
button=6b4423 black=000000

# The demo's game files zipped in a folder of the archive, names in UTF-8,
# as people zip a game (links to the player and a save left out).
mkdir "$game/downloads"
python3 - "$demo" "$game/downloads/Маяк.zip" <<'EOF'
import os, sys, zipfile
demo, archive = sys.argv[1:]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as packed:
    for folder, _, names in os.walk(demo):
        for name in names:
            path = os.path.join(folder, name)
            if not os.path.islink(path) and name != "игра.ini":
                packed.write(path, os.path.join("Маяк", os.path.relpath(path, demo)))
EOF
start_installed_player "$game/downloads" Маяк.zip
expect "the menu of the game in the archive shows" "$(menu_xy 310 439)" $button
if [ -f "$copy/Маяк/Кадры.txt" ]; then pass "the archive is unpacked into the user's data folder"
else fail "no copy at $copy"; fi
menu_click 400 559
expect_exit

touch "$copy/Маяк/played.txt"
start_installed_player "$game/downloads" Маяк.zip
expect "started again, the menu shows" "$(menu_xy 310 439)" $button
if [ -f "$copy/Маяк/played.txt" ]; then pass "from the same copy, not unpacked again"
else fail "the copy was unpacked again"; fi
menu_click 400 559
expect_exit

python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("readme.txt", "a game to come")' \
  "$game/downloads/Пусто.zip"
start_installed_player "$game/downloads" Пусто.zip
expect_some "an archive without a game is told in a box" 190,248,610,254 $box_caption 400
expect_some "in dark letters" 190,275,610,330 $black 40
key Return
expect_exit "Return closes the box and the program ends with status 1" 1
if grep -q 'The archive "Пусто.zip" holds no game' "$game/log"; then pass "the standard error says why"
else fail "the standard error does not say why"; fi
