#!/usr/bin/env python3
"""The peak of the last seconds of what SDL's disk audio driver wrote: the
player's device, 32-bit float stereo at 44100 Hz.

Usage: sound_level.py FILE SECONDS [above|below LEVEL]
Prints the peak; with a condition, the status says whether it holds (a file
shorter than the seconds asked does not).
"""
import array
import os
import sys

FRAME_BYTES = 8
RATE = 44100


def peak(path, seconds):
    want = int(seconds * RATE) * FRAME_BYTES
    try:
        size = os.path.getsize(path)
    except OSError:
        return None
    size -= size % FRAME_BYTES
    if size < want:
        return None
    with open(path, "rb") as f:
        f.seek(size - want)
        samples = array.array("f", f.read(want))
    return max((abs(s) for s in samples), default=0.0)


def main():
    level = peak(sys.argv[1], float(sys.argv[2]))
    print("none yet" if level is None else f"{level:.4f}")
    if len(sys.argv) < 5:
        return 0
    if level is None:
        return 1
    bound = float(sys.argv[4])
    return 0 if (level > bound if sys.argv[3] == "above" else level < bound) else 1


sys.exit(main())
