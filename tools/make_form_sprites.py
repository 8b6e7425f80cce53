#!/usr/bin/python3
"""Draws the pictures of the game's forms into Assets/GameMain/UI/: the title art, the eight
level pictures, the vehicles, the card frames and the white icons
that layouts tint (clock, trophy, play, back, restart, home, close, star, chevrons ...).
Everything is drawn from shapes and from the glyph outlines of WenQuanYi Micro Hei (package
fonts-wqy-microhei), so the pictures need no files of their own. Needs numpy and fontTools
(packages python3-numpy, fonttools); run it again after changing a picture:

    /usr/bin/python3 tools/make_form_sprites.py
"""
import math
import os
import struct
import zlib

import numpy as np
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

from asset_out import output_root

OUT = os.path.join(output_root(), "Assets", "GameMain", "UI")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


# ---------------------------------------------------------------- files

def write_png(name, rgba, slice_border=None):
    """rgba: float array (h, w, 4) of straight colour and alpha in 0..1, top row first."""
    h, w, _ = rgba.shape
    data = np.clip(np.round(rgba * 255), 0, 255).astype(np.uint8)
    raw = b"".join(b"\x00" + data[j].tobytes() for j in range(h))

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)
    slice_path = os.path.join(OUT, name + ".slice")
    if slice_border:
        with open(slice_path, "w") as f:
            f.write(" ".join(str(v) for v in slice_border) + "\n")
    elif os.path.exists(slice_path):
        os.remove(slice_path)


# ---------------------------------------------------------------- shapes (signed distances in pixels, negative inside)

def hexcolour(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.y, self.x = np.mgrid[0:h, 0:w].astype(np.float64) + 0.5
        self.rgba = np.zeros((h, w, 4))

    def paint(self, coverage, colour):
        """Lays `colour` (a tuple, or an (h, w, 4) array) over the picture where `coverage` (0..1) says."""
        colour = np.broadcast_to(np.asarray(colour, dtype=np.float64), (self.h, self.w, 4))
        a = np.clip(coverage, 0, 1) * colour[..., 3]
        under = self.rgba[..., 3]
        out = a + under * (1 - a)
        safe = np.where(out > 0, out, 1)
        for c in range(3):
            self.rgba[..., c] = (colour[..., c] * a + self.rgba[..., c] * under * (1 - a)) / safe
        self.rgba[..., 3] = out

    def vertical(self, top, bottom, y0=0.0, y1=None):
        """A colour running from `top` at row y0 to `bottom` at row y1."""
        y1 = self.h if y1 is None else y1
        t = np.clip((self.y - y0) / max(1e-6, y1 - y0), 0, 1)[..., None]
        return np.asarray(top) * (1 - t) + np.asarray(bottom) * t


def cover(d):
    return np.clip(0.5 - d, 0, 1)


def circle(c, cx, cy, r):
    return np.hypot(c.x - cx, c.y - cy) - r


def ring(c, cx, cy, r, width):
    return np.abs(circle(c, cx, cy, r)) - width / 2


def rbox(c, cx, cy, hw, hh, r=0.0):
    qx = np.abs(c.x - cx) - (hw - r)
    qy = np.abs(c.y - cy) - (hh - r)
    return np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r


def segment(c, ax, ay, bx, by, width):
    px, py, dx, dy = c.x - ax, c.y - ay, bx - ax, by - ay
    t = np.clip((px * dx + py * dy) / (dx * dx + dy * dy), 0, 1)
    return np.hypot(px - dx * t, py - dy * t) - width / 2


def polygon(c, points):
    """Signed distance to a closed polygon (any winding; even-odd inside)."""
    d = np.full(c.x.shape, np.inf)
    inside = np.zeros(c.x.shape, dtype=bool)
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        d = np.minimum(d, segment(c, ax, ay, bx, by, 0))
        crosses = ((ay > c.y) != (by > c.y)) & (c.x < (bx - ax) * (c.y - ay) / ((by - ay) if by != ay else 1e-9) + ax)
        inside ^= crosses
    return np.where(inside, -d, d)


def union(*ds):
    out = ds[0]
    for d in ds[1:]:
        out = np.minimum(out, d)
    return out


def cut(d, hole):
    return np.maximum(d, -hole)


# ---------------------------------------------------------------- text from glyph outlines

class FlattenPen(BasePen):
    """Collects a glyph's contours as point lists, curves cut into short lines."""

    def __init__(self, glyph_set, steps=8):
        super().__init__(glyph_set)
        self.contours, self.steps, self.current = [], steps, None

    def _moveTo(self, p):
        self.current = [p]
        self.contours.append(self.current)

    def _lineTo(self, p):
        self.current.append(p)

    def _curveToOne(self, p1, p2, p3):
        p0 = self.current[-1]
        for i in range(1, self.steps + 1):
            t = i / self.steps
            u = 1 - t
            self.current.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                                      for a, b, c, d in zip(p0, p1, p2, p3)))

    def _qCurveToOne(self, p1, p2):
        p0 = self.current[-1]
        for i in range(1, self.steps + 1):
            t = i / self.steps
            u = 1 - t
            self.current.append(tuple(u * u * a + 2 * u * t * b + t * t * c for a, b, c in zip(p0, p1, p2)))

    def _closePath(self):
        self.current = None


_font = None


def font():
    global _font
    if _font is None:
        _font = TTFont(FONT, fontNumber=0)
    return _font


def text_contours(text, size, tracking=0.0):
    """The outlines of `text` at `size` pixels per em, y down, origin at the baseline's left; and its advance."""
    f = font()
    glyphs, cmap, hmtx = f.getGlyphSet(), f.getBestCmap(), f["hmtx"]
    scale = size / f["head"].unitsPerEm
    contours, pen_x = [], 0.0
    for ch in text:
        name = cmap.get(ord(ch))
        if name is None:
            raise SystemExit(f"make_form_sprites: the font has no glyph for {ch!r}")
        pen = FlattenPen(glyphs)
        glyphs[name].draw(pen)
        for contour in pen.contours:
            contours.append([(pen_x + x * scale, -y * scale) for x, y in contour])
        pen_x += hmtx[name][0] * scale + tracking * size
    return contours, pen_x - tracking * size


def fill_contours(c, contours, supersample=4):
    """Coverage of the contours (non-zero winding) per pixel of the canvas."""
    ss = supersample
    h, w = c.h * ss, c.w * ss
    acc = np.zeros((h, w))
    edges = []
    for contour in contours:
        for i in range(len(contour)):
            (ax, ay), (bx, by) = contour[i], contour[(i + 1) % len(contour)]
            if ay != by:
                edges.append((ax * ss, ay * ss, bx * ss, by * ss))
    if not edges:
        return np.zeros((c.h, c.w))
    e = np.array(edges)
    xs = np.arange(w) + 0.5
    for row in range(h):
        yc = row + 0.5
        lo, hi = np.minimum(e[:, 1], e[:, 3]), np.maximum(e[:, 1], e[:, 3])
        hit = (lo <= yc) & (hi > yc)
        if not hit.any():
            continue
        he = e[hit]
        x_cross = he[:, 0] + (yc - he[:, 1]) * (he[:, 2] - he[:, 0]) / (he[:, 3] - he[:, 1])
        direction = np.where(he[:, 3] > he[:, 1], 1, -1)
        order = np.argsort(x_cross)
        x_cross, direction = x_cross[order], direction[order]
        winding = np.cumsum(direction)
        for k in range(len(x_cross) - 1):
            if winding[k] != 0:
                acc[row, (xs >= x_cross[k]) & (xs < x_cross[k + 1])] = 1
    return acc.reshape(c.h, ss, c.w, ss).mean(axis=(1, 3))


def place_text(text, size, cx, cy, tracking=0.0, skew=0.0):
    """Contours of `text` centred on (cx, cy), leaning right by `skew` (x shift per pixel of height)."""
    contours, width = text_contours(text, size, tracking)
    f = font()
    ascent = f["hhea"].ascent * size / f["head"].unitsPerEm * 0.72
    ox, oy = cx - width / 2, cy + ascent / 2
    return [[(ox + x - skew * y, oy + y) for x, y in contour] for contour in contours]


def grow(mask, radius):
    """The mask widened by `radius` pixels (a round brush)."""
    out = mask.copy()
    r = int(math.ceil(radius))
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            dist = math.hypot(dx, dy)
            if dist > radius + 0.5:
                continue
            weight = min(1.0, radius + 0.5 - dist)
            shifted = np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
            out = np.maximum(out, shifted * weight)
    return out


def lettering(c, text, size, cx, cy, fill, outline, outline_width, shadow=None, tracking=0.0, skew=0.0):
    """Outlined text: shadow, outline, then the fill (a colour or a colour array)."""
    mask = fill_contours(c, place_text(text, size, cx, cy, tracking, skew))
    edge = grow(mask, outline_width)
    if shadow:
        dx, dy, colour = shadow
        c.paint(np.roll(np.roll(edge, dy, axis=0), dx, axis=1), colour)
    c.paint(edge, outline)
    c.paint(mask, fill)


# ---------------------------------------------------------------- white icons (layouts tint them)

def icon(name, size, shape, slice_border=None):
    c = Canvas(size, size)
    c.paint(cover(shape(c)), (1, 1, 1, 1))
    write_png(name, c.rgba, slice_border)


def clock_icon(c):
    face = ring(c, 32, 32, 24, 6)
    hands = union(segment(c, 32, 32, 32, 17, 5), segment(c, 32, 32, 43, 38, 5))
    return union(face, hands)


def trophy_icon(c):
    handles = union(ring(c, 14, 20, 7, 4), ring(c, 50, 20, 7, 4))
    stem = union(rbox(c, 32, 42, 4, 6), rbox(c, 32, 52, 13, 4, 2))
    return union(polygon(c, [(16, 10), (48, 10), (44, 30), (38, 36), (26, 36), (20, 30)]), handles, stem)


def play_icon(c):
    return polygon(c, [(20, 12), (52, 32), (20, 52)]) - 2


def back_icon(c):
    return union(segment(c, 38, 12, 18, 32, 9), segment(c, 18, 32, 38, 52, 9))


def chevron_up_icon(c):
    return union(segment(c, 12, 40, 32, 20, 9), segment(c, 32, 20, 52, 40, 9))


def chevron_down_icon(c):
    return union(segment(c, 12, 24, 32, 44, 9), segment(c, 32, 44, 52, 24, 9))


def speed_icon(c):
    return union(segment(c, 12, 16, 28, 32, 7), segment(c, 28, 32, 12, 48, 7),
                 segment(c, 32, 16, 48, 32, 7), segment(c, 48, 32, 32, 48, 7))


def brake_icon(c):
    return union(ring(c, 32, 32, 20, 6), rbox(c, 32, 32, 10, 3, 1.5))


def restart_icon(c):
    angle = np.arctan2(c.y - 32, c.x - 32)
    arc = np.where((angle > -1.9) & (angle < -1.1), 99, ring(c, 32, 32, 18, 7))
    head = polygon(c, [(30, 2), (46, 13), (30, 24)])
    return union(arc, head)


def home_icon(c):
    roof = polygon(c, [(32, 8), (56, 30), (8, 30)])
    house = cut(rbox(c, 32, 42, 16, 14, 2), rbox(c, 32, 48, 5, 9))
    return union(roof, house)


def close_icon(c):
    return union(segment(c, 18, 18, 46, 46, 8), segment(c, 46, 18, 18, 46, 8))


def star_icon(c):
    points = []
    for i in range(10):
        r = 28 if i % 2 == 0 else 12
        a = -math.pi / 2 + i * math.pi / 5
        points.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
    return polygon(c, points)


def video_icon(c):
    body = rbox(c, 26, 32, 18, 14, 4)
    lens = polygon(c, [(44, 32), (58, 20), (58, 44)])
    return union(body, lens)


def flag_icon(c):
    pole = rbox(c, 16, 32, 3, 26, 1.5)
    cloth = polygon(c, [(19, 8), (54, 14), (42, 22), (54, 30), (19, 34)])
    return union(pole, cloth)


def soft_glow():
    c = Canvas(128, 128)
    r = np.hypot(c.x - 64, c.y - 64) / 64
    c.paint(np.clip(1 - r, 0, 1) ** 1.6, (1, 1, 1, 1))
    write_png("Glow", c.rgba)


def vertical_fade():
    c = Canvas(8, 128)
    c.paint(np.clip(1 - (c.y / 128), 0, 1), (1, 1, 1, 1))
    write_png("Fade", c.rgba)


def rounded_frame(name, fill, border, glow=None):
    """A 9-sliced card: `fill` inside a 4 px `border`, with an optional outer glow."""
    c = Canvas(96, 96)
    body = rbox(c, 48, 48, 40, 40, 16)
    if glow:
        c.paint(np.clip(1 - np.maximum(body, 0) / 8, 0, 1) ** 2 * (body > -1), glow)
    c.paint(cover(body), border)
    c.paint(cover(body + 4), fill)
    c.paint(cover(body + 4) * np.clip((30 - c.y) / 22, 0, 1) * 0.18, (1, 1, 1, 1))
    write_png(name, c.rgba, (30, 30, 30, 30))


# ---------------------------------------------------------------- vehicles (coloured, side view, facing right)

TYRE = hexcolour("#1b1e27")
RIM = hexcolour("#c9d1dc")
STEEL = hexcolour("#8d99ab")
SHADOW = hexcolour("#000000", 0.28)


def wheel(c, cx, cy, r, spokes=True, thick=9):
    c.paint(cover(circle(c, cx, cy, r)), TYRE)
    c.paint(cover(circle(c, cx, cy, r - thick)), hexcolour("#000000", 0.0))
    c.paint(cover(ring(c, cx, cy, r - thick, 3)), RIM)
    if spokes:
        for i in range(8):
            a = i * math.pi / 8
            c.paint(cover(segment(c, cx - math.cos(a) * (r - thick), cy - math.sin(a) * (r - thick),
                                  cx + math.cos(a) * (r - thick), cy + math.sin(a) * (r - thick), 1.6)), STEEL)
    c.paint(cover(circle(c, cx, cy, 6)), RIM)


def ground_shadow(c, cx, cy, hw):
    c.paint(cover((np.hypot((c.x - cx) / hw, (c.y - cy) / 7) - 1) * 7), SHADOW)


def motorbike():
    c = Canvas(288, 208)
    ground_shadow(c, 144, 178, 120)
    wheel(c, 64, 146, 36, spokes=False, thick=12)
    wheel(c, 226, 146, 36, spokes=False, thick=12)
    for cx in (64, 226):
        for i in range(5):
            a = i * 2 * math.pi / 5
            c.paint(cover(segment(c, cx, 146, cx + math.cos(a) * 22, 146 + math.sin(a) * 22, 5)), STEEL)
    c.paint(cover(segment(c, 226, 146, 200, 70, 8)), STEEL)                       # fork
    c.paint(cover(segment(c, 64, 146, 128, 128, 9)), STEEL)                       # swing arm
    c.paint(cover(segment(c, 110, 140, 40, 120, 10)), hexcolour("#5b6474"))       # exhaust
    c.paint(cover(circle(c, 40, 120, 7)), hexcolour("#3a404c"))
    body = polygon(c, [(80, 100), (120, 80), (186, 72), (212, 84), (196, 112), (150, 128), (104, 126)])
    red = c.vertical(hexcolour("#ff5a4e"), hexcolour("#b81d28"), 70, 130)
    c.paint(cover(body), red)
    c.paint(cover(polygon(c, [(132, 84), (182, 76), (196, 86), (142, 96)])), hexcolour("#ffffff", 0.35))
    c.paint(cover(rbox(c, 140, 138, 26, 14, 6)), hexcolour("#2d323c"))           # engine
    c.paint(cover(rbox(c, 96, 86, 30, 8, 7)), hexcolour("#23262e"))              # seat
    c.paint(cover(segment(c, 196, 64, 216, 56, 7)), hexcolour("#2d323c"))         # handlebar
    c.paint(cover(circle(c, 222, 88, 9)), hexcolour("#ffe08a"))                   # headlight
    c.paint(cover(polygon(c, [(214, 100), (250, 92), (246, 106)])), hexcolour("#b81d28"))
    return c.rgba


def bicycle():
    c = Canvas(288, 208)
    ground_shadow(c, 144, 180, 120)
    wheel(c, 66, 140, 44, thick=7)
    wheel(c, 222, 140, 44, thick=7)
    frame_paint = hexcolour("#ff2e88")  # hot pink, as the bicycle
    crank = (138, 144)
    seat = (118, 76)
    head = (204, 72)
    for a, b in ((crank, seat), (crank, (196, 92)), (seat, head), ((66, 140), seat), ((66, 140), crank)):
        c.paint(cover(segment(c, *a, *b, 9)), frame_paint)
    c.paint(cover(segment(c, 222, 140, 204, 72, 8)), STEEL)
    c.paint(cover(segment(c, 204, 72, 198, 52, 7)), STEEL)
    c.paint(cover(segment(c, 190, 52, 214, 48, 7)), hexcolour("#23262e"))
    c.paint(cover(segment(c, 118, 76, 112, 58, 7)), STEEL)
    c.paint(cover(rbox(c, 112, 54, 17, 5, 4)), hexcolour("#23262e"))
    c.paint(cover(circle(c, *crank, 11)), hexcolour("#5b6474"))
    c.paint(cover(segment(c, 138, 144, 152, 162, 5)), hexcolour("#3a404c"))
    c.paint(cover(rbox(c, 156, 164, 9, 3, 1.5)), hexcolour("#23262e"))
    return c.rgba


def flying_chair():
    c = Canvas(288, 208)
    ground_shadow(c, 150, 190, 110)
    flame = polygon(c, [(78, 118), (78, 150), (18, 142), (2, 134), (18, 126)])
    c.paint(cover(flame - 6), hexcolour("#ff8a1f", 0.45))
    c.paint(cover(flame), c.vertical(hexcolour("#fff2a8"), hexcolour("#ff6b1a"), 118, 150))
    c.paint(cover(polygon(c, [(78, 124), (78, 144), (40, 138), (34, 134), (40, 130)])), hexcolour("#fffbe0"))
    c.paint(cover(rbox(c, 98, 134, 24, 18, 8)), c.vertical(hexcolour("#d6dde8"), hexcolour("#7c8799"), 116, 152))
    c.paint(cover(rbox(c, 80, 134, 6, 20, 3)), hexcolour("#5b6474"))
    upholstery = c.vertical(hexcolour("#ff5fb0"), hexcolour("#a8126a"), 40, 180)  # pink, as the chair
    c.paint(cover(rbox(c, 148, 88, 30, 56, 18)), upholstery)                            # back rest
    c.paint(cover(rbox(c, 176, 150, 58, 20, 12)), upholstery)                           # seat
    c.paint(cover(rbox(c, 192, 124, 44, 14, 12)), hexcolour("#ff7ac0"))           # cushion
    c.paint(cover(rbox(c, 212, 120, 18, 28, 12)), hexcolour("#b01f78"))           # arm rest
    c.paint(cover(rbox(c, 150, 74, 18, 34, 12)), hexcolour("#ffffff", 0.12))
    for x in (132, 218):
        c.paint(cover(segment(c, x, 168, x - 4, 186, 7)), hexcolour("#3a2a22"))
    return c.rgba


def car():
    c = Canvas(288, 208)
    ground_shadow(c, 144, 182, 126)
    body_paint = c.vertical(hexcolour("#ffd04d"), hexcolour("#d98a00"), 76, 150)  # amber, as the car
    c.paint(cover(segment(c, 112, 98, 124, 40, 7)), STEEL)                       # roll bar
    c.paint(cover(segment(c, 124, 40, 160, 44, 7)), STEEL)
    c.paint(cover(segment(c, 160, 44, 166, 100, 6)), STEEL)
    c.paint(cover(rbox(c, 118, 84, 14, 24, 6)), hexcolour("#23262e"))             # seat back
    c.paint(cover(polygon(c, [(22, 112), (40, 92), (110, 96), (150, 100), (236, 104), (268, 118), (262, 146),
                              (30, 146)])), body_paint)                                 # body
    c.paint(cover(polygon(c, [(150, 102), (232, 106), (254, 118), (160, 114)])), hexcolour("#ffffff", 0.3))
    c.paint(cover(segment(c, 176, 98, 192, 76, 5)), hexcolour("#23262e"))         # steering column
    c.paint(cover(segment(c, 184, 72, 200, 80, 6)), hexcolour("#111111"))         # steering wheel
    c.paint(cover(circle(c, 262, 124, 8)), hexcolour("#fff6cc"))                  # lamp
    c.paint(cover(rbox(c, 26, 124, 5, 8, 2)), hexcolour("#ff2a2a"))               # tail lamp
    wheel(c, 70, 146, 34, spokes=False, thick=12)
    wheel(c, 218, 146, 34, spokes=False, thick=12)
    return c.rgba


def vehicle_pictures():
    write_png("VehicleMotorBike", motorbike())
    write_png("VehicleBike", bicycle())
    write_png("VehicleFlyChair", flying_chair())
    write_png("VehicleCar", car())


# ---------------------------------------------------------------- level pictures (coloured scenes, 256 x 128)

def sky(c, top, bottom):
    c.paint(np.ones((c.h, c.w)), c.vertical(hexcolour(top), hexcolour(bottom)))


def hills(c, y, colour, amplitude=6, period=60, phase=0.0):
    c.paint(cover(y + amplitude * np.sin(c.x / period * 2 * math.pi + phase) - c.y), hexcolour(colour))


def window_grid(c, x0, y0, cols, rows, w, h, gap, colour):
    for i in range(cols):
        for j in range(rows):
            c.paint(cover(rbox(c, x0 + i * (w + gap) + w / 2, y0 + j * (h + gap) + h / 2, w / 2, h / 2, 1)), colour)


def mine(c, x, y, r):
    c.paint(cover(np.maximum(circle(c, x, y, r), c.y - y)), hexcolour("#2b2f38"))
    c.paint(cover(rbox(c, x, y + 1, r + 3, 2, 1)), hexcolour("#1b1e27"))
    c.paint(cover(circle(c, x, y - r * 0.55, r * 0.28)), hexcolour("#ff3b30"))


def saw(c, x, y, r, teeth=14):
    angle = np.arctan2(c.y - y, c.x - x)
    tooth = (np.mod(angle * teeth / (2 * math.pi), 1.0)) * r * 0.22
    c.paint(cover(np.hypot(c.x - x, c.y - y) - (r - tooth)), hexcolour("#c9d1dc"))
    c.paint(cover(circle(c, x, y, r * 0.62)), hexcolour("#8d99ab"))
    c.paint(cover(circle(c, x, y, r * 0.18)), hexcolour("#3a404c"))


def level_picture(index):
    c = Canvas(256, 128)
    if index == 1:     # a new school
        sky(c, "#6fb7ff", "#cfe9ff")
        c.paint(cover(circle(c, 214, 30, 14)), hexcolour("#fff3b0"))
        hills(c, 96, "#7cc96b", 5, 90)
        c.paint(cover(rbox(c, 118, 72, 62, 30, 2)), hexcolour("#f2e2c4"))
        c.paint(cover(polygon(c, [(50, 44), (186, 44), (118, 22)])), hexcolour("#c2412d"))
        window_grid(c, 66, 54, 6, 2, 12, 12, 6, hexcolour("#6fb7ff"))
        c.paint(cover(rbox(c, 118, 92, 9, 10, 1)), hexcolour("#8a5a3c"))
        c.paint(cover(segment(c, 118, 22, 118, 4, 2)), hexcolour("#5b6474"))
        c.paint(cover(polygon(c, [(119, 4), (134, 8), (119, 12)])), hexcolour("#ff3b30"))
        c.paint(cover(rbox(c, 128, 116, 128, 12)), hexcolour("#5a5f6b"))
    elif index == 2:   # the welcome
        sky(c, "#ff9ecb", "#ffe3a8")
        hills(c, 100, "#8ad27a", 4, 70)
        c.paint(cover(np.maximum(ring(c, 128, 100, 62, 14), c.y - 100)), hexcolour("#ff5a4e"))
        c.paint(cover(np.maximum(ring(c, 128, 100, 62, 4), c.y - 100)), hexcolour("#ffc940"))
        for i, colour in enumerate(("#ffc940", "#2f8cff", "#39c07f", "#a56bff", "#ff8a1f")):
            x = 40 + i * 44
            c.paint(cover(circle(c, x, 30 + (i % 2) * 10, 11)), hexcolour(colour))
            c.paint(cover(segment(c, x, 41 + (i % 2) * 10, x + 3, 70, 1.2)), hexcolour("#ffffff"))
        for i in range(9):
            x0 = 4 + i * 28
            c.paint(cover(polygon(c, [(x0, 8), (x0 + 24, 8), (x0 + 12, 22)])),
                    hexcolour(("#ff3b30", "#ffc940", "#2f8cff")[i % 3]))
        c.paint(cover(rbox(c, 128, 118, 128, 10)), hexcolour("#5a5f6b"))
    elif index == 3:   # over the rooftops
        sky(c, "#3a2f6b", "#ff9f5a")
        c.paint(cover(circle(c, 200, 70, 20)), hexcolour("#ffd27a"))
        for x, w, h, colour in ((20, 40, 70, "#2c2452"), (70, 36, 90, "#241d45"), (118, 50, 60, "#2c2452"),
                                (178, 34, 84, "#241d45"), (222, 40, 66, "#2c2452")):
            c.paint(cover(rbox(c, x + w / 2, 128 - h / 2, w / 2, h / 2)), hexcolour(colour))
            window_grid(c, x + 6, 128 - h + 8, 3, 6, 6, 5, 5, hexcolour("#ffd27a", 0.75))
        c.paint(cover(polygon(c, [(100, 68), (118, 68), (118, 60)])), hexcolour("#ff8a1f"))
        c.paint(cover(segment(c, 108, 50, 168, 30, 3) + 1.5), hexcolour("#ffffff", 0.6))
    elif index == 4:   # the amusement park
        sky(c, "#7fd3ff", "#e8f7ff")
        hills(c, 104, "#79c66a", 4, 80)
        cx, cy, r = 92, 58, 40
        c.paint(cover(ring(c, cx, cy, r, 4)), hexcolour("#ff5a4e"))
        for i in range(12):
            a = i * math.pi / 6
            c.paint(cover(segment(c, cx, cy, cx + math.cos(a) * r, cy + math.sin(a) * r, 1.6)), hexcolour("#ffffff"))
            c.paint(cover(rbox(c, cx + math.cos(a) * r, cy + math.sin(a) * r + 5, 5, 4, 1.5)),
                    hexcolour(("#ffc940", "#2f8cff", "#39c07f")[i % 3]))
        c.paint(cover(union(segment(c, cx, cy, cx - 24, 110, 4), segment(c, cx, cy, cx + 24, 110, 4))), hexcolour("#5b6474"))
        c.paint(cover(polygon(c, [(170, 104), (236, 104), (203, 52)])), hexcolour("#ffc940"))
        c.paint(cover(polygon(c, [(186, 104), (220, 104), (203, 52)])), hexcolour("#ff5a4e"))
        c.paint(cover(rbox(c, 128, 118, 128, 10)), hexcolour("#5a5f6b"))
    elif index == 5:   # the new challenge
        sky(c, "#ff7a3d", "#ffd08a")
        hills(c, 100, "#c98b4b", 5, 50)
        c.paint(cover(polygon(c, [(30, 108), (110, 108), (110, 70)])), hexcolour("#ff8a1f"))
        c.paint(cover(polygon(c, [(150, 108), (230, 108), (150, 78)])), hexcolour("#ff8a1f"))
        mine(c, 130, 106, 8)
        c.paint(cover(polygon(c, [(118, 8), (96, 46), (112, 46), (100, 74), (132, 34), (116, 34), (128, 8)])),
                hexcolour("#fff27a"))
        c.paint(cover(rbox(c, 128, 118, 128, 10)), hexcolour("#4d4f57"))
    elif index == 6:   # fire from the ground
        sky(c, "#2a1b3d", "#a33a2a")
        c.paint(cover(rbox(c, 128, 112, 128, 16)), hexcolour("#3a2a22"))
        for x, y, r in ((30, 100, 8), (70, 108, 7), (110, 98, 8), (150, 110, 7), (196, 100, 8), (232, 108, 7)):
            mine(c, x, y, r)
        burst = []
        for i in range(16):
            rr = 34 if i % 2 == 0 else 16
            a = i * math.pi / 8
            burst.append((134 + rr * math.cos(a), 60 + rr * math.sin(a)))
        c.paint(cover(polygon(c, burst)), hexcolour("#ff8a1f"))
        c.paint(cover(circle(c, 134, 60, 14)), hexcolour("#fff2a8"))
    elif index == 7:   # the saws
        sky(c, "#4b5566", "#9aa6b8")
        c.paint(cover(rbox(c, 128, 116, 128, 12)), hexcolour("#6b4a2f"))
        saw(c, 64, 66, 36)
        saw(c, 168, 50, 28)
        saw(c, 222, 88, 22)
        c.paint(cover(rbox(c, 64, 104, 4, 8)), hexcolour("#3a404c"))
    else:              # the adventurer
        sky(c, "#5cc8ff", "#d8f4ff")
        c.paint(cover(polygon(c, [(20, 128), (110, 24), (200, 128)])), hexcolour("#7b8ba3"))
        c.paint(cover(polygon(c, [(86, 52), (110, 24), (134, 52), (122, 46), (110, 56), (98, 46)])), hexcolour("#ffffff"))
        c.paint(cover(polygon(c, [(140, 128), (210, 50), (256, 110), (256, 128)])), hexcolour("#5e6f88"))
        c.paint(cover(segment(c, 110, 24, 110, 4, 2)), hexcolour("#3a404c"))
        c.paint(cover(polygon(c, [(111, 4), (128, 9), (111, 14)])), hexcolour("#ffc940"))
        c.paint(cover(rbox(c, 40, 110, 16, 8, 4)), hexcolour("#2b2f38"))
        c.paint(cover(segment(c, 44, 108, 66, 96, 8)), hexcolour("#2b2f38"))
        c.paint(cover(rbox(c, 128, 122, 128, 6)), hexcolour("#5a5f6b"))
    write_png(f"Level{index}", c.rgba)


def locked_picture():
    c = Canvas(256, 128)
    sky(c, "#27345e", "#121a33")
    for x, y, r in ((30, 24, 1.6), (70, 14, 1.2), (210, 30, 1.8), (232, 96, 1.2), (24, 100, 1.4), (180, 110, 1.0)):
        c.paint(cover(circle(c, x, y, r)), hexcolour("#ffffff", 0.6))
    c.paint(cover(circle(c, 128, 64, 44)), hexcolour("#ffffff", 0.06))
    body = rbox(c, 128, 76, 26, 21, 5)
    shackle = np.where(c.y <= 62, np.abs(np.hypot(c.x - 128, np.minimum(c.y, 54) - 54) - 15) - 4.5, 99)
    keyhole = union(circle(c, 128, 72, 5), rbox(c, 128, 80, 2.5, 7))
    c.paint(cover(cut(union(body, shackle), keyhole)), hexcolour("#9fb0d6"))
    write_png("LevelLocked", c.rgba)


# ---------------------------------------------------------------- title art

def title_art():
    c = Canvas(900, 220)
    for i, (y, length) in enumerate(((70, 150), (104, 210), (138, 120), (172, 180))):
        c.paint(cover(segment(c, 30 + i * 12, y, 30 + i * 12 + length, y, 10)), hexcolour("#ffc940", 0.55))
    fill = c.vertical(hexcolour("#fff3a0"), hexcolour("#ff7a1a"), 40, 180)
    lettering(c, "CRASHLINE", 150, 470, 108, fill, hexcolour("#101a33"), 11,
              shadow=(8, 10, hexcolour("#000000", 0.45)), tracking=0.02, skew=0.22)
    write_png("Title", c.rgba)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in (("Clock", clock_icon), ("Trophy", trophy_icon), ("Play", play_icon), ("Back", back_icon),
                        ("ChevronUp", chevron_up_icon), ("ChevronDown", chevron_down_icon), ("Speed", speed_icon),
                        ("Brake", brake_icon), ("Restart", restart_icon), ("Home", home_icon), ("Close", close_icon),
                        ("Star", star_icon), ("Video", video_icon), ("Flag", flag_icon)):
        icon(name, 64, shape)
    soft_glow()
    vertical_fade()
    rounded_frame("CardOn", hexcolour("#22325f"), hexcolour("#ffc940"), glow=hexcolour("#ffc940", 0.8))
    rounded_frame("CardOff", hexcolour("#1a2748"), hexcolour("#3b4f85"))
    vehicle_pictures()
    for level in range(1, 9):
        level_picture(level)
    locked_picture()
    title_art()


if __name__ == "__main__":
    main()
