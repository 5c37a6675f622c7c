#!/usr/bin/env bash
# The saved game, with the real program on a virtual display: New game, the
# first answer to the square, a press on the notice board (a text object)
# that jumps to the notice, Escape, Save, the confirmation closed, Exit. Then
# "игра.ini" in the game folder must hold that frame, the score, the music and
# the variables; and a new start's Load must bring the notice back.
# Usage: saved_game.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry

# Colours of demo/make_pictures.sh.
button=6b4423 menu_sea=16224a message_box=f0f0f0
sky_pier=f86010 sky_square=f8b060 sky_notice=b06010

start_player
expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the pier" 780,16 $sky_pier
click 40 534
expect "the first answer leads to the square" 780,16 $sky_square
click 100 318
expect "a press on the notice board's text jumps to the notice" 780,16 $sky_notice
key Escape
expect "Escape returns to the menu" "$(menu_xy 310 399)" $button
[ ! -e "$game/игра.ini" ] || fail "a saved game is there before Save"
menu_click 400 476
expect "Save tells that the game is saved" 400,300 $message_box
expect "the message box is on top, centred over the menu" 400,256 $box_caption
menu_click 400 559
expect "a click on Exit while the box is open does nothing: the box stays" 400,256 $box_caption
key Return
expect "Return closes the message; the menu stays" 400,300 $menu_sea
# Events are handled in their order: a program that Continue still answers
# had dropped the click on Exit made while the box was open.
menu_click 400 399
expect "the click on Exit made while the box was open was dropped: Continue shows the notice" 780,16 $sky_notice
key Escape
expect "Escape returns to the menu" "$(menu_xy 310 399)" $button
menu_click 400 559
expect_exit

# What the save holds: the notice is frame 3 of "Кадры.txt"; the score went
# 0 (pier), 0 (square), 1 (the notice adds one); the music is the pier's, the
# last frame that brought its own; the variables as the pier set them, with
# the notice's line added to the journal; the other slots empty.
if report=$(python3 - "$game/игра.ini" <<'EOF'
import sys

expected = {
    ('игра', 'сохранение'): '3',
    ('игра', 'репа'): '1',
    ('игра', 'фоновая мелодия'): 'Кадры\\Пристань\\фон.mp3',
    ('переменные', '0'): '10',
    ('переменные', '1'): 'Пристань. Прочёл объявление.',
    ('переменные', '2'): 'нет',
    ('переменные', '3'): 'нет',
}
expected.update({('переменные', str(i)): '' for i in range(4, 101)})

found, section = {}, None
for line in open(sys.argv[1], 'rb').read().decode('cp1251').splitlines():
    if line.startswith('['):
        section = line.strip()[1:-1].lower()
    elif '=' in line:
        key, value = line.split('=', 1)
        found[(section, key.strip().lower())] = value.strip()
wrong = ['%s/%s is %r, expected %r' % (s, k, found.get((s, k)), v)
         for (s, k), v in expected.items() if found.get((s, k)) != v]
wrong += ['%s/%s is there, and should not be' % key for key in found if key not in expected]
print('; '.join(wrong))
sys.exit(1 if wrong else 0)
EOF
); then
  pass "игра.ini holds the frame, the score, the music and the variables"
else
  fail "игра.ini: $report"
fi

start_player
expect "a new start shows the menu" "$(menu_xy 310 439)" $button
menu_click 400 516
expect "Load brings back the notice" 780,16 $sky_notice
key Escape
expect "Escape returns to the menu" "$(menu_xy 310 399)" $button
menu_click 400 559
expect_exit
