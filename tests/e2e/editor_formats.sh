#!/bin/bash
# The editor set-ups the README gives for `kadry check`, tried on a broken
# copy of the demo as authors use them: Vim's errorformat (docs/editors/
# kadry.vim) through Vim's own quickfix list, and the VS Code problem
# matchers (docs/editors/tasks.json) through their regular expressions,
# which Python reads as JavaScript does. Each must find every finding of the
# JSON report at its file (which is there), line and level, and nothing else;
# the lines of the explorer's presses are no findings.
# Usage: editor_formats.sh <kadry> <demo folder> <docs/editors folder>
set -u
kadry=$1 demo=$2 editors=$3
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/cli_checks.sh"

cd "$work" || exit 1
cp -r "$demo" broken
rm broken/Кадры/Маяк/фон.jpg
mv broken/Кадры/Площадь/Изображение_0.jpg broken/Кадры/Площадь/Изображенние_0.jpg
iconv -f cp1251 broken/Переменные.txt >utf8 && mv utf8 broken/Переменные.txt
env -u DISPLAY "$kadry" check broken >report.txt
env -u DISPLAY "$kadry" check --format json broken >report.json
env -u DISPLAY "$kadry" explore --format json broken >explored.json
env -u DISPLAY "$kadry" explore broken >explored.txt

cat >quickfix.vim <<'VIM'
cgetfile report.txt
caddfile explored.txt
let s:entries = map(getqflist(), {i, e -> {'file': bufname(e.bufnr), 'line': e.lnum, 'type': e.type,
      \ 'valid': e.valid, 'text': e.text}})
call writefile([json_encode(s:entries)], 'quickfix.json')
qall!
VIM
vim -es -u NONE -i NONE -N -c "source $editors/kadry.vim" -c 'source quickfix.vim'
output=$(python3 - "$editors/tasks.json" <<'PY' 2>&1
import json, os, re, sys
wanted = [(f["file"], f["line"], f["level"], f["message"])
          for name in ("report.json", "explored.json") for f in json.load(open(name))["findings"]]
assert any(line > 0 for _, line, _, _ in wanted) and len({level for _, _, level, _ in wanted}) == 3, wanted
faults = []
def told(text):  # the text form tells the number of presses that follow; JSON lists them
    return re.sub(r", after \d+ press(es)?:$", "", text)
quickfix = [(e["file"], e["line"], {"e": "error", "w": "warning", "n": "note"}.get(e["type"], e["type"]), told(e["text"]))
            for e in json.load(open("quickfix.json")) if e["valid"]]
if quickfix != wanted:
    faults.append(f"Vim's quickfix list: {quickfix}")
matchers = json.load(open(sys.argv[1]))["tasks"][0]["problemMatcher"]
matched = []
for line in open("report.txt").read().splitlines() + open("explored.txt").read().splitlines():
    for matcher in matchers:
        pattern = matcher["pattern"]
        found = re.match(pattern["regexp"], line)
        if found:
            severity = found.group(pattern["severity"]) if "severity" in pattern else matcher["severity"]
            matched.append((found.group(pattern["file"]), int(found.group(pattern["line"]) or 0),
                            {"info": "note"}.get(severity, severity), told(found.group(pattern["message"]))))
            break
if matched != wanted:
    faults.append(f"VS Code's matchers: {matched}")
faults += [f"no file {file}" for file, _, _, _ in wanted if not os.path.isfile(file)]
print("\n".join(faults) if faults else f"{len(wanted)} findings found alike")
sys.exit(1 if faults else 0)
PY
)
expect "Vim and VS Code find each finding at its place" 0 $? "$output" "findings found alike"
exit $((failures > 0))
