#!/usr/bin/env python3
"""Writes the material textures of Assets/GameMain/Textures/: small tiling greyscale patterns that
materials multiply into their colour (a texel of 255 shows the colour itself). Procedural meshes
give flat faces one UV unit a metre, so each picture covers one square metre unless a material's
textureScale says otherwise.

    python3 tools/make_textures.py [--out DIR]   (DIR stands in for the repository: tools/asset_out.py)

Checker   two-tone squares, 4 x 4 a metre (start and finish lines, flags, tiles)
Brick     courses of bricks with mortar, 4 courses a metre, every other one offset (buildings)
Asphalt   fine speckled grain (roads)
Planks    boards running along u with grain and seams (crates, ramps, benches)
Stripes   a pale band across the middle of dark grey (road markings, barriers)
"""

import os
import random
import struct
import sys
import zlib

from asset_out import output_root


def write_png(path, size, pixel):
    """Writes a size x size 8-bit greyscale PNG; pixel(x, y) gives 0..255, y from the top."""
    rows = b"".join(b"\x00" + bytes(max(0, min(255, int(pixel(x, y)))) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0)  # greyscale, no interlace
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def noise_table(size, seed):
    rng = random.Random(seed)
    return [[rng.random() for _ in range(size)] for _ in range(size)]


def checker(size=64):
    cell = size // 4
    return size, lambda x, y: 255 if (x // cell + y // cell) % 2 == 0 else 150


def brick(size=128):
    course = size // 4          # 25 cm courses
    length = size // 2          # 50 cm bricks
    mortar = 3
    grain = noise_table(size, 11)

    def pixel(x, y):
        row = y // course
        shift = (length // 2) * (row % 2)
        in_joint = (y % course) < mortar or ((x + shift) % length) < mortar
        if in_joint:
            return 165 + 20 * grain[y][x]
        # Each brick a little lighter or darker than the next.
        brick_id = (row * 7 + (x + shift) // length * 13) % 5
        return 222 + 7 * brick_id + 14 * (grain[y][x] - 0.5)
    return size, pixel


def asphalt(size=64):
    grain = noise_table(size, 23)
    return size, lambda x, y: 205 + 50 * grain[y][x] * grain[(y * 7) % size][(x * 3) % size]


def planks(size=128):
    board = size // 4
    grain = noise_table(size, 37)

    def pixel(x, y):
        if y % board < 2:
            return 150
        streak = grain[y][0] * 0.6 + grain[y][(x // 16) % size] * 0.4
        return 210 + 35 * streak + 8 * ((x * 5 + y * 3) % 7) / 7
    return size, pixel


def stripes(size=64):
    return size, lambda x, y: 255 if size * 3 // 8 <= y < size * 5 // 8 else 120


def main():
    folder = os.path.join(output_root(), "Assets", "GameMain", "Textures")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("Checker", checker), ("Brick", brick), ("Asphalt", asphalt), ("Planks", planks), ("Stripes", stripes)):
        size, pixel = make()
        path = os.path.join(folder, name + ".png")
        write_png(path, size, pixel)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
