#!/usr/bin/env python3
"""Builds the game scene's eight levels from their course descriptions.

    python3 tools/make_levels.py            # writes the scene and the level templates
    python3 tools/make_levels.py --check    # parses and checks the courses, writes nothing
    python3 tools/make_levels.py --stats    # prints each level's length, points and hazards
    python3 tools/make_levels.py --check --courses DIR   # checks the course files in DIR instead

Reads tools/levels/level1.txt .. level8.txt (the format is in docs/levels.md) and writes
  Assets/GameMain/Scenes/Game.scene          the game scene: every level under one LevelController,
                                             the cameras and the objects the game finds by name
  Assets/GameMain/Levels/*.tmpl              checkpoints, hazards, ramps and props the scene includes
  Assets/GameMain/Animations/ResultMan.*     the result character's controller and clips

Coordinates: each level has its own region along world X. A course starts heading along -Z (the
way a spawned vehicle faces) at the level's origin; a heading turns it (degrees, positive to the
rider's right). Lateral offsets are metres to the rider's right. Heights are metres above the
level's ground plane, whose top is at y = 0.
"""

import argparse
import json
import math
import os
import random
import sys

from asset_out import output_root

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COURSES = os.path.join(ROOT, "tools", "levels")
LEVEL_COUNT = 8
LEVEL_SPACING = 1000.0          # metres between level origins along world X
ROAD_HEIGHT = 0.25              # height of a road at ground level
FIREWORKS_HEIGHT = 5.0          # metres above the road where the fireworks burst
FIREWORKS_BEYOND = 8.0          # metres along the course beyond the end point
MAX_GRADE = math.tan(math.radians(25))
MAX_GAP = 7.0
START_APRON = 10.0             # metres of road behind the start point
POINT_GATE_HALF_WIDTH = 6.5     # the checkpoint gates' posts stand this far from the centre
PLACED_KINDS = ("mine", "gear", "blade", "cannon", "crates", "seesaw", "log", "beam", "bridge")
SET_PIECE_KINDS = ("crates", "seesaw", "log", "beam", "bridge")
CRATE_SIZE = 1.0                # metres along each edge of a set piece's crate
CRATE_MASS = 12.0               # kilograms
START_ARCH_AHEAD = 14.0         # metres from the start point to the start arch, along the first straight
GATE_BANNER_HEIGHT = 6.0        # metres from a gate's foot to the underside of its banner
FALL_DEPTH = 2.5                # the land lies this far below the road's ground level: off the road is a fall
RAIL_HEIGHT = 0.8               # a barrier's top above the road beside it
RAIL_THICKNESS = 0.3
RAIL_JOINT = 0.8                # metres a barrier runs on past a turn's joint
SEESAW_PIVOT = 0.75             # metres from the road to a seesaw's pivot
SEESAW_MASS = 400.0
SEESAW_LIP_HEIGHT = 0.27        # the wedge up to a seesaw's resting end, level with its top
SEESAW_LIP_LENGTH = 1.6
LOG_RADIUS = 0.35
LOG_MASS = 60.0
LOG_WAKE = 28.0                 # metres before a log at which the rider sets it rolling
BRIDGE_SPEED = 5.0              # m/s: a rider slower than this across a falling bridge falls with it
BEAM_PIVOT = 6.3                # metres from the road up to a swinging beam's pivot
BEAM_ARM = 4.5                  # metres from the pivot to the middle of the weight
BEAM_SWING = 38.0               # degrees from the vertical the weight is let go from (the autopilot keeps clear of as much)
BEAM_MASS = 150.0
BEAM_POST_CLEARANCE = 2.5       # metres from the road's edge to a beam gantry's posts
BOUNDARY_MARGIN = 100.0
GROUND_MARGIN = 80.0

# ---------------------------------------------------------------------------------------------
# Themes: colours and the props that line the course.

THEMES = {
    "campus":    {"ground": "#7fbf5a", "road": "#c9c2b4", "props": ["tree", "tree", "school", "bench", "lamp", "pine", "billboard"]},
    "welcome":   {"ground": "#8ccf6a", "road": "#d8cdb8", "props": ["flag", "balloon", "tree", "arch", "billboard", "pine"]},
    "rooftops":  {"ground": "#6d7178", "road": "#8b8f99", "props": ["tower", "tower", "tower", "antenna", "billboard"], "buildings": ["#a8a39a", "#8f9aa6", "#b59a86", "#9c8fa8", "#a3ad9a"]},
    "amusement": {"ground": "#9bd07a", "road": "#e2c9a0", "props": ["tent", "balloon", "ferris", "carousel", "flag", "billboard"]},
    "mixed":     {"ground": "#a6b77a", "road": "#b7b1a6", "props": ["container", "cone", "tree", "tower", "silo", "billboard"]},
    "minefield": {"ground": "#8a5a3c", "road": "#6f6259", "props": ["rock", "rock", "barrel", "fire", "silo"]},
    "sawmill":   {"ground": "#5d6a55", "road": "#7d7f80", "props": ["crate", "log", "container", "lamp", "pine", "pine", "silo"]},
    "adventure": {"ground": "#c2a36b", "road": "#a0876a", "props": ["rock", "cactus", "tower", "flag", "silo"]},
}


class CourseError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Small geometry helpers. A course frame (heading h, degrees) maps "u metres ahead, s metres to
# the right" to world XZ: ahead is (-sin h, -cos h), right is (-cos h, sin h).

def ahead(h):
    r = math.radians(h)
    return (-math.sin(r), -math.cos(r))


def right(h):
    r = math.radians(h)
    return (-math.cos(r), math.sin(r))


def r3(v):
    return round(v, 3)


def vec(*values):
    return [r3(v) for v in values]


# ---------------------------------------------------------------------------------------------
# Courses.

class Stretch:
    """A straight part of the course: its start point, heading and height profile."""

    def __init__(self, x, z, heading):
        self.x, self.z, self.heading = x, z, heading
        self.pieces = [[]]          # polylines of (u, y); a gap starts a new one
        self.length = 0.0

    def point(self, u, s=0.0):
        a, r = ahead(self.heading), right(self.heading)
        return (self.x + a[0] * u + r[0] * s, self.z + a[1] * u + r[1] * s)

    def height(self, u):
        for piece in self.pieces:
            if piece and piece[0][0] - 1e-6 <= u <= piece[-1][0] + 1e-6:
                for (u0, y0), (u1, y1) in zip(piece, piece[1:]):
                    if u0 - 1e-6 <= u <= u1 + 1e-6:
                        t = 0.0 if u1 == u0 else (u - u0) / (u1 - u0)
                        return y0 + (y1 - y0) * t
                return piece[0][1]
        return None

    def grade(self, u):
        for piece in self.pieces:
            for (u0, y0), (u1, y1) in zip(piece, piece[1:]):
                if u0 <= u <= u1 and u1 > u0:
                    return (y1 - y0) / (u1 - u0)
        return 0.0


class Course:
    def __init__(self, number, path):
        self.number = number
        self.path = path
        self.title = ""
        self.theme = "campus"
        self.width = 9.0
        self.stretches = []
        self.points = []        # (kind, stretch index, u)
        self.hazards = []       # (kind, stretch index, u, s, line)
        self.ramps = []         # (stretch index, u, s, length, height, width)
        self.rails = False      # barriers along both edges of the road being added
        self.rail_spans = []    # (stretch index, u0, u1) of road with barriers
        self.bridges = 0
        self.route = []         # world XZ + y of the centre line at every joint and point
        self.gaps = 0
        self.length = 0.0
        self.y = ROAD_HEIGHT
        self.base_y = None      # road height before a kicker, while its lip waits for the gap
        self.seed = 1000 + number


def parse_course(number, folder=COURSES):
    path = os.path.join(folder, "level%d.txt" % number)
    if not os.path.exists(path):
        raise CourseError("%s: file not found" % path)
    course = Course(number, path)
    course.stretches.append(Stretch(0.0, 0.0, 0.0))
    course.route.append((0.0, course.y, 0.0))
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    for line_number, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        where = "%s:%d" % (os.path.relpath(path, ROOT), line_number)
        words = text.split()
        try:
            run_command(course, words, where)
        except CourseError:
            raise
        except (ValueError, IndexError) as e:
            raise CourseError("%s: %r: %s" % (where, text, e))
    finish_course(course)
    return course


def numbers(words, count, where, optional=0):
    values = words[1:]
    if not (count <= len(values) <= count + optional):
        raise CourseError("%s: %s takes %d%s numbers, got %d" % (
            where, words[0], count, " to %d" % (count + optional) if optional else "", len(values)))
    try:
        return [float(v) for v in values]
    except ValueError:
        raise CourseError("%s: %s: not a number in %s" % (where, words[0], " ".join(values)))


def current(course):
    return course.stretches[-1]


def extend(course, length, profile, where):
    """Adds `length` metres of road whose height follows profile(t) - y0 for t in 0..1."""
    if course.base_y is not None:
        raise CourseError("%s: a kicker must be followed by a gap" % where)
    if length <= 0:
        raise CourseError("%s: length must be positive" % where)
    stretch = current(course)
    piece = stretch.pieces[-1]
    if not piece:
        piece.append((stretch.length, course.y))
    steps = max(1, int(math.ceil(length / 2.0))) if profile else 1
    y0 = course.y
    for i in range(1, steps + 1):
        t = i / steps
        y = y0 + (profile(t) if profile else 0.0)
        piece.append((stretch.length + length * t, y))
    if course.rails:
        add_rail_span(course, stretch.length, stretch.length + length)
    stretch.length += length
    course.length += length
    course.y = piece[-1][1]
    for (u0, y0_), (u1, y1) in zip(piece, piece[1:]):
        if u1 > u0 and abs(y1 - y0_) / (u1 - u0) > MAX_GRADE + 1e-6 and course.base_y is None:
            raise CourseError("%s: too steep (%.0f%% grade, at most %.0f%%)" % (
                where, 100 * abs(y1 - y0_) / (u1 - u0), 100 * MAX_GRADE))
    if course.y < 0.1:
        raise CourseError("%s: the road goes below the ground" % where)


def add_rail_span(course, u0, u1):
    index = len(course.stretches) - 1
    if course.rail_spans and course.rail_spans[-1][0] == index and abs(course.rail_spans[-1][2] - u0) < 1e-6:
        course.rail_spans[-1] = (index, course.rail_spans[-1][1], u1)
    else:
        course.rail_spans.append((index, u0, u1))


def is_flat_here(course):
    piece = current(course).pieces[-1]
    return len(piece) < 2 or abs(piece[-1][1] - piece[-2][1]) < 1e-6


def add_route_point(course):
    stretch = current(course)
    x, z = stretch.point(stretch.length)
    course.route.append((x, course.y, z))


def run_command(course, words, where):
    command = words[0]
    stretch = current(course)
    if command == "title":
        course.title = " ".join(words[1:])
    elif command == "theme":
        if len(words) != 2 or words[1] not in THEMES:
            raise CourseError("%s: theme must be one of %s" % (where, ", ".join(sorted(THEMES))))
        course.theme = words[1]
    elif command == "width":
        (w,) = numbers(words, 1, where)
        if not 5 <= w <= 2 * POINT_GATE_HALF_WIDTH - 1:
            raise CourseError("%s: width must be 5 to %g" % (where, 2 * POINT_GATE_HALF_WIDTH - 1))
        if course.length > 0:
            raise CourseError("%s: width is set before the course starts" % where)
        course.width = w
    elif command == "flat":
        (length,) = numbers(words, 1, where)
        extend(course, length, None, where)
    elif command == "slope":
        length, dh = numbers(words, 2, where)
        extend(course, length, lambda t: dh * (1 - math.cos(math.pi * t)) / 2, where)
    elif command == "hump":
        length, h = numbers(words, 2, where)
        extend(course, length, lambda t: h * (1 - math.cos(2 * math.pi * t)) / 2, where)
    elif command == "kicker":
        length, h = numbers(words, 2, where)
        base = course.y
        extend(course, length, lambda t: h * t * t, where)
        course.base_y = base
    elif command == "gap":
        length, dh = numbers(words, 2, where)
        if course.base_y is None:
            raise CourseError("%s: a gap needs a kicker before it" % where)
        if not 1 <= length <= MAX_GAP:
            raise CourseError("%s: a gap is 1 to %g metres" % (where, MAX_GAP))
        landing = course.base_y + dh
        if landing > course.y:
            raise CourseError("%s: the landing is above the kicker's lip" % where)
        if landing < 0.1:
            raise CourseError("%s: the landing is below the ground" % where)
        stretch.length += length
        course.length += length
        stretch.pieces.append([(stretch.length, landing)])
        course.y = landing
        course.base_y = None
        course.gaps += 1
    elif command == "bridge":
        (length,) = numbers(words, 1, where)
        if course.base_y is not None or not is_flat_here(course) or stretch.height(stretch.length) is None:
            raise CourseError("%s: a bridge starts on flat road" % where)
        if not 2 <= length <= 12:
            raise CourseError("%s: a bridge is 2 to 12 metres" % where)
        # Just inside the bridge's own stretch, which may start right here after a turn.
        course.hazards.append(["bridge", course.length + 1e-3, length, where])
        stretch.length += length
        course.length += length
        stretch.pieces.append([(stretch.length, course.y)])
        course.bridges += 1
    elif command == "rails":
        if len(words) != 2 or words[1] not in ("on", "off"):
            raise CourseError("%s: rails on|off" % where)
        course.rails = words[1] == "on"
    elif command == "seesaw":
        du, length = (numbers(words, 1, where, 1) + [9.0])[:2]
        if not 5 <= length <= 14:
            raise CourseError("%s: a seesaw is 5 to 14 metres long" % where)
        course.hazards.append(["seesaw", course.length + du, length, where])
    elif command == "log":
        (du,) = numbers(words, 1, where)
        course.hazards.append([command, course.length + du, 0.0, where])
    elif command == "beam":
        s, du = numbers(words, 2, where)
        reach = BEAM_ARM * math.sin(math.radians(BEAM_SWING)) + 0.7
        if abs(s) + reach > course.width / 2 + 0.3:
            raise CourseError("%s: the beam's weight would swing into the barriers (at most %.1f from the centre)" % (
                where, course.width / 2 + 0.3 - reach))
        course.hazards.append([command, course.length + du, s, where])
    elif command in ("turn", "curve"):
        if course.base_y is not None:
            raise CourseError("%s: a kicker must be followed by a gap" % where)
        if not is_flat_here(course):
            raise CourseError("%s: turns are made on flat road" % where)
        if command == "turn":
            (angle,) = numbers(words, 1, where)
            turns = [(angle, 0.0)]
        else:
            angle, length = numbers(words, 2, where)
            steps = max(1, int(math.ceil(abs(angle) / 10.0)))
            turns = [(angle / steps, length / steps)] * steps
        for step_angle, step_length in turns:
            add_route_point(course)
            x, z = stretch.point(stretch.length)
            stretch = Stretch(x, z, stretch.heading + step_angle)
            course.stretches.append(stretch)
            if step_length:
                extend(course, step_length, None, where)
    elif command in ("check", "end"):
        if len(words) != 1:
            raise CourseError("%s: %s takes nothing" % (where, command))
        if course.base_y is not None or stretch.height(stretch.length) is None:
            raise CourseError("%s: a point stands on the road" % where)
        if abs(math.remainder(stretch.heading, 360)) > 1e-6:
            raise CourseError("%s: points stand where the course heads along -Z (revived vehicles face that way)" % where)
        if not is_flat_here(course):
            raise CourseError("%s: a point stands on flat road" % where)
        if course.points and course.points[-1][0] == "End":
            raise CourseError("%s: nothing comes after the end point" % where)
        add_route_point(course)
        course.points.append(("Check" if command == "check" else "End", len(course.stretches) - 1, stretch.length))
    elif command == "mine":
        s, du = (numbers(words, 1, where, 1) + [0.0])[:2]
        course.hazards.append(["mine", course.length + du, s, where])
    elif command == "minerow":
        values = numbers(words, 2, where, 20)
        for s in values[1:]:
            course.hazards.append(["mine", course.length + values[0], s, where])
    elif command == "minefield":
        length, rows = numbers(words, 2, where)
        add_minefield(course, length, int(rows), where)
    elif command in ("gear", "blade", "crates"):
        s, du = (numbers(words, 1, where, 1) + [0.0])[:2]
        course.hazards.append([command, course.length + du, s, where])
    elif command == "cannon":
        if len(words) not in (2, 3) or words[1] not in ("left", "right"):
            raise CourseError("%s: cannon left|right [ahead]" % where)
        du = float(words[2]) if len(words) == 3 else 0.0
        side = -1 if words[1] == "left" else 1
        course.hazards.append(["cannon", course.length + du, side, where])
    elif command == "ramp":
        s, du, length, h, w = numbers(words, 5, where)
        course.ramps.append([course.length + du, s, length, h, w, where])
    else:
        raise CourseError("%s: unknown command %r" % (where, command))


def add_minefield(course, length, rows, where):
    """Rows of mines across the road over the next `length` metres, each row with one free lane
    that wanders from side to side, so a careful rider always has a way through."""
    # Set pieces do not count, so adding one leaves the minefields as they were.
    rng = random.Random(course.seed * 7 + sum(1 for h in course.hazards if h[0] not in SET_PIECE_KINDS))
    half = course.width / 2 - 0.6
    lane = rng.uniform(-half + 1.5, half - 1.5)
    for row in range(rows):
        d = course.length + length * (row + 0.5) / rows
        lane = max(-half + 1.5, min(half - 1.5, lane + rng.uniform(-2.2, 2.2)))
        s = -half
        while s <= half:
            if abs(s - lane) > 1.4:
                course.hazards.append(["mine", d + rng.uniform(-0.6, 0.6), s, where])
            s += 1.6


def place(course, entry):
    """The (kind,) stretch index and position along it of an entry given by its distance along
    the course: [kind, distance, ...] or [distance, ...]."""
    has_kind = entry[0] in PLACED_KINDS
    distance, line = entry[1 if has_kind else 0], entry[-1]
    start = 0.0
    for index, stretch in enumerate(course.stretches):
        if start - 1e-6 <= distance <= start + stretch.length + 1e-6 and stretch.length > 0:
            placed = [index, min(max(distance - start, 0.0), stretch.length)]
            return ([entry[0]] if has_kind else []) + placed
        start += stretch.length
    raise CourseError("%s: %.1f m along the course is past its end" % (line, distance))


def check_set_piece_ground(kind, stretch, u, s, line):
    """A seesaw stands on flat road over its length, a log on road, a beam's posts beside flat road."""
    if kind == "seesaw":
        for v in (u - s / 2, u, u + s / 2):
            if stretch.height(v) is None or abs(stretch.grade(v)) > 1e-6:
                raise CourseError("%s: a seesaw stands on flat road along its whole length" % line)
    elif kind == "beam" and (stretch.height(u) is None or abs(stretch.grade(u)) > 1e-6):
        raise CourseError("%s: a swinging beam hangs over flat road" % line)


def finish_course(course):
    where = os.path.relpath(course.path, ROOT)
    if course.base_y is not None:
        raise CourseError("%s: the course ends on a kicker" % where)
    kinds = [p[0] for p in course.points]
    if not kinds or kinds[-1] != "End":
        raise CourseError("%s: the course needs an end point" % where)
    if kinds.count("Check") < 3:
        raise CourseError("%s: the course needs at least three check points before the end" % where)
    end_stretch, end_u = course.points[-1][1], course.points[-1][2]
    runout = sum(s.length for s in course.stretches[end_stretch:]) - end_u
    if runout < 10:
        raise CourseError("%s: leave at least 10 m of road after the end point" % where)
    if not 300 <= course.length <= 700:
        raise CourseError("%s: a course is 300 to 700 m long (this one is %.0f m)" % (where, course.length))
    first_index, first_u = course.points[0][1], course.points[0][2]
    if sum(s.length for s in course.stretches[:first_index]) + first_u < 15:
        raise CourseError("%s: leave 15 m between the start and the first check point" % where)
    add_route_point(course)
    for entry in course.hazards + course.ramps:
        entry[:1 + (entry[0] in PLACED_KINDS)] = place(course, entry)
    course.hazards = [tuple(h) for h in course.hazards]
    course.ramps = [tuple(r) for r in course.ramps]
    for kind, index, u, s, line in course.hazards:
        stretch = course.stretches[index]
        check_set_piece_ground(kind, stretch, u, s, line)
        if kind in ("cannon", "bridge"):
            continue
        if stretch.height(u) is None:
            raise CourseError("%s: the %s is over a gap" % (line, kind))
        if kind in ("mine", "gear", "blade", "crates") and abs(s) > course.width / 2:
            raise CourseError("%s: the %s is off the road (%.1f m from the centre)" % (line, kind, s))
        for pkind, pindex, pu in course.points:
            if pindex == index and abs(pu - u) < 4 and kind != "cannon":
                raise CourseError("%s: the %s is within 4 m of a %s point, where vehicles revive" % (line, kind, pkind))
    for index, u, s, length, h, w, line in course.ramps:
        stretch = course.stretches[index]
        for v in (u - length / 2, u + length / 2):
            height = stretch.height(v)
            if height is None or abs(stretch.grade(v)) > 1e-6:
                raise CourseError("%s: a ramp stands on flat road" % line)


# ---------------------------------------------------------------------------------------------
# Scene objects, as the scene file writes them.

def obj(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    node = {}
    if position is not None:
        node["position"] = vec(*position)
    if rotation is not None:
        node["rotation"] = vec(*rotation)
    if scale is not None:
        node["scale"] = vec(*scale)
    if node:
        o["node"] = node
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def include(template, name, position=None, rotation=None, scale=None, active=None):
    o = {"template": "Levels/%s.tmpl" % template, "name": name}
    if active is not None:
        o["active"] = active
    node = {}
    if position is not None:
        node["position"] = vec(*position)
    if rotation is not None:
        node["rotation"] = vec(*rotation)
    if scale is not None:
        node["scale"] = vec(*scale)
    if node:
        o["node"] = node
    return o


def mesh(shape, color, specular=0.2, **fields):
    c = {"type": "ProceduralMesh", "shape": shape}
    for key, value in fields.items():
        c[key] = vec(*value) if isinstance(value, (list, tuple)) and value and not isinstance(value[0], (list, tuple)) else value
    return [c, {"type": "MeshRenderer", "color": color, "specular": specular}]


def box(name, position, size, color, rotation=None, collider=False, tag=None, specular=0.2, active=None):
    components = mesh("Box", color, specular, size=size)
    if collider:
        components.append({"type": "BoxCollider"})
    return obj(name, position, rotation, components=components, tag=tag, active=active)


def cylinder(name, position, radius, height, color, rotation=None, segments=20, specular=0.2):
    return obj(name, position, rotation, components=mesh("Cylinder", color, specular, radius=r3(radius),
                                                          height=r3(height), segments=segments))


def sphere(name, position, radius, color, segments=16, specular=0.2):
    return obj(name, position, components=mesh("Sphere", color, specular, radius=r3(radius), segments=segments))


def blocks_camera(o, size, center=(0, 0, 0)):
    """Marks scenery that has no collider as something the follow camera must not look through."""
    o.setdefault("components", []).append({"type": "FollowCameraObstacle", "center": vec(*center), "size": vec(*size)})
    return o


# ---------------------------------------------------------------------------------------------
# Templates.

def gear_outline(teeth, tip, root, hole=0.0):
    points = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for frac, radius in ((0.0, root), (0.15, tip), (0.5, tip), (0.65, root)):
            a = a0 + step * frac
            points.append([r3(radius * math.cos(a)), r3(radius * math.sin(a)), 0])
    return points


def saw_outline(teeth, tip, root):
    points = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        points.append([r3(root * math.cos(a0)), r3(root * math.sin(a0)), 0])
        points.append([r3(tip * math.cos(a0 + step * 0.8)), r3(tip * math.sin(a0 + step * 0.8)), 0])
    return points


GEAR_RADIUS = 2.0
GEAR_HUB_HEIGHT = 1.2       # gear centre above the road
BLADE_RADIUS = 1.3
BLADE_HUB_HEIGHT = 0.2


def point_template(kind, banner, stripe):
    # The banner hangs higher than the follow camera rides, so the picture passes under a gate
    # instead of being pulled in to the rider each time a gate goes by.
    top = GATE_BANNER_HEIGHT
    children = [
        blocks_camera(cylinder("Post L", (-POINT_GATE_HALF_WIDTH, top / 2, 0), 0.18, top, "#f2f2f2", segments=12), (0.6, top, 0.6)),
        blocks_camera(cylinder("Post R", (POINT_GATE_HALF_WIDTH, top / 2, 0), 0.18, top, "#f2f2f2", segments=12), (0.6, top, 0.6)),
        blocks_camera(box("Banner", (0, top + 0.2, 0), (2 * POINT_GATE_HALF_WIDTH + 0.4, 0.8, 0.15), banner, specular=0.4),
                      (2 * POINT_GATE_HALF_WIDTH + 0.6, 1.0, 0.6)),
    ]
    if kind == "End":
        for i in range(10):
            x = -POINT_GATE_HALF_WIDTH + (i + 0.5) * (2 * POINT_GATE_HALF_WIDTH / 10)
            children.append(box("Square %d" % i, (x, top + 0.2 + (0.2 if i % 2 else -0.2), 0.09),
                                (2 * POINT_GATE_HALF_WIDTH / 10, 0.4, 0.02), "#111111"))
    else:
        children.append(box("Stripe", (0, top + 0.2, 0.09), (2 * POINT_GATE_HALF_WIDTH, 0.2, 0.02), stripe))
    return obj(kind + "Point", components=[
        {"type": "CheckPoint", "pointType": kind},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 2, 0], "size": [2 * POINT_GATE_HALF_WIDTH, 4, 1.5]},
    ], children=children)


def templates():
    t = {}
    t["StartPoint"] = point_template("Start", "#3fae4f", "#ffffff")
    t["CheckPoint"] = point_template("Check", "#f4c430", "#2a6ad8")
    t["EndPoint"] = point_template("End", "#ffffff", "#111111")
    # The mine's node stands its local Z axis up, so the level's capsule trigger (along local Z)
    # reaches from the road to 0.6 m above it, where vehicle bodies pass.
    t["Mine"] = obj("dilei", rotation=(-90, 0, 0), children=[
        obj("Shell", (0, 0, -0.22), (90, 0, 0), components=mesh("Cylinder", "#3b3f2a", 0.3, radius=0.32, height=0.14, segments=16)),
        obj("Plate", (0, 0, -0.14), (90, 0, 0), components=mesh("Cylinder", "#8a8f6a", 0.5, radius=0.15, height=0.05, segments=12)),
        obj("dileiACT Lamp", (0, 0, -0.08), active=False,
            components=mesh("Sphere", "#ff2a1a", 0.9, radius=0.07, segments=10)),
    ])
    t["Gear"] = obj("Gear", children=[
        obj("chilun", (0, GEAR_HUB_HEIGHT, 0), children=[
            obj("Teeth", components=mesh("Extrusion", "#9aa4ad", 0.7, size=[1, 1, 0.5],
                                         outline=gear_outline(12, GEAR_RADIUS, GEAR_RADIUS - 0.35))),
            obj("Hub", rotation=(90, 0, 0), components=mesh("Cylinder", "#c0392b", 0.5, radius=0.55, height=0.7, segments=16)),
        ]),
        obj("Cut", (0, (GEAR_HUB_HEIGHT + GEAR_RADIUS) / 2, 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2 * GEAR_RADIUS + 0.2, GEAR_HUB_HEIGHT + GEAR_RADIUS, 0.7]},
            {"type": "GearSlicer"}]),
        box("Pit", (0, 0.02, 0), (2 * GEAR_RADIUS + 0.6, 0.04, 1.0), "#222222"),
    ])
    t["Blade"] = obj("Blade", children=[
        obj("chilun saw", (0, BLADE_HUB_HEIGHT, 0), (0, 90, 0), children=[
            obj("Disc", components=mesh("Extrusion", "#d7dde2", 0.9, size=[1, 1, 0.06],
                                        outline=saw_outline(24, BLADE_RADIUS, BLADE_RADIUS - 0.14))),
            obj("Hub", rotation=(90, 0, 0), components=mesh("Cylinder", "#444a50", 0.5, radius=0.2, height=0.16, segments=12)),
        ]),
        obj("Cut", (0, (BLADE_HUB_HEIGHT + BLADE_RADIUS) / 2, 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [0.35, BLADE_HUB_HEIGHT + BLADE_RADIUS, 2 * BLADE_RADIUS]},
            {"type": "GearSlicer"}]),
        box("Slot", (0, 0.02, 0), (0.3, 0.04, 2 * BLADE_RADIUS + 0.4), "#1c1c1c"),
    ])
    # The cannon faces its local +Z, where the road passes 12 m away; its trigger covers 30 m of it,
    # long enough to shoot whoever stops there, short enough that a rider keeping going passes.
    t["Cannon"] = obj("Cannon", components=[
        {"type": "Cannon", "Bullet": "Levels/Bullet.tmpl", "PaoTong": "PaoTong", "Fire": "PaoTong/Fire", "Speed": 100},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3, 12], "size": [30, 8, 22]},
    ], children=[
        obj("Base", (0, 0.6, 0), components=mesh("Cylinder", "#5b4a3a", 0.2, radius=1.1, height=1.2, segments=16)),
        obj("PaoTong", (0, 1.6, 0), children=[
            obj("Barrel", (0, 0, 0.8), (90, 0, 0), components=mesh("Cylinder", "#2e3236", 0.6, radius=0.32, height=2.2, segments=16)),
            obj("Breech", components=mesh("Sphere", "#2e3236", 0.6, radius=0.55, segments=16)),
            obj("Fire", (0, 0, 2.0)),
        ]),
    ])
    # The blast of a mine or a cannon ball: a burst of fire and smoke that plays when it is shown.
    t["Explosion"] = obj("Explosion", components=[{"type": "ParticleEmitter", "preset": "Explosion"}])
    # The ball flies at 100 m/s, two metres a step: swept, so it never passes through a wall or the
    # ground; its blast volume catches the vehicle at the saddle, where the cannon aims.
    t["Bullet"] = obj("Bullet", components=[
        {"type": "RigidBody", "mass": 5, "continuousCollision": True},
        {"type": "SphereCollider", "radius": 0.3},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.55},
        {"type": "Bullet", "power": 1000000, "radius": 5, "Explosion": "Explosion"},
    ] + mesh("Sphere", "#1d1d1d", 0.7, radius=0.3, segments=14), children=[
        include("Explosion", "Explosion", active=False),
    ])
    # A set piece to crash through: loose crates stacked across the road, light enough that a
    # vehicle scatters them rather than stopping dead.
    t["CratePile"] = obj("CratePile", children=[
        box("Crate %d" % (i + 1), (x, CRATE_SIZE * (row + 0.5), 0), (CRATE_SIZE,) * 3, "#b07a45", collider=True)
        for i, (row, x) in enumerate([(0, -1.6), (0, 0), (0, 1.6), (1, -0.8), (1, 0.8), (2, 0)])])
    for crate in t["CratePile"]["children"]:
        crate["components"].append({"type": "RigidBody", "mass": CRATE_MASS})
    t["CratePile"]["components"] = [{"type": "SetPiece"}]
    # A stunt ramp: a unit wedge, sized by the including node's scale, rising towards -Z.
    t["Ramp"] = obj("Ramp", children=[
        obj("Surface", rotation=(0, 180, 0), tag="Ground",
            components=mesh("Wedge", "#e0903a", 0.3, size=[1, 1, 1]) + [{"type": "MeshCollider"}]),
    ])
    t.update(prop_templates())
    return t


def prop_templates():
    """Unit-sized decoration, scaled where it is placed."""
    p = {}
    p["Tree"] = obj("Tree", children=[
        blocks_camera(cylinder("Trunk", (0, 1.2, 0), 0.22, 2.4, "#7a5230", segments=10), (0.6, 2.4, 0.6)),
        blocks_camera(sphere("Crown", (0, 3.2, 0), 1.5, "#3f8f3a", segments=12), (2.6, 2.6, 2.6)),
    ])
    p["School"] = obj("School", children=[
        box("Hall", (0, 4, 0), (16, 8, 10), "#e8d6b0", collider=True),
        box("Roof", (0, 8.3, 0), (16.6, 0.6, 10.6), "#b4513a"),
        box("Door", (0, 1.4, -5.05), (2.4, 2.8, 0.1), "#6b4a2e"),
    ] + [box("Window %d" % i, (-6 + 3 * i, 5.2, -5.05), (1.6, 1.4, 0.1), "#8fc6e8", specular=0.8) for i in range(5)])
    p["Bench"] = obj("Bench", children=[box("Seat", (0, 0.45, 0), (2, 0.1, 0.5), "#8b5a2b"),
                                        box("Legs", (0, 0.2, 0), (1.8, 0.4, 0.3), "#444444")])
    p["Lamp"] = obj("Lamp", children=[blocks_camera(cylinder("Pole", (0, 2.5, 0), 0.08, 5, "#333333", segments=8), (0.4, 5.6, 0.4)),
                                      sphere("Light", (0, 5.1, 0), 0.3, "#fff3b0", segments=10, specular=0.9)])
    p["Flag"] = obj("Flag", children=[blocks_camera(cylinder("Pole", (0, 3, 0), 0.06, 6, "#dddddd", segments=8), (0.3, 6, 0.3)),
                                      blocks_camera(box("Cloth", (0.6, 5.4, 0), (1.2, 0.8, 0.04), "#e63946"), (1.3, 0.9, 0.3))])
    p["Balloon"] = obj("Balloon", children=[blocks_camera(sphere("Ball", (0, 4, 0), 0.6, "#ff4f81", segments=12, specular=0.7), (1.2, 1.2, 1.2)),
                                            cylinder("String", (0, 1.7, 0), 0.02, 3.4, "#eeeeee", segments=6)])
    p["Arch"] = obj("Arch", children=[blocks_camera(box("Left", (-2, 2, 0), (0.5, 4, 0.5), "#f77f00"), (0.7, 4, 0.7)),
                                      blocks_camera(box("Right", (2, 2, 0), (0.5, 4, 0.5), "#f77f00"), (0.7, 4, 0.7)),
                                      blocks_camera(box("Top", (0, 4.2, 0), (4.6, 0.5, 0.6), "#fcbf49"), (4.8, 0.7, 0.8))])
    p["Tower"] = obj("Tower", children=[box("Block", (0, 0.5, 0), (1, 1, 1), "#9aa3ad", collider=True)])
    p["Antenna"] = obj("Antenna", children=[blocks_camera(cylinder("Mast", (0, 4, 0), 0.1, 8, "#c0c0c0", segments=8), (0.4, 8, 0.4)),
                                            sphere("Tip", (0, 8.1, 0), 0.2, "#ff3030", segments=8)])
    p["Tent"] = obj("Tent", children=[blocks_camera(cylinder("Wall", (0, 1.5, 0), 3, 3, "#f1faee", segments=16), (6.2, 5.2, 6.2), (0, 1.1, 0)),
                                      obj("Top", (0, 4, 0), components=mesh("Cylinder", "#e63946", 0.3, radius=3.3, height=2, segments=8))])
    p["Ferris"] = obj("Ferris", children=[
        blocks_camera(box("Leg L", (-1.5, 6, 0), (0.5, 12, 0.5), "#6c757d"), (0.7, 12, 0.7)),
        blocks_camera(box("Leg R", (1.5, 6, 0), (0.5, 12, 0.5), "#6c757d"), (0.7, 12, 0.7)),
        obj("Wheel", (0, 12, 0.6), children=[
            obj("Rim", components=mesh("Extrusion", "#ffb703", 0.5, size=[1, 1, 0.3], outline=gear_outline(16, 9, 8.6))),
        ] + [sphere("Cabin %d" % i, (9 * math.cos(i * math.pi / 4), 9 * math.sin(i * math.pi / 4), 0.4), 0.9,
                    ["#e63946", "#219ebc", "#8ac926", "#ffb703"][i % 4], segments=10) for i in range(8)]),
    ])
    p["Carousel"] = obj("Carousel", children=[blocks_camera(cylinder("Floor", (0, 0.3, 0), 4, 0.6, "#f1c0e8", segments=20), (8.2, 5.6, 8.2), (0, 2.4, 0)),
                                              cylinder("Pole", (0, 2.5, 0), 0.3, 4, "#ffd166", segments=10),
                                              obj("Roof", (0, 4.8, 0), components=mesh("Cylinder", "#8338ec", 0.3, radius=4.4, height=1, segments=12))])
    p["Container"] = obj("Container", children=[box("Box", (0, 1.3, 0), (6, 2.6, 2.4), "#c1121f", collider=True)])
    p["Cone"] = obj("Cone", children=[obj("Body", (0, 0.4, 0), components=mesh("Cylinder", "#ff7b00", 0.3, radius=0.25, height=0.8, segments=8))])
    p["Rock"] = obj("Rock", children=[obj("Stone", (0, 0.6, 0), (0, 0, 12), (1.6, 1.0, 1.3),
                                          components=mesh("Sphere", "#6b5b53", 0.1, radius=1, segments=8))])
    p["Barrel"] = obj("Barrel", children=[cylinder("Drum", (0, 0.6, 0), 0.45, 1.2, "#b5651d", segments=12)])
    p["Fire"] = obj("Fire", children=[sphere("Flame", (0, 0.8, 0), 0.8, "#ff5400cc", segments=10),
                                      sphere("Glow", (0, 0.6, 0), 0.45, "#ffd000", segments=10)])
    p["Crate"] = obj("Crate", children=[box("Box", (0, 0.6, 0), (1.2, 1.2, 1.2), "#a47148", collider=True)])
    p["Log"] = obj("Log", children=[obj("Wood", (0, 0.45, 0), (0, 0, 90), components=mesh("Cylinder", "#6f4518", 0.1, radius=0.45, height=5, segments=10))])
    p["Cactus"] = obj("Cactus", children=[blocks_camera(cylinder("Stem", (0, 1.5, 0), 0.35, 3, "#4f772d", segments=10), (1.6, 3, 0.8), (0.3, 0, 0)),
                                          cylinder("Arm", (0.6, 1.9, 0), 0.22, 1.2, "#4f772d", segments=8)])
    p["Pine"] = obj("Pine", children=[
        blocks_camera(cylinder("Trunk", (0, 1.0, 0), 0.2, 2.0, "#6b4423", segments=8), (0.5, 2.0, 0.5)),
        # Tiers narrowing upwards, a fir's outline from cylinders.
        blocks_camera(obj("Crown", (0, 4.2, 0)), (3.6, 4.8, 3.6)),
    ] + [obj("Tier %d" % (i + 1), (0, 2.6 + 1.3 * i, 0), components=mesh(
        "Cylinder", "#2d6a4f" if i % 2 == 0 else "#40916c", 0.1, radius=r3(1.8 - 0.45 * i), height=1.4, segments=10))
        for i in range(4)])
    p["Billboard"] = obj("Billboard", children=[
        blocks_camera(cylinder("Post L", (-2.4, 3, 0), 0.15, 6, "#555555", segments=8), (0.4, 6, 0.4)),
        blocks_camera(cylinder("Post R", (2.4, 3, 0), 0.15, 6, "#555555", segments=8), (0.4, 6, 0.4)),
        blocks_camera(box("Board", (0, 6.4, 0), (6.4, 3.0, 0.2), "#fdfcdc", specular=0.3), (6.6, 3.2, 0.5)),
        box("Stripe", (0, 6.0, -0.11), (6.4, 0.7, 0.02), "#f07167"),
        box("Band", (0, 7.2, -0.11), (4.0, 0.4, 0.02), "#0081a7"),
    ])
    p["Silo"] = obj("Silo", children=[
        cylinder("Drum", (0, 6, 0), 2.6, 12, "#c9ada7", segments=16),
        sphere("Dome", (0, 12, 0), 2.6, "#9a8c98", segments=14),
        box("Ladder", (0, 6, -2.65), (0.5, 12, 0.1), "#4a4e69"),
    ])
    return {"Props/" + name: value for name, value in p.items()}


# ---------------------------------------------------------------------------------------------
# Levels.

class LevelBuilder:
    def __init__(self, course):
        self.c = course
        self.theme = THEMES[course.theme]
        self.rng = random.Random(course.seed)
        self.counts = {kind: 0 for kind in PLACED_KINDS}

    def world(self, stretch, u, s=0.0):
        return stretch.point(u, s)

    def road_color(self, stretch_index, height, piece_index=0):
        """Roofs take the building colours of a rooftop course; other road the theme's road colour."""
        buildings = self.theme.get("buildings")
        if buildings and height > 3:
            return buildings[(stretch_index * 3 + piece_index) % len(buildings)]
        return self.theme["road"]

    def road(self):
        pieces, pads = [], []
        start = self.c.stretches[0]
        # An apron behind the start point, so a vehicle placed there stands on the road.
        pads.append(box("Apron", (start.x, (ROAD_HEIGHT - FALL_DEPTH) / 2, start.z + START_APRON / 2),
                        (self.c.width, ROAD_HEIGHT + FALL_DEPTH, START_APRON), self.theme["road"], collider=True, tag="Ground",
                        specular=0.15))
        for si, stretch in enumerate(self.c.stretches):
            for pi, piece in enumerate(stretch.pieces):
                if len(piece) < 2:
                    continue
                u0 = piece[0][0]
                outline = [[r3(u - u0), r3(y), 0] for u, y in piece]
                outline += [[r3(piece[-1][0] - u0), -FALL_DEPTH, 0], [0, -FALL_DEPTH, 0]]
                x, z = stretch.point(u0)
                color = self.road_color(si, piece[0][1], pi)
                pieces.append(obj("Road %d.%d" % (si + 1, pi + 1), (x, 0, z), (0, stretch.heading + 90, 0), tag="Ground",
                                  components=mesh("Extrusion", color, 0.15, size=[1, 1, self.c.width], outline=outline)
                                  + [{"type": "MeshCollider"}]))
            if si > 0:
                y = stretch.height(0)
                # The joint's top is level with the roads it joins and coloured like them, so
                                # where they overlap nothing shows.
                pads.append(obj("Joint %d" % si, (stretch.x, (y - FALL_DEPTH) / 2, stretch.z), tag="Ground",
                                components=mesh("Cylinder", self.road_color(si, y), 0.15, radius=r3(self.c.width / 2),
                                                height=r3(y + FALL_DEPTH), segments=24) + [{"type": "MeshCollider"}]))
        return obj("Road", children=pieces + pads + self.rails() + self.buffers())

    def rails(self):
        """Barriers along both edges of the road where the course file asks for them: the road's
        own side profile, RAIL_HEIGHT tall, in a thin slice on each side."""
        rails = []
        last = len(self.c.stretches) - 1
        for si, u0, u1 in self.c.rail_spans:
            stretch = self.c.stretches[si]
            for pi, piece in enumerate(stretch.pieces):
                lo, hi = max(u0, piece[0][0]), min(u1, piece[-1][0])
                if len(piece) < 2 or hi - lo < 0.5:
                    continue
                # Where the course turns, the rails run on past the joint, closing the gap that
                # opens on the outside of the turn.
                back = RAIL_JOINT if si > 0 and lo < 1e-6 else 0.0
                on = RAIL_JOINT if si < last and hi > stretch.length - 1e-6 else 0.0
                profile = ([(lo - back, stretch.height(lo))] + [(u, y) for u, y in piece if lo < u < hi]
                           + [(hi + on, stretch.height(hi))])
                start = lo - back
                outline = [[r3(u - start), r3(y + RAIL_HEIGHT), 0] for u, y in profile]
                outline += [[r3(u - start), r3(y), 0] for u, y in reversed(profile)]
                for side in (-1, 1):
                    x, z = stretch.point(start, side * (self.c.width + RAIL_THICKNESS) / 2)
                    # Ground, as the road is: a chair set down on a barrier can take off again.
                    rails.append(obj("Rail %d.%d %s" % (si + 1, pi + 1, "L" if side < 0 else "R"), (x, 0, z),
                                     (0, stretch.heading + 90, 0), tag="Ground", components=mesh(
                                         "Extrusion", "#e8e8e8", 0.3, size=[1, 1, RAIL_THICKNESS], outline=outline)
                                     + [{"type": "MeshCollider"}]))
        return rails

    def buffers(self):
        """Walls across the road behind the start apron and at the end of the run-out, so a ride
        that goes on past the end point stops there."""
        start, last = self.c.stretches[0], self.c.stretches[-1]
        walls = []
        for name, stretch, u, y in (("Start Buffer", start, -START_APRON - 0.3, ROAD_HEIGHT),
                                    ("End Buffer", last, last.length - 0.3, last.height(last.length))):
            x, z = stretch.point(u)
            walls.append(box(name, (x, y + 0.6, z), (self.c.width + 2 * RAIL_THICKNESS, 1.2, 0.6), "#d94f30",
                             (0, stretch.heading, 0), collider=True, tag="Ground"))
        return walls

    def points(self):
        children, paths = [], []
        start = self.c.stretches[0]
        children.append(include("StartPoint", "Start", (start.x, start.height(0), start.z)))
        paths.append("Start")
        checks = 0
        for kind, si, u in self.c.points:
            stretch = self.c.stretches[si]
            x, z = stretch.point(u)
            name = "End"
            if kind == "Check":
                checks += 1
                name = "Check %d" % checks
            children.append(include(kind + "Point", name, (x, stretch.height(u), z), (0, stretch.heading, 0)))
            paths.append(name)
        return obj("Points", children=children), paths

    def fireworks(self):
        """Fireworks just beyond the end point, going off while the level is played, low enough to
        stand in the following camera's picture as the rider crosses the line; the result forms
        find them by their tag."""
        kind, si, u = self.c.points[-1]
        stretch = self.c.stretches[si]
        x, z = stretch.point(u + FIREWORKS_BEYOND)
        return obj("Fireworks", (x, stretch.height(u) + FIREWORKS_HEIGHT, z), tag="Fairworks",
                   components=[{"type": "ParticleEmitter", "preset": "Fireworks", "duration": 0}])

    def hazards(self):
        children = []
        for kind, si, u, s, line in self.c.hazards:
            if kind in SET_PIECE_KINDS:
                continue
            stretch = self.c.stretches[si]
            self.counts[kind] += 1
            n = self.counts[kind]
            if kind == "mine":
                x, z = stretch.point(u, s)
                children.append(include("Mine", "dilei (%d)" % n, (x, stretch.height(u) + 0.3, z)))
            elif kind == "gear":
                x, z = stretch.point(u, s)
                children.append(include("Gear", "Gear %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0)))
            elif kind == "blade":
                x, z = stretch.point(u, s)
                children.append(include("Blade", "Blade %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0)))
            elif kind == "cannon":
                side = s
                x, z = stretch.point(u, side * 12)
                y = stretch.height(u) or ROAD_HEIGHT
                # local +Z towards the road: the cannon on the right faces the rider's left.
                facing = stretch.heading + (90 if side > 0 else -90)
                base = max(0.0, y - 0.2)
                children.append(include("Cannon", "Cannon %d" % n, (x, base, z), (0, facing, 0)))
                children.append(box("Cannon %d Pier" % n, (x, (base - FALL_DEPTH) / 2, z), (2.6, base + FALL_DEPTH, 2.6), "#7b6a58",
                                    collider=True))
        for i, (si, u, s, length, h, w, line) in enumerate(self.c.ramps, 1):
            stretch = self.c.stretches[si]
            x, z = stretch.point(u, s)
            children.append(include("Ramp", "Ramp %d" % i, (x, stretch.height(u) + h / 2, z), (0, stretch.heading, 0), (w, h, length)))
        return obj("Hazards", children=children)

    def set_pieces(self):
        """The physics props of the course: crate piles, seesaws, rolling logs, falling bridges and
        swinging beams, each a SetPiece that its level puts back whole when it opens."""
        children = []
        counts = {kind: 0 for kind in SET_PIECE_KINDS}
        for kind, si, u, s, line in self.c.hazards:
            if kind not in SET_PIECE_KINDS:
                continue
            stretch = self.c.stretches[si]
            counts[kind] += 1
            n = counts[kind]
            if kind == "crates":
                x, z = stretch.point(u, s)
                children.append(include("CratePile", "Crate Pile %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0)))
            else:
                children.append(getattr(self, kind)(n, stretch, u, s))
        return obj("SetPieces", children=children)

    def seesaw(self, n, stretch, u, length):
        """A plank across the road on a pivot, its near end down on the road: the rider rides up it,
        and past the pivot it tips the rider down the other side."""
        w = self.c.width - 0.4
        tilt = math.degrees(math.asin((SEESAW_PIVOT - 0.145) / (length / 2)))
        x, z = stretch.point(u)
        plank = obj("Plank", (0, SEESAW_PIVOT, 0), (tilt, 0, 0), tag="Ground",
                    components=mesh("Box", "#d9a441", 0.25, size=(w, 0.25, length)) + [
                        {"type": "BoxCollider"}, {"type": "RigidBody", "mass": SEESAW_MASS},
                        {"type": "Hinge", "pivot": [0, 0, 0], "axis": [1, 0, 0],
                         "lowerDegrees": r3(-2 * tilt - 1), "upperDegrees": r3(2 * tilt + 1)}])
        fulcrum = box("Fulcrum", (0, (SEESAW_PIVOT - 0.2) / 2, 0), (w, SEESAW_PIVOT - 0.2, 0.5), "#5a3d2b", collider=True)
        # A wedge up to the plank's resting end, whose edge would stop a bicycle's wheel; clear
        # of the plank, or it would hold the plank down.
        near = length / 2 * math.cos(math.radians(tilt))
        lip = include("Ramp", "Lip", (0, SEESAW_LIP_HEIGHT / 2, near + SEESAW_LIP_LENGTH / 2 + 0.05), scale=(
            w, SEESAW_LIP_HEIGHT, SEESAW_LIP_LENGTH))
        return obj("Seesaw %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0),
                   components=[{"type": "SetPiece"}], children=[fulcrum, plank, lip])

    def log(self, n, stretch, u, _):
        """A log across the road, waiting up a rise until the rider comes within LOG_WAKE metres,
        then rolling down at them."""
        length = self.c.width - 1.2
        x, z = stretch.point(u)
        wood = obj("Wood", (0, LOG_RADIUS + 0.05, 0), components=[
            {"type": "CapsuleCollider", "radius": LOG_RADIUS, "height": r3(length), "direction": 0},
            {"type": "RigidBody", "mass": LOG_MASS, "angularDrag": 0.05}], children=[
            obj("Bark", rotation=(0, 0, 90), components=mesh("Cylinder", "#6f4518", 0.1, radius=LOG_RADIUS,
                                                             height=r3(length - 2 * LOG_RADIUS), segments=14)),
            obj("End L", (-(length / 2 - LOG_RADIUS), 0, 0), components=mesh("Sphere", "#c8a06a", 0.1, radius=LOG_RADIUS, segments=12)),
            obj("End R", (length / 2 - LOG_RADIUS, 0, 0), components=mesh("Sphere", "#c8a06a", 0.1, radius=LOG_RADIUS, segments=12)),
        ])
        return obj("Log %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0), components=[
            {"type": "SetPiece", "holdUntilNear": True},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, r3(LOG_WAKE / 2)],
             "size": vec(self.c.width + 1, 10, LOG_WAKE)}], children=[wood])

    def bridge(self, n, stretch, u, length):
        """A deck across a gap, let go once the vehicle has been on it for as long as a rider
        doing BRIDGE_SPEED takes to cross: it falls in behind a rider who keeps going, and with
        one who dawdles. One piece: the seams between planks threw bicycles."""
        u -= 1e-3
        x, z = stretch.point(u)
        deck = obj("Deck", (0, -0.125, -length / 2), tag="Ground", components=mesh(
            "Box", "#a87645", 0.2, size=(self.c.width - 0.2, 0.25, length))
            + [{"type": "BoxCollider"}, {"type": "RigidBody", "mass": 40 * length}], children=[
            box("Slat %d" % k, (0, 0.126, -length / 2 + k), (self.c.width - 0.2, 0.005, 0.12), "#6e4a2a")
            for k in range(1, int(length))])
        return obj("Bridge %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0), components=[
            {"type": "SetPiece", "holdUntilNear": True, "releaseDelay": r3(length / BRIDGE_SPEED)},
            {"type": "BoxCollider", "isTrigger": True, "center": vec(0, 1.5, -length / 2), "size": vec(self.c.width, 3, length)}],
            children=[deck])

    def beam(self, n, stretch, u, s):
        """A weight swinging across one side of the road, S to the right, from a gantry over the
        road: let go from BEAM_SWING degrees, it swings on for the whole ride and knocks a rider
        who meets it aside."""
        x, z = stretch.point(u)
        y = stretch.height(u)
        post_x = self.c.width / 2 + BEAM_POST_CLEARANCE
        top = BEAM_PIVOT + 0.4
        # The posts stand well beside the road, down on the land, out of the follow camera's way.
        frame = [blocks_camera(box("Post %s" % side, (sign * post_x, (top - y - FALL_DEPTH) / 2, 0), (0.5, top + y + FALL_DEPTH, 0.5),
                                   "#3d5a80", collider=True), (0.7, top + y + FALL_DEPTH, 0.7))
                 for side, sign in (("L", -1), ("R", 1))]
        frame.append(blocks_camera(box("Bar", (0, top, 0), (2 * post_x + 0.5, 0.5, 0.5), "#3d5a80"), (2 * post_x + 0.7, 0.7, 0.7)))
        # Right of the rider is the course frame's -X once turned with the road's heading.
        swing = obj("Swing", (-s, BEAM_PIVOT, 0), (0, 0, BEAM_SWING), components=[
            {"type": "BoxCollider", "center": [0, -BEAM_ARM, 0], "size": [1.4, 1.4, 1.0]},
            {"type": "RigidBody", "mass": BEAM_MASS, "drag": 0, "angularDrag": 0, "centerOfMass": [0, -BEAM_ARM, 0]},
            {"type": "Hinge", "pivot": [0, 0, 0], "axis": [0, 0, 1]}], children=[
            box("Rod", (0, -BEAM_ARM / 2, 0), (0.15, BEAM_ARM, 0.15), "#222222"),
            box("Weight", (0, -BEAM_ARM, 0), (1.4, 1.4, 1.0), "#e63946", specular=0.5),
        ])
        return obj("Beam %d" % n, (x, stretch.height(u), z), (0, stretch.heading, 0),
                   components=[{"type": "SetPiece"}], children=frame + [swing])

    def route(self):
        return obj("Route", active=False, children=[obj("P%d" % i, (x, y, z)) for i, (x, y, z) in enumerate(self.c.route)])

    def bounds(self):
        xs, zs = [], []
        for stretch in self.c.stretches:
            for u in (0, stretch.length):
                x, z = stretch.point(u)
                xs.append(x)
                zs.append(z)
        return min(xs), max(xs), min(zs), max(zs)

    def near_road(self, x, z, clearance):
        half = self.c.width / 2 + clearance
        for stretch in self.c.stretches:
            a = ahead(stretch.heading)
            dx, dz = x - stretch.x, z - stretch.z
            u = dx * a[0] + dz * a[1]
            if -half <= u <= stretch.length + half:
                r = right(stretch.heading)
                if abs(dx * r[0] + dz * r[1]) < half:
                    return True
        return False

    def props(self):
        children = []
        kinds = self.theme["props"]
        count = 0
        for stretch in self.c.stretches:
            u = self.rng.uniform(2, 10)
            while u < stretch.length:
                for side in (-1, 1):
                    if self.rng.random() < 0.35:
                        continue
                    kind = self.rng.choice(kinds)
                    distance = self.c.width / 2 + self.rng.uniform(*PROP_DISTANCE[kind])
                    x, z = stretch.point(u, side * distance)
                    if self.near_road(x, z, PROP_CLEARANCE[kind]):
                        continue
                    count += 1
                    children.append(self.prop(kind, count, x, z, stretch.heading, side))
                u += self.rng.uniform(9, 16)
        return obj("Props", children=children)

    def prop(self, kind, n, x, z, heading, side):
        name = "%s %d" % (kind.capitalize(), n)
        face = heading + (90 if side < 0 else -90)
        if kind == "tower":
            w, d, h = self.rng.uniform(8, 14), self.rng.uniform(8, 14), self.rng.uniform(10, 40)
            return include("Props/Tower", name, (x, -FALL_DEPTH, z), (0, heading, 0), (w, h + FALL_DEPTH, d))
        scale = None
        if kind in ("tree", "pine"):
            k = self.rng.uniform(0.8, 1.4)
            scale = (k, k, k)
        elif kind in LOW_PROPS:
            # Down on the land below the road, small things are drawn larger to be seen from it.
            scale = (LOW_PROP_SCALE,) * 3
        return include("Props/" + kind.capitalize(), name, (x, -FALL_DEPTH, z), (0, face + self.rng.uniform(-10, 10), 0), scale)

    def ground(self):
        x0, x1, z0, z1 = self.bounds()
        m = GROUND_MARGIN
        # At least 60 % as wide as long, so the land does not end just beside the road.
        width = max(x1 - x0 + 2 * m, 0.6 * (z1 - z0 + 2 * m))
        size = (width, 1.0, z1 - z0 + 2 * m)
        centre = ((x0 + x1) / 2, -FALL_DEPTH - 0.5, (z0 + z1) / 2)
        return box("Ground", centre, size, self.theme["ground"], collider=True, tag="Ground", specular=0.05)

    def fall_zone(self):
        """A trigger lying on the land: a vehicle that falls off the road lands in it."""
        x0, x1, z0, z1 = self.bounds()
        m = GROUND_MARGIN
        width = max(x1 - x0 + 2 * m, 0.6 * (z1 - z0 + 2 * m))
        return obj("Fall", ((x0 + x1) / 2, -FALL_DEPTH + 0.5, (z0 + z1) / 2), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": vec(width, 1.2, z1 - z0 + 2 * m)}, {"type": "FallZone"}])

    def boundary(self):
        x0, x1, z0, z1 = self.bounds()
        m = BOUNDARY_MARGIN
        width = max(x1 - x0 + 2 * m, 0.6 * (z1 - z0 + 2 * GROUND_MARGIN) + 2 * (m - GROUND_MARGIN))
        return obj("Boundary", ((x0 + x1) / 2, 35, (z0 + z1) / 2), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": vec(width, 130, z1 - z0 + 2 * m)},
            {"type": "HideByBoundary"}])

    def decorations(self):
        start = self.c.stretches[0]
        y = start.height(0)
        return obj("Decor", children=[
            box("Start Line", (start.x, y + 0.01, start.z - 1.5), (self.c.width, 0.02, 0.5), "#ffffff"),
            # A little way down the first straight, so the ride starts by passing under it; tall
            # enough that the camera following behind passes under its top too.
            include("Props/Arch", "Start Arch", (start.x, y, start.z - START_ARCH_AHEAD), (0, 0, 0),
                    (self.c.width / 4 + 0.4, 1.8, 1)),
        ])

    def build(self, controller_path):
        points, point_names = self.points()
        base = "%s/Level%d/Points/" % (controller_path, self.c.number)
        level = obj("Level%d" % self.c.number, ((self.c.number - 1) * LEVEL_SPACING, 0, 0), active=False,
                    components=[{"type": "Level", "levelID": self.c.number, "points": [base + n for n in point_names]}],
                    children=[self.ground(), self.fall_zone(), self.road(), points, self.fireworks(), self.hazards(),
                              self.set_pieces(), self.props(),
                              self.decorations(), self.route(), self.boundary()])
        return level


LOW_PROPS = ("bench", "cone", "rock", "barrel", "fire", "crate", "log")
LOW_PROP_SCALE = 2.2
PROP_DISTANCE = {"tree": (4, 14), "school": (14, 22), "bench": (2.5, 4), "lamp": (1.5, 2.5), "flag": (2, 4),
                 "balloon": (3, 8), "arch": (6, 12), "tower": (14, 30), "antenna": (6, 12), "tent": (8, 16),
                 "ferris": (18, 26), "carousel": (10, 16), "container": (6, 14), "cone": (1.5, 3), "rock": (4, 16),
                 "barrel": (3, 8), "fire": (4, 12), "crate": (3, 8), "log": (4, 10), "cactus": (4, 14),
                 "pine": (4, 14), "billboard": (8, 16), "silo": (10, 20)}
PROP_CLEARANCE = {"tree": 2.5, "school": 10, "bench": 1.5, "lamp": 0.5, "flag": 0.5, "balloon": 1.5, "arch": 3,
                  "tower": 8, "antenna": 1, "tent": 4, "ferris": 10, "carousel": 5, "container": 4, "cone": 0.5,
                  "rock": 4, "barrel": 2, "fire": 3, "crate": 3, "log": 6, "cactus": 1,
                  "pine": 2.5, "billboard": 4, "silo": 4}


# ---------------------------------------------------------------------------------------------
# The scene's own objects (cameras, the result character, the blade) and the file writers.

def scene_objects(levels):
    controller = obj("LevelController", components=[
        {"type": "LevelController", "levels": ["LevelController/Level%d" % c.number for c in levels]}],
        children=[LevelBuilder(c).build("LevelController") for c in levels])
    person_color = "#f2c9a0"
    result_man = obj("ResultMan", (0, ROAD_HEIGHT, 40), (0, 180, 0),
                     components=[{"type": "Animator", "controller": "ResultMan"}], children=[
        obj("Body", (0, 1.0, 0), children=[
            box("Torso", (0, 0.35, 0), (0.5, 0.7, 0.3), "#2a9d8f"),
            sphere("Head", (0, 0.95, 0), 0.2, person_color, segments=12),
            obj("LeftArm", (-0.32, 0.65, 0), children=[box("Sleeve", (0, -0.3, 0), (0.14, 0.6, 0.14), person_color)]),
            obj("RightArm", (0.32, 0.65, 0), children=[box("Sleeve", (0, -0.3, 0), (0.14, 0.6, 0.14), person_color)]),
            box("Legs", (0, -0.5, 0), (0.4, 1.0, 0.25), "#264653"),
        ]),
    ])
    blood = obj("Blood", active=False, components=[{"type": "ParticleEmitter", "preset": "Blood"}])
    # "Back" is what the main camera follows while a ride goes on: it stands where a vehicle is
    # spawned, facing down the course, and carries the blade that cuts the rider. The blade moves
    # to the rider at a cut and turns about the world Z axis only, so the crash camera's stand
    # below it, on that axis, always waits 14 m along +Z (behind a rider heading down the course)
    # at the height of the cut, whatever the angle.
    back = obj("Back", (0, ROAD_HEIGHT, 0), (0, 180, 0), children=[
        obj("Slicer", (0, 1.2, 0), components=[{"type": "Slicer", "matCross": "#9e1b1b", "Blood": "Back/Slicer/Blood"}],
            children=[blood, obj("DeadCam", (0, 0, 14))]),
    ])
    cam_main = obj("CamMain", (0, ROAD_HEIGHT + 3.5, 9), children=[
        obj("MainGameCamera", (0, 0, 0), (12, 180, 0), tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 900,
             "fogStart": 120, "fogEnd": 700},
            {"type": "FollowCamera", "target": "Back", "distance": 7, "height": 3.2, "side": 2.4, "lookAhead": 10,
             "avoidObstacles": True}]),
    ])
    sun = obj("Sun", rotation=(50, -35, 0), components=[{"type": "Light", "intensity": 1.0}])
    return [sun, cam_main, back, obj("gameScenario", components=[{"type": "controlHub"}]), result_man, controller]


def format_json(value, indent=0):
    """Objects one per line with their children indented; components and small values inline."""
    pad = " " * indent
    if isinstance(value, dict) and ("name" in value or "objects" in value) and any(
            k in value for k in ("children", "objects")):
        items = []
        for key, v in value.items():
            if key in ("children", "objects"):
                inner = ",\n".join(format_json(child, indent + 2) for child in v)
                items.append('"%s": [\n%s\n%s]' % (key, inner, pad))
            else:
                items.append("%s: %s" % (json.dumps(key), json.dumps(v, ensure_ascii=False, separators=(",", ":"))))
        return pad + "{" + ", ".join(items) + "}"
    return pad + json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def result_man_assets():
    controller = {
        "parameters": [{"name": "Win", "type": "bool", "default": False},
                       {"name": "Lose", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle"}, {"name": "Win", "clip": "ResultManCheer"},
            {"name": "Lose", "clip": "ResultManFall"}],
            "transitions": [
                {"from": "Idle", "to": "Win", "conditions": [{"parameter": "Win", "mode": "if"}], "duration": 0.2},
                {"from": "Idle", "to": "Lose", "conditions": [{"parameter": "Lose", "mode": "if"}], "duration": 0.2},
                {"from": "Win", "to": "Idle", "conditions": [{"parameter": "Win", "mode": "ifNot"}], "duration": 0.3},
                {"from": "Lose", "to": "Idle", "conditions": [{"parameter": "Lose", "mode": "ifNot"}], "duration": 0.3}]}]}
    cheer = {"length": 1.0, "loop": True, "curves": [
        {"bone": "LeftArm", "rotation": [[0.0, 0, 0, -160], [0.5, 0, 0, -130], [1.0, 0, 0, -160]]},
        {"bone": "RightArm", "rotation": [[0.0, 0, 0, 160], [0.5, 0, 0, 130], [1.0, 0, 0, 160]]},
        {"bone": "Body", "position": [[0.0, 0, 1.0, 0], [0.25, 0, 1.25, 0], [0.5, 0, 1.0, 0], [0.75, 0, 1.25, 0], [1.0, 0, 1.0, 0]]}]}
    fall = {"length": 1.2, "loop": False, "curves": [
        {"bone": "Body", "rotation": [[0.0, 0, 0, 0], [1.2, -85, 0, 0]],
         "position": [[0.0, 0, 1.0, 0], [1.2, 0, 0.25, 0.6]]},
        {"bone": "LeftArm", "rotation": [[0.0, 0, 0, 0], [1.2, 0, 0, -70]]},
        {"bone": "RightArm", "rotation": [[0.0, 0, 0, 0], [1.2, 0, 0, 70]]}]}
    return {"Animations/ResultMan.controller.json": controller,
            "Animations/ResultManCheer.clip.json": cheer,
            "Animations/ResultManFall.clip.json": fall}


def write(path, text):
    full = os.path.join(output_root(), "Assets", "GameMain", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def stats(course):
    counts = {kind: 0 for kind in PLACED_KINDS}
    for kind, *_ in course.hazards:
        counts[kind] += 1
    pieces = ", ".join("%d %s" % (counts[k], k) for k in SET_PIECE_KINDS if counts[k])
    checks = sum(1 for p in course.points if p[0] == "Check")
    return ("level %d %-12s %-10s %4.0f m  %d check points  %2d mines  %2d gears  %2d blades  %d cannons  %d gaps  %d ramps"
            "  set pieces: %s"
            % (course.number, course.title.replace(" ", ""), course.theme, course.length, checks, counts["mine"],
               counts["gear"], counts["blade"], counts["cannon"], course.gaps, len(course.ramps), pieces))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the courses, write nothing")
    parser.add_argument("--stats", action="store_true", help="print each level's figures")
    parser.add_argument("--courses", default=COURSES, help="the folder of level1.txt .. level8.txt")
    parser.add_argument("--out", metavar="DIR", help="write under DIR instead of the repository")
    args = parser.parse_args()
    try:
        courses = [parse_course(n, args.courses) for n in range(1, LEVEL_COUNT + 1)]
    except CourseError as e:
        print("make_levels: %s" % e, file=sys.stderr)
        return 1
    if args.stats or args.check:
        for c in courses:
            print(stats(c))
    if args.check:
        return 0
    for name, value in templates().items():
        write("Levels/%s.tmpl" % name, "// Written by tools/make_levels.py; change it there.\n" + format_json(value) + "\n")
    for name, value in result_man_assets().items():
        write(name, json.dumps(value, indent=1) + "\n")
    scene = {"objects": scene_objects(courses)}
    write("Scenes/Game.scene", "// The game scene, written by tools/make_levels.py from tools/levels/*.txt.\n"
          + format_json(scene) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
