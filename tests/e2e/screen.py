#!/usr/bin/env python3
"""Looks at an X screen dump (xwd -root) for the end-to-end tests.

  screen.py pixel FILE X,Y COLOUR[/COLOUR...]
      the pixel is near one of the colours; prints the colour it matched
  screen.py some FILE X0,Y0,X1,Y1 COLOUR [AT_LEAST]
      at least AT_LEAST (default 1) pixels of the rectangle are near the colour
  screen.py none FILE X0,Y0,X1,Y1 COLOUR
      no pixel of the rectangle is near the colour

Colours are RRGGBB; near means each channel within 40. The rectangle includes
both corners. Exit status 0 when the condition holds, 1 with a report when not.
"""
import struct
import sys

TOLERANCE = 40


class Screen:
    def __init__(self, path):
        data = open(path, 'rb').read()
        fields = struct.unpack('>25I', data[:100])
        header_size, self.width, self.height = fields[0], fields[4], fields[5]
        bits_per_pixel, self.stride, ncolors = fields[11], fields[12], fields[19]
        if bits_per_pixel not in (24, 32):
            sys.exit('only 24- and 32-bit dumps are read, not %d' % bits_per_pixel)
        self.order = 'little' if fields[7] == 0 else 'big'
        self.size = bits_per_pixel // 8
        self.data = data
        self.start = header_size + ncolors * 12

    def pixel(self, x, y):
        offset = self.start + y * self.stride + x * self.size
        value = int.from_bytes(self.data[offset:offset + self.size], self.order) & 0xFFFFFF
        return value >> 16, value >> 8 & 0xFF, value & 0xFF


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def near(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def numbers(text):
    return [int(v) for v in text.split(',')]


def count(screen, rect, want):
    x0, y0, x1, y1 = numbers(rect)
    return sum(near(screen.pixel(x, y), want) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    what, screen, where = sys.argv[1], Screen(sys.argv[2]), sys.argv[3]
    if what == 'pixel':
        got = screen.pixel(*numbers(where))
        for candidate in sys.argv[4].split('/'):
            if near(got, colour(candidate)):
                print(candidate)
                return 0
        print('pixel %s is %02x%02x%02x, expected about %s' % ((where,) + got + (' or '.join(sys.argv[4].split('/')),)))
        return 1
    found = count(screen, where, colour(sys.argv[4]))
    if what == 'some':
        at_least = int(sys.argv[5]) if len(sys.argv) > 5 else 1
        if found >= at_least:
            print(found)
            return 0
        print('%d pixels of %s near %s, expected at least %d' % (found, where, sys.argv[4], at_least))
        return 1
    if what == 'none':
        if found == 0:
            return 0
        print('%d pixels of %s near %s, expected none' % (found, where, sys.argv[4]))
        return 1
    sys.exit(__doc__)


if __name__ == '__main__':
    sys.exit(main())
