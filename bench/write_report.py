#!/usr/bin/env python3
"""`make bench` pipes the benchmark programs' output through this script.

It passes every line on as it comes, and once the run is complete writes
the figures the programs printed, with the machine they ran on, into the
report given (docs/benchmarks.md), between its two marker lines; the text
around them, which explains the figures, stays as it is.

The input names each program by a line "BENCH <program>" before its output,
and ends with a line "BENCH END" once every program ended well. Without that
line a program failed or the run was cut short: the report is left as it
was and the script fails, so `make bench` fails too.

Usage: write_report.py REPORT < output
"""

import datetime
import os
import platform
import re
import subprocess
import sys
from dataclasses import dataclass, field

BEGIN = "<!-- figures: written by make bench -->"
END = "<!-- end of figures -->"

# The tags of the lines that carry a figure (see bench/ratio_report.cpp and
# the programs' own reports); RUN and MEDIAN lines are a process's timings.
FIGURE_TAGS = ("RATIO", "TIME", "MEMORY", "FILES", "IDLE", "AUDIO", "WALK", "START")
TAGGED = re.compile(r"^(?P<tag>%s)\s+(?P<text>.*?)\s*$" % "|".join(FIGURE_TAGS))
LIMIT = re.compile(r"\s*\((?P<kind>at most|must be) (?P<limit>[^)]*)\)\s*(?P<status>ok|OVER)?")
# A number with its unit at the end of a line, "1.22x", "0.72s", "65.4 ms",
# "446 KiB", "6 / 6".
FIGURE = re.compile(r"(?P<what>.*?\S)\s+(?P<figure>\d[\d.,]*(?: ?/ ?\d[\d.,]*)?(?: ?(?:KiB|MiB|ms|µs|x|s|%))?)")
TAKES = re.compile(r"(?P<what>.*?) takes (?P<figure>\d.*)")
PROCESSES = re.compile(r"median of (?P<count>\d+) processes:(?P<values>(?: [\d.]+)+)")
PAIRS = re.compile(r"pairs (?P<low>[\d.]+) to (?P<high>[\d.]+)")
TRAILING_NOTE = re.compile(r"(?P<head>.*?)\s*\((?P<note>[^()]*)\)")


@dataclass
class Figure:
    program: str
    tag: str
    what: str
    figure: str
    limit: str = ""  # empty: the program gives none
    status: str = ""  # "ok", "OVER" or empty with no limit
    spread: str = ""  # the range of the processes' or the pairs' figures
    notes: list = field(default_factory=list)


@dataclass
class Run:
    figures: list = field(default_factory=list)
    unmeasured: list = field(default_factory=list)  # lines that tell of a figure not taken
    programs: list = field(default_factory=list)
    complete: bool = False


def split_figure(head):
    """The words and the figure of a line's head, or None when it has no figure."""
    for pattern in (FIGURE, TAKES):
        match = pattern.fullmatch(head)
        if match:
            what = re.sub(r"(:| takes)$", "", match["what"].strip())
            return what, match["figure"]
    return None


def read_spread(rest, figure):
    """Takes the range of the processes' or pairs' figures and the notes from
    what follows a line's status."""
    for part in filter(None, (piece.strip() for piece in rest.split(";"))):
        processes = PROCESSES.fullmatch(part)
        pairs = PAIRS.fullmatch(part)
        if processes:
            values = sorted(float(value) for value in processes["values"].split())
            figure.spread = "%.2f to %.2f (%s processes)" % (values[0], values[-1], processes["count"])
        elif pairs:
            figure.spread = "%s to %s (pairs)" % (pairs["low"], pairs["high"])
        else:
            figure.notes.append(part.strip("()"))


def limit_text(kind, limit):
    """"at most 1.5x" as "≤ 1.5x", "must be 0" as "= 0", "must be equal" as "equal"."""
    if kind == "at most":
        return "≤ " + limit
    return "= " + limit if limit[:1].isdigit() else limit


def parse_line(program, tag, text):
    """A Figure, or None when the line tells that its figure was not taken."""
    limit = LIMIT.search(text)
    notes = []
    if limit:
        head, rest = text[: limit.start()], text[limit.end():]
    else:
        head, rest = text, ""
        note = TRAILING_NOTE.fullmatch(head)
        if note:
            head = note["head"]
            notes.append(note["note"])
    words_and_figure = split_figure(head.strip())
    if words_and_figure is None:
        return None
    figure = Figure(program, tag, *words_and_figure, notes=notes)
    if limit:
        figure.limit = limit_text(limit["kind"], limit["limit"])
        figure.status = limit["status"] or ""
    read_spread(rest, figure)
    return figure


def read_run(lines, out):
    """Passes the lines on to `out` and gathers the run's figures."""
    run = Run()
    program = ""
    blank = False  # a blank line held back: the one before a BENCH line is ours
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("BENCH "):
            blank = False
            name = line[len("BENCH "):].strip()
            if name == "END":
                run.complete = True
                continue
            program = os.path.basename(name)
            run.programs.append(program)
            continue
        if blank:
            print(file=out)
        blank = line == ""
        if not blank:
            print(line, file=out, flush=True)
        tagged = TAGGED.match(line)
        if not tagged:
            continue
        figure = parse_line(program, tagged["tag"], tagged["text"])
        if figure:
            run.figures.append(figure)
        else:
            run.unmeasured.append("%s: %s" % (program, tagged["text"]))
    for name in run.programs:
        if not any(figure.program == name for figure in run.figures):
            run.unmeasured.append("%s printed no figure" % name)
    return run


def first_line_with(path, prefix):
    try:
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                if line.startswith(prefix):
                    return line[len(prefix):].strip()
    except OSError:
        pass
    return ""


def commit():
    """The checkout's commit, and whether it has changes not committed."""
    try:
        head = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True, check=True)
        changed = subprocess.run(["git", "status", "--porcelain", "--untracked-files=no"],
                                 capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return "not known (no git checkout)"
    # The report itself is written by the run.
    others = [line for line in changed.stdout.splitlines() if not line.endswith("docs/benchmarks.md")]
    return head.stdout.strip() + (" with changes not committed" if others else "")


def load_average():
    """The machine's load over the last minute: other work that shared it."""
    return first_line_with("/proc/loadavg", "").split(" ")[0] or "not known"


def machine(load_at_start):
    """The rows that tell which machine ran the benchmarks, and how busy it was."""
    model = first_line_with("/proc/cpuinfo", "model name") or platform.processor() or "not known"
    model = model.lstrip(": ").strip()
    usable = len(os.sched_getaffinity(0))
    count = os.cpu_count() or usable
    processors = "%s, %d" % (model, count) + ("" if usable == count else " (%d of them usable)" % usable)
    flags = first_line_with("/proc/cpuinfo", "flags")
    kib = first_line_with("/proc/meminfo", "MemTotal:").split()
    memory = "%.1f GiB" % (int(kib[0]) / 1024 / 1024) if kib else "not known"
    debian = first_line_with("/etc/debian_version", "") or "not Debian"
    return [
        ("processors", processors),
        ("a virtual machine", "yes" if " hypervisor" in flags else "no (no hypervisor flag)"),
        ("memory", memory),
        ("kernel", "%s %s" % (platform.system(), platform.release())),
        ("Debian", debian),
        ("load average (1 minute) at the start and the end", "%s and %s" % (load_at_start, load_average())),
    ]


def cell(text):
    return str(text).replace("|", "\\|") or "—"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(cell(value) for value in row) + " |" for row in rows]
    return lines


def status(figure):
    return "**OVER**" if figure.status == "OVER" else figure.status


def render(run, rows, started, minutes, at):
    """The report's generated part, between its markers."""
    ratios = [figure for figure in run.figures if figure.tag == "RATIO"]
    others = [figure for figure in run.figures if figure.tag != "RATIO"]
    lines = [BEGIN, "",
             "The run of %s (%.0f minutes), at commit %s, on this machine:" % (started, minutes, at), ""]
    lines += table(["machine", ""], rows)
    lines += ["", "### Ratios", ""]
    lines += table(["program", "figure", "ratio", "limit", "status", "range", "notes"],
                   [(f.program, f.what, f.figure, f.limit, status(f), f.spread, "; ".join(f.notes)) for f in ratios])
    if others:
        lines += ["", "### Other figures", ""]
        lines += table(["program", "kind", "figure", "value", "limit", "status", "notes"],
                       [(f.program, f.tag, f.what, f.figure, f.limit, status(f), "; ".join(f.notes)) for f in others])
    if run.unmeasured:
        lines += ["", "Not measured in this run:", ""]
        lines += ["- " + line for line in run.unmeasured]
    over = sum(1 for figure in run.figures if figure.status == "OVER")
    lines += ["", "%d figures, %d of them over their limits." % (len(run.figures), over), "", END]
    return "\n".join(lines)


def replace_block(text, block):
    """The report with its generated part replaced, or None without the markers."""
    begin, end = text.find(BEGIN), text.find(END)
    if begin < 0 or end < begin:
        return None
    return text[:begin] + block + text[end + len(END):]


def write_whole(path, text):
    """Writes a new file and renames it over the old, so the report is never half written."""
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)


def main(argv):
    if len(argv) != 2:
        print("usage: write_report.py REPORT < output", file=sys.stderr)
        return 2
    report = argv[1]
    started = datetime.datetime.now(datetime.timezone.utc)
    load_at_start = load_average()
    run = read_run(sys.stdin, sys.stdout)
    minutes = (datetime.datetime.now(datetime.timezone.utc) - started).total_seconds() / 60
    if not run.complete:
        last = run.programs[-1] if run.programs else "the first program"
        print("bench: %s failed or the run was cut short; %s is left as it was" % (last, report), file=sys.stderr)
        return 1
    try:
        with open(report, encoding="utf-8") as source:
            text = source.read()
    except OSError as error:
        print("bench: cannot read %s: %s" % (report, error.strerror), file=sys.stderr)
        return 1
    block = render(run, machine(load_at_start), started.strftime("%Y-%m-%d %H:%M UTC"), minutes, commit())
    updated = replace_block(text, block)
    if updated is None:
        print("bench: %s lacks the lines %s and %s between which the figures go" % (report, BEGIN, END),
              file=sys.stderr)
        return 1
    write_whole(report, updated)
    print("bench: %d figures written to %s" % (len(run.figures), report))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
