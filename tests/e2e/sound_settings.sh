#!/usr/bin/env bash
# The player's own sound settings with the real program, its sound written
# by SDL's disk audio driver: M silences the menu's music and M again brings
# it back, a line at the bottom saying so; F2 opens the settings, Down and
# Left lower the music and it sounds quieter; Escape closes them; the next
# start keeps the volume chosen.
# Usage: sound_settings.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
export KADRY_E2E_AUDIO=disk

button=6b4423 panel=302820

start_player
expect "the menu shows" "$(menu_xy 310 439)" $button
expect_sound "the menu's music sounds" 2 above 0.05
loud=$(sound_peak 2)

key m
expect "a line at the bottom of the window says so" 790,596 $panel
expect_sound "M silences the output" 0.5 below 0.0001
key m
expect_sound "M again brings the music back" 1 above 0.05

key F2
expect "F2 opens the settings over the menu" 150,160 $panel
key Down
for _ in 1 2 3 4 5 6 7; do key Left; done
quiet=$(python3 -c "print($loud * 0.6)")
expect_sound "Down and Left lower the music to 30 %" 2 below "$quiet"
expect_sound "which still sounds" 2 above 0.005
key Escape
expect_none "Escape closes the settings" 145,157,155,163 $panel
if grep -qx "music=30" "$XDG_CONFIG_HOME/kadry/settings.ini"; then
  pass "the volume is kept in the settings file"
else
  fail "the settings file holds: $(tr '\n' ' ' <"$XDG_CONFIG_HOME/kadry/settings.ini")"
fi
menu_click 400 559
expect_exit

rm -f "$game/sound.raw"
start_player
expect "the next start shows the menu" "$(menu_xy 310 439)" $button
expect_sound "and its music sounds" 2 above 0.005
expect_sound "as quietly as chosen" 2 below "$quiet"
