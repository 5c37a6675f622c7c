#!/usr/bin/env bash
# Live reload, with the real program on a virtual display: the demo played
# with --watch while its author edits the frame on screen, each change seen
# on screen soon after its save: the message of the first frame written in
# place, its background picture replaced as editors replace a file (a new
# one renamed over it); then, on the map, its "диалог.ini" broken (the panel
# it turns on has no picture: the player's message box) and mended (the box
# closes and the frame shows as the mended file says).
# Usage: live_reload.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
start_player --watch

# Colours of demo/make_pictures.sh and demo/make_texts.py.
button=6b4423 ink=2a1a0a sky_pier=f86010 sky_dawn=f8b0f8 sky_nets=60b0f8 sky_square=f8b060 sky_map=f8f8b0
map_text=201008 sea_on_map=3070b0 message_box=f0f0f0

# A change is to show within a moment of its save: the checks that follow
# one wait this long at most, polling, never a fixed time.
soon_s=2
soon() {  # what, then the check of lib.sh and its arguments
  local patience_s=$soon_s what=$1 check=$2
  shift 2
  "$check" "$what (within ${soon_s} s)" "$@"
}

# A text file of the game, in 1251, written in place or, as editors save,
# as a new file renamed over the old one.
write_in_place() {  # file in the game, UTF-8 text
  printf '%s' "$2" | iconv -f utf-8 -t cp1251 >"$game/$1"
}
save_by_rename() {  # file in the game, UTF-8 text
  printf '%s' "$2" | iconv -f utf-8 -t cp1251 >"$game/$1.tmp"
  mv "$game/$1.tmp" "$game/$1"
}

expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the pier" 780,16 $sky_pier
# The message's first line, right of its first words.
expect_some "the pier's long message reaches the right of the panel" 400,483,780,498 $ink 20

# The demo's lines end in CR LF, and so do the edited ones.
cr=$'\r'
pier=Кадры/Пристань/диалог.ini
write_in_place $pier "$(iconv -f cp1251 -t utf-8 "$game/$pier" | sed "s/^диалог=[^$cr]*/диалог=Ура!/")"
soon "the message written in place is shown short" expect_none 100,483,780,514 $ink
expect_some "with its one word" 24,483,90,498 $ink 20
expect "on the same frame" 780,16 $sky_pier

cp "$game/Кадры/Рассвет/фон.jpg" "$game/Кадры/Пристань/фон.jpg.new"
mv "$game/Кадры/Пристань/фон.jpg.new" "$game/Кадры/Пристань/фон.jpg"
soon "the background picture renamed over the old one is shown" expect 780,16 $sky_dawn

click 40 566
expect "the second answer leads on to the nets" 780,16 $sky_nets
click 760 592
expect "the message on to the square" 780,16 $sky_square
click 436 534
expect "the third answer to the map" 780,16 $sky_map
expect "the map has no dialogue panel: its sea shows below" 760,570 $sea_on_map
expect_none "its background text ends before the middle" 400,34,700,50 $map_text

# A point of the map's sky that the message box covers.
under_box=250,345
expect "the map's sky lies where the message box will" $under_box $sky_map

map=Кадры/Карта/диалог.ini
original=$(iconv -f cp1251 -t utf-8 "$game/$map")
write_in_place $map "$(printf '%s' "$original" | sed '/^\[диалог\]/,/^\[/s/^показывать=0/показывать=1/')"
soon "a dialogue that turns on a panel without its picture shows the player's message" \
  expect $under_box $message_box
expect_some "the box has its caption bar" 160,240,640,262 $box_caption 200
save_by_rename $map "$(printf '%s' "$original" | sed "s/^текст=Карта[^$cr]*/текст=Карта Тихой Гавани. Куда пойдёте теперь, когда солнце село?/")"
soon "the mended dialogue closes the message" expect $under_box $sky_map
soon "and shows the map with the mended text" expect_some 400,34,700,50 $map_text 20
expect "without its panel still" 760,570 $sea_on_map

key Escape
expect "Escape returns to the menu" "$(menu_xy 310 399)" $button
menu_click 400 559
expect_exit
