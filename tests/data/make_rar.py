#!/usr/bin/env python3
"""Writes game.rar and game-866.rar beside this script: RAR 4 archives as
WinRAR stores a tiny game on a Russian Windows, for the tests of archives
(Debian has no program that makes RAR archives).

The entries are stored (method 0x30, no compression), their folders
separated with backslashes. A name with letters beyond ASCII is in the DOS
code page 866, as WinRAR writes a name that code page holds (game-866.rar);
in game.rar those bytes are followed by a zero byte and the name in Unicode
in RAR's own packing, with the header's Unicode flag set, as WinRAR writes
any other name. Every header starts with the low 16 bits of the CRC-32 of
its bytes after the CRC itself.

Usage: make_rar.py
"""

import os
import struct
import zlib

# What the archive holds: the frame list and a picture in a frame folder.
ENTRIES = [
    ("Кадры.txt", b"frames"),
    ("Маяк", None),  # a folder
    ("Маяк\\фон.jpg", b"picture"),
]

MARKER = b"Rar!\x1a\x07\x00"
MAIN_HEAD, FILE_HEAD, END_HEAD = 0x73, 0x74, 0x7B
LONG_BLOCK, UNICODE_NAME, DIRECTORY = 0x8000, 0x0200, 0x00E0
HOST_WIN32, STORED, VERSION_20 = 2, 0x30, 20
ATTRIBUTE_ARCHIVE, ATTRIBUTE_DIRECTORY = 0x20, 0x10
# 2024-01-01 12:00:00 in DOS's date and time.
DOS_TIME = ((2024 - 1980) << 25) | (1 << 21) | (1 << 16) | (12 << 11)


def block(kind, flags, body):
    """A header: its CRC, kind, flags and size, then the rest of it."""
    rest = struct.pack("<BHH", kind, flags, 7 + len(body)) + body
    return struct.pack("<H", zlib.crc32(rest) & 0xFFFF) + rest


def packed_unicode(name):
    """The name in RAR's packing of UTF-16: a high byte shared by the
    characters that use it, then groups of four two-bit codes, each group
    before its characters' bytes: 0 a byte with high byte 0, 1 a byte with
    the shared high byte, 2 a character's two bytes."""
    shared = 0x04  # Cyrillic
    out = bytearray([shared])
    units = list(name.encode("utf-16-le"))
    characters = [(units[i], units[i + 1]) for i in range(0, len(units), 2)]
    for start in range(0, len(characters), 4):
        group = characters[start:start + 4]
        codes, data = 0, bytearray()
        for place, (low, high) in enumerate(group):
            code = 0 if high == 0 else 1 if high == shared else 2
            codes |= code << (6 - 2 * place)
            data += bytes([low]) if code < 2 else bytes([low, high])
        out.append(codes)
        out += data
    return bytes(out)


def file_block(name, data, unicode):
    folder = data is None
    data = data or b""
    flags = LONG_BLOCK | (DIRECTORY if folder else 0)
    stored_name = name.encode("cp866")
    if unicode and not name.isascii():
        flags |= UNICODE_NAME
        stored_name += b"\x00" + packed_unicode(name)
    body = struct.pack("<IIBIIBBHI", len(data), len(data), HOST_WIN32, zlib.crc32(data), DOS_TIME, VERSION_20, STORED,
                       len(stored_name), ATTRIBUTE_DIRECTORY if folder else ATTRIBUTE_ARCHIVE)
    return block(FILE_HEAD, flags, body + stored_name) + data


def rar(entries, unicode):
    archive = MARKER + block(MAIN_HEAD, 0, bytes(6))
    for name, data in entries:
        archive += file_block(name, data, unicode)
    return archive + block(END_HEAD, 0x4000, b"")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for file, unicode in (("game.rar", True), ("game-866.rar", False)):
        with open(os.path.join(here, file), "wb") as out:
            out.write(rar(ENTRIES, unicode))
