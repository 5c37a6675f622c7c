#!/bin/bash
# `kadry check` as authors run it, without a display: the demo passes, and a
# copy of it without one picture fails with status 2 and names the picture;
# `kadry map` draws both, the broken frame in red, in DOT text that Graphviz's
# own program reads.
# Usage: check_game.sh <kadry> <demo folder>
set -u
kadry=$1 demo=$2
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/cli_checks.sh"

output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kadry" check "$demo" 2>&1)
expect "the demo" 0 $? "$output" ""

# The demo ships in the package: it stays small.
size=$(du -sb --exclude='*.sh' --exclude='*.py' "$demo" | cut -f1)
if ((size > 4 * 1024 * 1024)); then
  echo "not ok - the demo holds $size bytes, more than 4 MiB"
  failures=$((failures + 1))
fi

cp -r "$demo" "$work/game"
rm "$work/game/Кадры/Маяк/фон.jpg"
output=$(env -u DISPLAY "$kadry" check "$work/game" 2>&1)
expect "a picture missing" 2 $? "$output" \
  "$work/game/Кадры.txt:17: error: the frame shows Кадры/Маяк/фон.jpg, which is missing"

output=$(env -u DISPLAY "$kadry" check --format json "$work/game" 2>&1)
expect "the same as JSON" 2 $? "$output" \
  "{\"file\": \"$work/game/Кадры.txt\", \"line\": 17, \"level\": \"error\", \"message\": \"the frame shows Кадры/Маяк/фон.jpg, which is missing\"}"

cp -r "$demo" "$work/warned"
printf 'Сети\r\n' | iconv -f utf-8 -t cp1251 >"$work/warned/Кадры/Пристань/Рандом_Ответ 1.txt"
output=$(env -u DISPLAY "$kadry" check "$work/warned" 2>&1)
expect "a warning" 0 $? "$output" ""
output=$(env -u DISPLAY "$kadry" check --strict "$work/warned" 2>&1)
expect "a warning with --strict" 1 $? "$output" \
  "$work/warned/Кадры/Пристань/Рандом_Ответ 1.txt: warning: is never read: answer 1 has a fixed target"

# What stands under a file's name, a file past its limit (sparse) and a
# name too long to quote whole, as printed: the cut ends in one "…".
cp -r "$demo" "$work/odd"
rm "$work/odd/Кадры/Маяк/фон.jpg"
ln -s фон.jpg "$work/odd/Кадры/Маяк/фон.jpg"
truncate -s $((64 * 1024 * 1024 + 1)) "$work/odd/Кадры/Сети/фон.jpg"
printf '%0300d\r\n' 0 >>"$work/odd/Кадры.txt"
output=$(env -u DISPLAY "$kadry" check "$work/odd" 2>&1)
status=$?
expect "a link to itself" 2 $status "$output" \
  "Кадры.txt:17: error: the frame shows Кадры/Маяк/фон.jpg, which is a link that leads to itself"
expect "a picture over its limit" 2 $status "$output" \
  "$work/odd/Кадры/Сети/фон.jpg: error: is larger than 64 MiB, the most the player reads of a picture, and the frame shows it"
expect "a name cut to 200 characters" 2 $status "$output" \
  "$(printf 'Кадры.txt:25: error: the folder Кадры/%0193d… of this frame is missing' 0)"

# `kadry map` on the same copies: drawn without a display, errors in red.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kadry" map "$demo" -o "$work/demo.svg" 2>&1)
expect "the demo's map" 0 $? "$output" "demo.svg: 24 frames, 64 ways on, 0 errors"
expect "the map is an SVG picture" 0 0 "$(head -c 300 "$work/demo.svg" 2>&1)" "<svg"
output=$(env -u DISPLAY "$kadry" map "$work/game" -o "$work/broken.dot" 2>&1)
expect "a broken copy's map" 0 $? "$output" "1 error (their frames in red"
expect "its frame in red" 0 0 "$(grep -F 'Маяк' "$work/broken.dot")" "color=red"
# The .dot file is for other tools: Graphviz's own program must read it.
output=$(dot -Tcanon "$work/broken.dot" 2>&1)
expect "Graphviz reads the .dot file" 0 $? "$output" "digraph story"
output=$(env -u DISPLAY "$kadry" map "$demo" -o "$work/demo.txt" 2>&1)
expect "a map in no known format" 2 $? "$output" "must end in .svg, .png or .dot"

exit $((failures > 0))
