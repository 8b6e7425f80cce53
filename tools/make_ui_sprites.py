#!/usr/bin/env python3
"""Draws the widget sprites of Assets/GameMain/UI/ procedurally (white shapes that layouts tint
with their colour) and writes the 9-slice borders of the stretchable ones as "<name>.slice".
Needs only the standard library. Run it again after changing a shape:

    python3 tools/make_ui_sprites.py
"""
import math
import os
import struct
import zlib

from asset_out import output_root

OUT = os.path.join(output_root(), "Assets", "GameMain", "UI")


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(d):
    """Signed distance in pixels (negative inside) to antialiased coverage."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def render(name, size, shade, slice_border=None):
    """shade(x, y) -> (grey 0..1, alpha 0..1) at the pixel centre (x, y), y down."""
    w, h = size
    rows = []
    for j in range(h):
        row = []
        for i in range(w):
            grey, alpha = shade(i + 0.5, j + 0.5)
            row.append((round(255 * grey), round(255 * grey), round(255 * grey), round(255 * max(0.0, min(1.0, alpha)))))
        rows.append(row)
    write_png(os.path.join(OUT, name + ".png"), w, h, rows)
    slice_path = os.path.join(OUT, name + ".slice")
    if slice_border:
        with open(slice_path, "w") as f:
            f.write(" ".join(str(v) for v in slice_border) + "\n")
    elif os.path.exists(slice_path):
        os.remove(slice_path)


def button(x, y):
    d = rounded_box(x, y, 32, 32, 30, 30, 16)
    edge = coverage(d + 2.5)  # 1 inside, 0 on the outline band
    grey = 0.82 + 0.18 * edge - 0.08 * (y / 64) * edge
    return grey, coverage(d)


def panel(x, y):
    return 1.0, 0.92 * coverage(rounded_box(x, y, 32, 32, 31, 31, 12))


def circle(x, y):
    return 1.0, coverage(math.hypot(x - 32, y - 32) - 31)


def stick_base(x, y):
    r = math.hypot(x - 128, y - 128)
    ring = coverage(abs(r - 120) - 5)
    return 1.0, max(ring, 0.3 * coverage(r - 120))


def stick_ball(x, y):
    r = math.hypot(x - 64, y - 64)
    return 1.0 - 0.25 * min(1.0, r / 60) ** 2, coverage(r - 60)


def triangle(x, y, a, b, c):
    """Signed distance to the triangle a, b, c (any winding)."""
    edges = [(a, b), (b, c), (c, a)]
    d = min(segment(x, y, *p, *q) for p, q in edges)
    sides = [(q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]) for p, q in edges]
    inside = all(s >= 0 for s in sides) or all(s <= 0 for s in sides)
    return -d if inside else d


def arrow(x, y):
    head = triangle(x, y, (32, 4), (8, 30), (56, 30))
    shaft = rounded_box(x, y, 32, 44, 8, 16, 2)
    return 1.0, coverage(min(head, shaft))


def lock(x, y):
    body = rounded_box(x, y, 32, 42, 20, 16, 4)
    shackle = abs(math.hypot(x - 32, min(y, 26) - 26) - 12) - 3.5 if y <= 30 else 99
    keyhole = math.hypot(x - 32, y - 40) - 4
    d = min(body, shackle)
    return 1.0, coverage(max(d, -keyhole))


def checkmark(x, y):
    return 1.0, coverage(min(segment(x, y, 12, 34, 26, 48), segment(x, y, 26, 48, 52, 16)) - 5)


def pause(x, y):
    return 1.0, coverage(min(rounded_box(x, y, 22, 32, 7, 22, 2), rounded_box(x, y, 42, 32, 7, 22, 2)))


def speaker(x, y):
    box = rounded_box(x, y, 14, 32, 6, 8, 1)
    cone = triangle(x, y, (12, 32), (30, 14), (30, 50))
    return min(box, cone)


def sound_on(x, y):
    waves = min(abs(math.hypot(x - 30, y - 32) - r) - 2.5 for r in (10, 19)) if x > 33 else 99
    return 1.0, coverage(min(speaker(x, y), waves))


def sound_off(x, y):
    cross = min(segment(x, y, 40, 22, 56, 42), segment(x, y, 40, 42, 56, 22)) - 3
    return 1.0, coverage(min(speaker(x, y), cross))


def main():
    os.makedirs(OUT, exist_ok=True)
    render("Button", (64, 64), button, (20, 20, 20, 20))
    render("Panel", (64, 64), panel, (16, 16, 16, 16))
    render("Circle", (64, 64), circle)
    render("StickBase", (256, 256), stick_base)
    render("StickBall", (128, 128), stick_ball)
    render("Arrow", (64, 64), arrow)
    render("Lock", (64, 64), lock)
    render("Checkmark", (64, 64), checkmark)
    render("Pause", (64, 64), pause)
    render("SoundOn", (64, 64), sound_on)
    render("SoundOff", (64, 64), sound_off)


if __name__ == "__main__":
    main()
