#!/usr/bin/env python3
"""Draws the praise animation resources/images/kvrLike.gif: a heart that
pops up, overshoots and settles, with a ring of small dots, 48 x 48."""
import math
import struct
import sys

SIZE = 48
PALETTE = [(0, 0, 0), (234, 18, 98), (255, 140, 170), (239, 111, 88)]


def heart(x, y, cx, cy, r):
    # The classic implicit heart, scaled to radius r.
    u = (x - cx) / r
    v = (cy - y) / r + 0.25
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def frame(t):
    px = [0] * (SIZE * SIZE)
    scale = [0.3, 0.6, 0.9, 1.15, 1.05, 0.95, 1.0, 1.0][t]
    r = 14 * scale
    ring = 10 + t * 3
    for y in range(SIZE):
        for x in range(SIZE):
            if heart(x + 0.5, y + 0.5, SIZE / 2, SIZE / 2, r):
                px[y * SIZE + x] = 1 if t < 6 else 1
            elif 2 <= t <= 6:
                for k in range(8):
                    a = k * math.pi / 4
                    dx = SIZE / 2 + ring * math.cos(a) - x - 0.5
                    dy = SIZE / 2 + ring * math.sin(a) - y - 0.5
                    if dx * dx + dy * dy <= 2.2:
                        px[y * SIZE + x] = 2 if k % 2 else 3
    return px


def lzw(pixels):
    # Min code size 2: a clear code before every two pixels keeps the codes
    # 3 bits wide, so no table is needed.
    clear, end, width = 4, 5, 3
    codes = []
    for i in range(0, len(pixels), 2):
        codes.append(clear)
        codes.extend(pixels[i:i + 2])
    codes.append(end)
    out, acc, bits = bytearray(), 0, 0
    for c in codes:
        acc |= c << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    blocks = bytearray([2])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def main(path):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0x81, 0, 0)
    for rgb in PALETTE:
        data += bytes(rgb)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for t in range(8):
        delay = 100 if t == 7 else 12
        data += b"\x21\xf9\x04" + struct.pack("<BHBB", 0x09, delay, 0, 0)
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        data += lzw(frame(t))
    data += b"\x3b"
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/images/kvrLike.gif")
