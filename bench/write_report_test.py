#!/usr/bin/env python3
"""The report that `make bench` writes: every kind of line the benchmark
programs print read into its figure, limit and status, and the report
written only after a whole run, between its markers."""

import io
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "write_report.py")
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import write_report as report  # noqa: E402  (found once HERE is on the path)

# One line of each kind, as the programs print them (their printf formats).
OUTPUT = """\
BENCH build/release/bench/ahead_bench
RATIO processor time of a 200-frame walk: decoding ahead / at the click   1.05x  (at most 1.05x) ok; 0.83 s / 0.80 s; pairs 1.00 to 1.17
IDLE   processor seconds of the player in 10 idle seconds after decoding ahead: 0.000 (must be 0) ok
RUN   process 1 of 3: BM_ClickDecodedAhead 1157.9 BM_CopyTwoPictures 826.1
RATIO from a click to the new frame on screen, decoded ahead / copying its two pictures, decoded ahead, to the window   1.62x  (at most 1.5x) OVER; median of 3 processes: 1.40 1.62 1.18

BENCH build/release/bench/audio_bench
AUDIO  mixing three live streams takes 0.03 % of one core (at most 2 %) ok
AUDIO  the longest mix while a file is slower than it plays takes 0.022 ms (at most 1 ms) ok (the system refused a real-time priority: the figure holds waits for a processor)
IDLE   processor seconds of three held, silent streams in 2 idle seconds: 0.0004 (at most 0.001) ok
BENCH build/release/bench/back_bench
MEMORY the last 100 steps, kept to go back over                        446 KiB  (at most 1024 KiB) ok
BENCH build/release/bench/check_bench
TIME  kadry check of a 10,000-frame game                             0.72s  (at most 2.0s) ok; 3 findings
BENCH build/release/bench/controls_bench
RATIO decoding an 800x600 JPEG through our layer / bare libjpeg-turbo      0.94x  (at most 1.1x) ok
IDLE   processor seconds of a shown form in 5 idle seconds: 0.000
BENCH build/release/bench/explore_bench
walked 100000 steps and on to the next New game: New game 4 times, 0 errors
TIME  every way of the demo within the defaults                        0.14 s (at most 10 s, no cap met) ok
FILES open files after the explorer / before it                           6 / 6  (must be equal) ok
BENCH build/release/bench/startup_bench
TIME  from starting the player on the demo to its menu on screen         65.4 ms  (a bare SDL window: 53.5 ms)
RATIO that start-up / a bare SDL window shown                            12.20x  (at most 1.35x) OVER
BENCH build/release/bench/walk_bench
WALK   no display: the walk figures need one (make bench starts Xvfb)
BENCH END
"""


def read(text):
    out = io.StringIO()
    return report.read_run(io.StringIO(text), out), out.getvalue()


class ReadingLines(unittest.TestCase):
    def setUp(self):
        self.run, self.passed = read(OUTPUT)
        self.figures = {(figure.program, figure.what): figure for figure in self.run.figures}

    def figure(self, program, what):
        self.assertIn((program, what), self.figures, sorted(self.figures))
        return self.figures[(program, what)]

    def test_a_ratio_of_processes_gives_their_range(self):
        figure = self.figure("ahead_bench", "from a click to the new frame on screen, decoded ahead / copying its "
                             "two pictures, decoded ahead, to the window")
        self.assertEqual((figure.figure, figure.limit, figure.status), ("1.62x", "≤ 1.5x", "OVER"))
        self.assertEqual(figure.spread, "1.18 to 1.62 (3 processes)")

    def test_a_ratio_of_pairs_keeps_its_times_as_a_note(self):
        figure = self.figure("ahead_bench", "processor time of a 200-frame walk: decoding ahead / at the click")
        self.assertEqual((figure.figure, figure.limit, figure.status), ("1.05x", "≤ 1.05x", "ok"))
        self.assertEqual(figure.spread, "1.00 to 1.17 (pairs)")
        self.assertEqual(figure.notes, ["0.83 s / 0.80 s"])

    def test_a_ratio_of_one_process_has_no_range(self):
        figure = self.figure("controls_bench", "decoding an 800x600 JPEG through our layer / bare libjpeg-turbo")
        self.assertEqual((figure.figure, figure.limit, figure.status, figure.spread), ("0.94x", "≤ 1.1x", "ok", ""))
        figure = self.figure("startup_bench", "that start-up / a bare SDL window shown")
        self.assertEqual((figure.figure, figure.status), ("12.20x", "OVER"))

    def test_figures_with_units_and_limits_that_must_hold(self):
        self.assertEqual(self.figure("back_bench", "the last 100 steps, kept to go back over").figure, "446 KiB")
        files = self.figure("explore_bench", "open files after the explorer / before it")
        self.assertEqual((files.figure, files.limit, files.status), ("6 / 6", "equal", "ok"))
        idle = self.figure("ahead_bench",
                           "processor seconds of the player in 10 idle seconds after decoding ahead")
        self.assertEqual((idle.tag, idle.figure, idle.limit), ("IDLE", "0.000", "= 0"))
        explore = self.figure("explore_bench", "every way of the demo within the defaults")
        self.assertEqual((explore.figure, explore.limit), ("0.14 s", "≤ 10 s, no cap met"))

    def test_notes_after_the_status_and_in_place_of_a_limit(self):
        check = self.figure("check_bench", "kadry check of a 10,000-frame game")
        self.assertEqual((check.figure, check.limit, check.notes), ("0.72s", "≤ 2.0s", ["3 findings"]))
        start = self.figure("startup_bench", "from starting the player on the demo to its menu on screen")
        self.assertEqual((start.figure, start.limit, start.status), ("65.4 ms", "", ""))
        self.assertEqual(start.notes, ["a bare SDL window: 53.5 ms"])
        mix = self.figure("audio_bench", "the longest mix while a file is slower than it plays")
        self.assertEqual((mix.figure, mix.status), ("0.022 ms", "ok"))
        self.assertIn("the system refused a real-time priority", mix.notes[0])

    def test_a_figure_told_in_words(self):
        mixing = self.figure("audio_bench", "mixing three live streams")
        self.assertEqual((mixing.figure, mixing.limit), ("0.03 % of one core", "≤ 2 %"))

    def test_a_figure_without_limit(self):
        idle = self.figure("controls_bench", "processor seconds of a shown form in 5 idle seconds")
        self.assertEqual((idle.figure, idle.limit, idle.status), ("0.000", "", ""))

    def test_every_figure_line_is_read_and_nothing_else(self):
        self.assertEqual(len(self.run.figures), 14)
        self.assertEqual(self.run.unmeasured, ["walk_bench: no display: the walk figures need one (make bench "
                                               "starts Xvfb)", "walk_bench printed no figure"])
        self.assertTrue(self.run.complete)

    def test_the_output_passes_on_without_the_markers(self):
        lines = self.passed.splitlines()
        self.assertNotIn("BENCH", self.passed)
        self.assertNotIn("", lines)  # the blank line before a marker is dropped
        self.assertIn("walked 100000 steps and on to the next New game: New game 4 times, 0 errors", lines)
        self.assertEqual(len(lines), OUTPUT.count("\n") - OUTPUT.count("BENCH ") - 1)

    def test_a_blank_line_of_a_program_passes_on(self):
        _, passed = read("BENCH a_bench\nfirst\n\nsecond\nBENCH END\n")
        self.assertEqual(passed, "first\n\nsecond\n")


class WritingTheReport(unittest.TestCase):
    BEFORE = "# Benchmarks\n\nWhy the limits are what they are.\n\n"
    AFTER = "\n\n## What each figure measures\n\nThe text that stays.\n"

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "benchmarks.md")
        self.before_run = self.BEFORE + report.BEGIN + "\nold figures\n" + report.END + self.AFTER
        with open(self.path, "w", encoding="utf-8") as out:
            out.write(self.before_run)

    def tearDown(self):
        self.folder.cleanup()

    def run_script(self, output):
        return subprocess.run([sys.executable, SCRIPT, self.path], input=output, capture_output=True, text=True)

    def text(self):
        with open(self.path, encoding="utf-8") as source:
            return source.read()

    def test_a_whole_run_replaces_the_figures_and_keeps_the_text(self):
        result = self.run_script(OUTPUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.text()
        self.assertTrue(text.startswith(self.BEFORE + report.BEGIN), text)
        self.assertTrue(text.endswith(report.END + self.AFTER), text)
        self.assertNotIn("old figures", text)
        self.assertIn("| startup_bench | that start-up / a bare SDL window shown | 12.20x | ≤ 1.35x | **OVER** |",
                      text)
        self.assertIn("| explore_bench | FILES | open files after the explorer / before it | 6 / 6 | equal | ok |",
                      text)
        self.assertIn("| Debian |", text)
        self.assertIn("| load average (1 minute) at the start and the end |", text)
        self.assertIn("14 figures, 2 of them over their limits.", text)
        self.assertEqual(os.listdir(self.folder.name), ["benchmarks.md"])

    def test_a_figure_over_its_limit_does_not_fail_the_run(self):
        self.assertEqual(self.run_script(OUTPUT).returncode, 0)

    def test_a_run_cut_short_fails_and_leaves_the_report(self):
        result = self.run_script(OUTPUT[: OUTPUT.index("BENCH build/release/bench/walk_bench")])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("startup_bench failed", result.stderr)
        self.assertEqual(self.text(), self.before_run)

    def test_a_report_without_its_markers_fails(self):
        with open(self.path, "w", encoding="utf-8") as out:
            out.write(self.BEFORE)
        result = self.run_script(OUTPUT)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(report.BEGIN, result.stderr)
        self.assertEqual(self.text(), self.BEFORE)


if __name__ == "__main__":
    unittest.main()
