#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets from the demo game and the test
data, framed as each target takes its input apart (see fuzz_input.h): a text
is preceded by its length byte, a blob by two length bytes. Run it from the
project's root when the demo or the framing changes; the fuzzer adds its
own finds beside the seeds, and inputs that once broke a reader are kept as
crash-*, hang-* or leak-* files."""
import os
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEMO = ROOT / "demo"
CORPUS = ROOT / "fuzz" / "corpus"


def w(text):
    return text.encode("cp1251")


def text(data):
    data = data[:255]
    return bytes([len(data)]) + data


def blob(data):
    data = data[:65535]
    return struct.pack(">H", len(data)) + data


def seed(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / ("seed-" + name)).write_bytes(data)


def frames():
    return sorted(p for p in (DEMO / "Кадры").iterdir() if p.is_dir())


def main():
    dialogs = [(f.name, (f / "диалог.ini").read_bytes()) for f in frames() if (f / "диалог.ini").exists()]
    for i, (name, ini) in enumerate(dialogs[:8]):
        seed("profile_text", f"dialog-{i}", text(w("диалог")) + text(w("ответ1")) + text(w("Кадр")) + ini)
        seed("text_layout", f"message-{i}", bytes([i % 6, 40, 16]) + text(b"") + ini)
    for i, f in enumerate(p for p in frames() if (p / "переменные.ini").exists()):
        ini = (f / "переменные.ini").read_bytes()
        seed("profile_text", f"variables-{i}", text(w("монеты")) + text(w("значение")) + text(b"5") + ini)
        names = (DEMO / "Переменные.txt").read_bytes()
        actions = bytes([3]) + b"".join(bytes([k]) + struct.pack(">i", a) + text(o)
                                         for k, a, o in [(0, 2, b"1"), (1, 5, b"0"), (2, 6, w("?монеты?"))])
        seed("variables", f"frame-{i}", text(names) + text(ini) + b"\x00" + actions + text(w("монеты")) +
             text(b"7") + text(w("?монеты?")) + w("У вас ?монеты? монет, ?имя?."))
    for name in ["Кадры.txt", "Переменные.txt"]:
        seed("text_list", name.encode().hex()[:16], (DEMO / name).read_bytes())
    seed("text_list", "mixed-ends", b"one\r\ntwo\rthree\nfour\x00five")
    for i, number in enumerate([b"12", b"  -5", b"$FF", b"0x7fffffff", b"X80000000", b"2147483648", b"+0", b"-2147483648"]):
        seed("profile_integer", f"number-{i}", number)
    # Three entries: a folder named in UTF-8 holding one file, a file named
    # in raw 1251, and an empty folder whose name differs from the first
    # only in letter case.
    tree = bytes([3]) + bytes([3]) + text(w("Кадры")) + bytes([1]) + bytes([1]) + text(w("Диалог.INI")) + \
        bytes([0]) + text(w("фон.jpg")) + bytes([2]) + text(w("кадры")) + bytes([0])
    seed("name_resolver", "tree", tree + text(w("Кадры\\диалог.ini")) + text(w("КАДРЫ\\Кадры\\..\\фон.jpg ")) +
         text(w("кадры\\..\\Кадры.\\ДИАЛОГ.ini")) + text(b"\\"))
    pictures = sorted(DEMO.rglob("*.jpg"), key=lambda p: p.stat().st_size)[:6]
    for i, picture in enumerate(pictures):
        seed("jpeg", f"demo-{i}", picture.read_bytes())
    for sound in sorted((ROOT / "tests" / "data").glob("*.mp3")):
        if sound.stat().st_size <= 16384:
            seed("sound", sound.stem, sound.read_bytes())
    names = ["диалог.ini", "переменные.ini", "Глубина объектов.ini", "Графические_объекты.ini", "Текстовые_объекты.ini"]
    for i, f in enumerate(frames()):
        files = [(k, (f / n).read_bytes()) for k, n in enumerate(names) if (f / n).exists()]
        game = bytes([len(files)]) + b"".join(bytes([k]) + blob(data) for k, data in files)
        start = 0 if i % 8 == 0 else 1  # Load now and then, else New game
        seed("frame", f"demo-{i}", game + struct.pack(">i", i) + bytes([start, 0, 1, 2, 7, 5, 15, 3, 6, 4]))


if __name__ == "__main__":
    main()
