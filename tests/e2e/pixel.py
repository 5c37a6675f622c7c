#!/usr/bin/env python3
"""Prints the colour (RRGGBB) of pixels of an X window dump (xwd -root)."""
import struct
import sys


def read_xwd(path):
    data = open(path, 'rb').read()
    fields = struct.unpack('>25I', data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    byte_order = fields[7]
    if bits_per_pixel not in (24, 32):
        sys.exit('only 24- and 32-bit dumps are read, not %d' % bits_per_pixel)
    pixels = header_size + ncolors * 12
    return data, pixels, bits_per_pixel // 8, bytes_per_line, byte_order


def main():
    data, start, size, stride, order = read_xwd(sys.argv[1])
    for point in sys.argv[2:]:
        x, y = (int(v) for v in point.split(','))
        offset = start + y * stride + x * size
        value = int.from_bytes(data[offset:offset + size], 'little' if order == 0 else 'big')
        print('%06x' % (value & 0xFFFFFF))


main()
