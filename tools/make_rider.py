#!/usr/bin/env python3
"""Builds the rider: a low-poly skinned humanoid, its clips and its animation controller.

Writes, under Assets/GameMain/:
  Models/Rider.mesh.json                   the bind-pose mesh, bone weights and skeleton
  Animations/<Clip>.clip.json              every clip the rider plays
  Animations/Rider.controller.json         the rider's animation controller
  Entities/Rider.tmpl                      the rider as a template: bones as child objects

Formats: docs/animation.md. Run from anywhere: python3 tools/make_rider.py

The seated clips are posed against the bicycle's mounting points (rider space, metres; the
rider's root is the top of the saddle, +Z forward): hands on GRIPS, feet on pedals turning about
CRANK_CENTRE with CRANK_RADIUS. Legs and arms reach them by two-bone inverse kinematics.
"""

import json
import math
import os
import sys

from asset_out import output_root

OUT = os.path.join(output_root(), "Assets", "GameMain")

# --- mounting points on the bicycle (rider space) ---------------------------------------------
GRIPS = {"Left": (-0.25, 0.22, 0.70), "Right": (0.25, 0.22, 0.70)}
CRANK_CENTRE = (0.0, -0.65, 0.10)
CRANK_RADIUS = 0.17
PEDAL_STANCE = 0.12          # |x| of each pedal
# The crank turns 3 degrees per 0.02 s physics step while pedalling: one turn in 2.4 s.
PEDAL_LAP_SECONDS = 2.4


# --- quaternions, in the engine's conventions (Math.h) ----------------------------------------
def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def q_axis(deg, axis):
    n = v_norm(axis)
    h = math.radians(deg) * 0.5
    s = math.sin(h)
    return (n[0] * s, n[1] * s, n[2] * s, math.cos(h))


def q_euler(x, y, z):
    """Rotation about Z, then X, then Y (degrees)."""
    return q_mul(q_mul(q_axis(y, (0, 1, 0)), q_axis(x, (1, 0, 0))), q_axis(z, (0, 0, 1)))


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def q_rot(q, v):
    u = (q[0], q[1], q[2])
    t = v_scale(v_cross(u, v), 2.0)
    return v_add(v_add(v, v_scale(t, q[3])), v_cross(u, t))


def q_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
            [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
            [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]


def q_to_euler(q):
    """The engine's Euler decomposition, each angle in (-180, 180]."""
    r = q_matrix(q)
    sx = max(-1.0, min(1.0, -r[1][2]))
    ex = math.asin(sx)
    if abs(sx) > 0.99999:
        ey, ez = math.atan2(-r[2][0], r[0][0]), 0.0
    else:
        ey, ez = math.atan2(r[0][2], r[2][2]), math.atan2(r[1][0], r[1][1])
    return tuple(math.degrees(a) for a in (ex, ey, ez))


def q_from_axes(xa, ya, za):
    """The rotation taking the unit axes to the given orthonormal columns."""
    m00, m10, m20 = xa
    m01, m11, m21 = ya
    m02, m12, m22 = za
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = (0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def v_add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def v_sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def v_scale(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def v_dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def v_len(a): return math.sqrt(v_dot(a, a))
def v_cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def v_norm(a):
    n = v_len(a)
    return v_scale(a, 1.0 / n) if n > 1e-12 else (0.0, 0.0, 0.0)


# --- skeleton ---------------------------------------------------------------------------------
# name, parent, offset from the parent at the bind pose (standing, arms down; every bone's bind
# rotation is the identity, so a clip's local rotation is its turn away from standing).
BONES = [
    ("Pelvis", None, (0.0, 0.10, 0.0)),
    ("Spine", "Pelvis", (0.0, 0.12, 0.0)),
    ("Chest", "Spine", (0.0, 0.20, 0.0)),
    ("Neck", "Chest", (0.0, 0.22, 0.0)),
    ("Head", "Neck", (0.0, 0.10, 0.0)),
]
for side, sx in (("Left", -1.0), ("Right", 1.0)):
    BONES += [
        (side + "UpperArm", "Chest", (0.19 * sx, 0.18, 0.0)),
        (side + "LowerArm", side + "UpperArm", (0.0, -0.28, 0.0)),
        (side + "Hand", side + "LowerArm", (0.0, -0.25, 0.0)),
    ]
for side, sx in (("Left", -1.0), ("Right", 1.0)):
    BONES += [
        (side + "UpperLeg", "Pelvis", (0.10 * sx, -0.06, 0.0)),
        (side + "LowerLeg", side + "UpperLeg", (0.0, -0.42, 0.0)),
        (side + "Foot", side + "LowerLeg", (0.0, -0.41, 0.0)),
    ]
BONE_INDEX = {b[0]: i for i, b in enumerate(BONES)}
PARENT = {b[0]: b[1] for b in BONES}
OFFSET = {b[0]: b[2] for b in BONES}
UPPER_ARM, FOREARM, HAND_GRIP = 0.28, 0.25, 0.07
THIGH, SHIN = 0.42, 0.41
# The ball of the foot, where the pedal sits, in the foot bone's space.
FOOT_BALL = (0.0, -0.06, 0.10)


def bind_position(bone):
    p = (0.0, 0.0, 0.0)
    while bone:
        p = v_add(p, OFFSET[bone])
        bone = PARENT[bone]
    return p


def forward_kinematics(local, pelvis_position):
    """World (rider-space) rotation and position of every bone, from local rotations."""
    world_rot, world_pos = {}, {}
    for name, parent, offset in BONES:
        rot = local.get(name, (0.0, 0.0, 0.0, 1.0))
        if parent is None:
            world_rot[name] = rot
            world_pos[name] = pelvis_position
        else:
            world_rot[name] = q_mul(world_rot[parent], rot)
            world_pos[name] = v_add(world_pos[parent], q_rot(world_rot[parent], offset))
    return world_rot, world_pos


# --- mesh -------------------------------------------------------------------------------------
MATERIALS = [
    ("Skin", (0.87, 0.66, 0.52)),
    ("Jersey", (0.92, 0.33, 0.10)),
    ("Shorts", (0.12, 0.17, 0.36)),
    ("Helmet", (0.98, 0.80, 0.12)),
    ("Gear", (0.13, 0.13, 0.14)),
]
MAT = {name: i for i, (name, _) in enumerate(MATERIALS)}


class MeshBuilder:
    def __init__(self):
        self.positions, self.skin = [], []
        self.submeshes = [[] for _ in MATERIALS]
        self.shells = []

    def vertex(self, p, weights):
        self.positions.append(p)
        self.skin.append(weights)
        return len(self.positions) - 1

    def tube(self, rings, segments, band_material, bottom_material, top_material, caps=None):
        """A closed tube through `rings`: (centre, u axis, v axis, radius u, radius v, weights).
        Band i (ring i to i+1) takes band_material(i); caps close both ends (fan to a centre,
        or to the given pole points)."""
        first = len(self.positions)
        triangles = []
        index = []
        for centre, u, v, ru, rv, weights in rings:
            row = []
            for s in range(segments):
                a = 2 * math.pi * s / segments
                p = v_add(centre, v_add(v_scale(u, ru * math.cos(a)), v_scale(v, rv * math.sin(a))))
                row.append(self.vertex(p, weights))
            index.append(row)
        for i in range(len(rings) - 1):
            for s in range(segments):
                a, b = index[i][s], index[i][(s + 1) % segments]
                c, d = index[i + 1][(s + 1) % segments], index[i + 1][s]
                triangles += [(band_material(i), a, b, c), (band_material(i), a, c, d)]
        bottom_point, top_point = caps if caps else (rings[0][0], rings[-1][0])
        bottom = self.vertex(bottom_point, rings[0][5])
        top = self.vertex(top_point, rings[-1][5])
        for s in range(segments):
            a, b = index[0][s], index[0][(s + 1) % segments]
            triangles.append((bottom_material, bottom, b, a))
            c, d = index[-1][(s + 1) % segments], index[-1][s]
            triangles.append((top_material, top, d, c))
        # Wind outwards whichever way the axes were given: a shell's volume must be positive.
        volume = sum(v_dot(self.positions[a], v_cross(self.positions[b], self.positions[c]))
                     for _, a, b, c in triangles)
        for material, a, b, c in triangles:
            self.submeshes[material] += [a, c, b] if volume < 0 else [a, b, c]
        self.shells.append((first, len(self.positions)))

    def normals(self):
        acc = [(0.0, 0.0, 0.0)] * len(self.positions)
        for sub in self.submeshes:
            for t in range(0, len(sub), 3):
                a, b, c = sub[t:t + 3]
                n = v_cross(v_sub(self.positions[b], self.positions[a]), v_sub(self.positions[c], self.positions[a]))
                for i in (a, b, c):
                    acc[i] = v_add(acc[i], n)
        return [v_norm(n) for n in acc]


X, Y, Z = (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)


def w(*pairs):
    """Bone weights from (bone, weight) pairs."""
    return [(BONE_INDEX[b], float(x)) for b, x in pairs]


def build_mesh():
    m = MeshBuilder()
    # Torso and neck: one tube from the crotch to inside the head, elliptical (wide, shallow).
    torso = [  # y (rider space), half width, half depth, forward shift, weights
        (-0.03, 0.13, 0.09, -0.01, w(("Pelvis", 1))),
        (0.06, 0.17, 0.11, -0.01, w(("Pelvis", 1))),
        (0.16, 0.165, 0.105, 0.0, w(("Pelvis", 0.6), ("Spine", 0.4))),
        (0.26, 0.155, 0.10, 0.0, w(("Spine", 1))),
        (0.36, 0.165, 0.105, 0.005, w(("Spine", 0.5), ("Chest", 0.5))),
        (0.46, 0.18, 0.115, 0.01, w(("Chest", 1))),
        (0.56, 0.19, 0.115, 0.0, w(("Chest", 1))),
        (0.63, 0.13, 0.085, -0.005, w(("Chest", 0.8), ("Neck", 0.2))),
        (0.67, 0.055, 0.055, 0.0, w(("Chest", 0.3), ("Neck", 0.7))),
        (0.74, 0.05, 0.05, 0.005, w(("Neck", 1))),
        (0.80, 0.045, 0.045, 0.01, w(("Neck", 0.3), ("Head", 0.7))),
    ]
    rings = [((0.0, y, dz), X, Z, rx, rz, wt) for y, rx, rz, dz, wt in torso]
    m.tube(rings, 16, lambda i: MAT["Shorts"] if i < 2 else (MAT["Jersey"] if i < 7 else MAT["Skin"]),
           MAT["Shorts"], MAT["Skin"])

    # Head: an ellipsoid, helmet over the upper part.
    centre, radii, lat_rings = (0.0, 0.86, 0.01), (0.095, 0.115, 0.105), 9
    rings = []
    for i in range(lat_rings):
        lat = -math.pi / 2 + math.pi * (i + 1) / (lat_rings + 1)
        c = v_add(centre, (0.0, radii[1] * math.sin(lat), 0.0))
        rings.append((c, X, Z, radii[0] * math.cos(lat), radii[2] * math.cos(lat), w(("Head", 1))))
    poles = (v_sub(centre, (0, radii[1], 0)), v_add(centre, (0, radii[1], 0)))
    m.tube(rings, 16, lambda i: MAT["Helmet"] if i >= 4 else MAT["Skin"], MAT["Skin"], MAT["Helmet"], caps=poles)

    for side, sx in (("Left", -1.0), ("Right", 1.0)):
        upper, lower, hand = side + "UpperArm", side + "LowerArm", side + "Hand"
        thigh, shin, foot = side + "UpperLeg", side + "LowerLeg", side + "Foot"
        # Arm: shoulder (inside the torso) to wrist; sleeves on the upper arm.
        x = 0.19 * sx
        arm = [
            (0.64, 0.052, w((upper, 0.7), ("Chest", 0.3))),
            (0.58, 0.052, w((upper, 1))),
            (0.46, 0.046, w((upper, 1))),
            (0.36, 0.042, w((upper, 0.8), (lower, 0.2))),
            (0.32, 0.041, w((upper, 0.5), (lower, 0.5))),
            (0.28, 0.040, w((upper, 0.2), (lower, 0.8))),
            (0.18, 0.038, w((lower, 1))),
            (0.09, 0.030, w((lower, 0.6), (hand, 0.4))),
        ]
        rings = [((x, y, 0.0), X, Z, r, r, wt) for y, r, wt in arm]
        m.tube(rings, 10, lambda i: MAT["Jersey"] if i < 2 else MAT["Skin"], MAT["Jersey"], MAT["Skin"])
        # Hand (glove): a flat mitten below the wrist.
        glove = [(0.085, 0.020, 0.035), (0.04, 0.024, 0.045), (-0.02, 0.022, 0.042), (-0.075, 0.014, 0.028)]
        rings = [((x, y, 0.0), X, Z, rx, rz, w((hand, 1))) for y, rx, rz in glove]
        m.tube(rings, 8, lambda i: MAT["Gear"], MAT["Gear"], MAT["Gear"])
        # Leg: hip (inside the pelvis) to ankle; shorts over the thigh.
        x = 0.10 * sx
        leg = [
            (0.07, 0.085, w((thigh, 1))),
            (-0.05, 0.085, w((thigh, 1))),
            (-0.20, 0.075, w((thigh, 1))),
            (-0.33, 0.062, w((thigh, 0.85), (shin, 0.15))),
            (-0.38, 0.058, w((thigh, 0.5), (shin, 0.5))),
            (-0.43, 0.058, w((thigh, 0.15), (shin, 0.85))),
            (-0.55, 0.058, w((shin, 1))),
            (-0.71, 0.042, w((shin, 1))),
            (-0.80, 0.038, w((shin, 0.5), (foot, 0.5))),
        ]
        rings = [((x, y, 0.0), X, Z, r, r, wt) for y, r, wt in leg]
        m.tube(rings, 12, lambda i: MAT["Shorts"] if i < 3 else MAT["Skin"], MAT["Shorts"], MAT["Skin"])
        # Shoe: a tube from heel to toe.
        shoe = [(-0.07, 0.040, 0.035, -0.825), (-0.02, 0.048, 0.048, -0.82), (0.08, 0.050, 0.040, -0.835),
                (0.18, 0.040, 0.025, -0.845)]
        rings = [((x, y, z), X, Y, rx, ry, w((foot, 1))) for z, rx, ry, y in shoe]
        m.tube(rings, 8, lambda i: MAT["Gear"], MAT["Gear"], MAT["Gear"])
    return m


def check_closed(m):
    edges = {}
    for sub in m.submeshes:
        for t in range(0, len(sub), 3):
            a, b, c = sub[t:t + 3]
            for e in ((a, b), (b, c), (c, a)):
                edges[e] = edges.get(e, 0) + 1
    bad = [e for e, n in edges.items() if n != 1 or edges.get((e[1], e[0]), 0) != 1]
    if bad:
        sys.exit("rider mesh is not closed: %d bad edges" % len(bad))


# --- posing -----------------------------------------------------------------------------------
def aim(down, front_hint):
    """World rotation of a limb bone (bind: along -Y, front +Z) pointing along `down`."""
    ya = v_scale(v_norm(down), -1.0)
    za = v_norm(v_sub(front_hint, v_scale(ya, v_dot(front_hint, ya))))
    xa = v_cross(ya, za)
    return q_from_axes(xa, ya, za)


def two_bone(root, target, a, b, bend_hint):
    """Joint position of a two-bone chain from `root` reaching `target`, bending towards `bend_hint`."""
    to = v_sub(target, root)
    d = max(abs(a - b) + 1e-3, min(v_len(to), a + b - 1e-3))
    u = v_norm(to)
    v = v_norm(v_sub(bend_hint, v_scale(u, v_dot(bend_hint, u))))
    cos_a = (a * a + d * d - b * b) / (2 * a * d)
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    return v_add(root, v_scale(v_add(v_scale(u, cos_a), v_scale(v, sin_a)), a)), v


def pedal(side, phi):
    """The left pedal at crank angle phi (degrees; 0 top, 90 front); the right one half a turn on."""
    a = math.radians(phi + (180.0 if side == "Right" else 0.0))
    x = PEDAL_STANCE * (-1 if side == "Left" else 1)
    return (x, CRANK_CENTRE[1] + CRANK_RADIUS * math.cos(a), CRANK_CENTRE[2] + CRANK_RADIUS * math.sin(a))


def seated(phi=90.0, lift=0.0, back=0.0, pelvis_pitch=20.0, spine_pitch=10.0, chest_pitch=10.0,
           chest_yaw=0.0, roll=0.0, head_pitch=0.0, head_yaw=0.0, ankle=0.0, elbow_out=0.35):
    """A riding pose: feet on the pedals at crank angle phi, hands on the grips. `lift` and `back`
    move the pelvis up and back (metres); pitches lean forward (degrees)."""
    local = {
        "Pelvis": q_euler(pelvis_pitch, 0, roll),
        "Spine": q_euler(spine_pitch, chest_yaw * 0.4, 0),
        "Chest": q_euler(chest_pitch, chest_yaw * 0.6, 0),
    }
    lean = pelvis_pitch + spine_pitch + chest_pitch
    # The head looks ahead whatever the lean.
    local["Neck"] = q_euler(-0.45 * lean + head_pitch * 0.4, head_yaw * 0.4, 0)
    local["Head"] = q_euler(-0.45 * lean + head_pitch * 0.6, head_yaw * 0.6, 0)
    pelvis_position = (0.0, OFFSET["Pelvis"][1] + lift, -back)
    world_rot, world_pos = forward_kinematics(local, pelvis_position)
    for side in ("Left", "Right"):
        sx = -1.0 if side == "Left" else 1.0
        # Leg: the heel drops over the front of the stroke; the ball of the foot is on the pedal.
        thigh, shin, foot = side + "UpperLeg", side + "LowerLeg", side + "Foot"
        stroke = math.sin(math.radians(phi + (180.0 if side == "Right" else 0.0)))
        foot_world = q_euler(5.0 + ankle - 12.0 * stroke, 0, 0)
        ankle_target = v_sub(pedal(side, phi), q_rot(foot_world, FOOT_BALL))
        knee, bend = two_bone(world_pos[thigh], ankle_target, THIGH, SHIN, (0.06 * sx, 0.3, 1.0))
        thigh_world = aim(v_sub(knee, world_pos[thigh]), bend)
        shin_world = aim(v_sub(ankle_target, knee), bend)
        local[thigh] = q_mul(q_inv(world_rot["Pelvis"]), thigh_world)
        local[shin] = q_mul(q_inv(thigh_world), shin_world)
        local[foot] = q_mul(q_inv(shin_world), foot_world)
        # Arm: elbows out and back; the grip sits in the middle of the hand.
        upper, lower, hand = side + "UpperArm", side + "LowerArm", side + "Hand"
        shoulder = world_pos[upper]
        grip = GRIPS[side]
        direction = v_norm(v_sub(grip, shoulder))
        for _ in range(6):
            wrist = v_sub(grip, v_scale(direction, HAND_GRIP))
            elbow, out = two_bone(shoulder, wrist, UPPER_ARM, FOREARM, (elbow_out * sx, -0.4, -0.6))
            direction = v_norm(v_sub(wrist, elbow))
        front = v_scale(out, -1.0)
        upper_world = aim(v_sub(elbow, shoulder), front)
        lower_world = aim(v_sub(wrist, elbow), front)
        local[upper] = q_mul(q_inv(world_rot["Chest"]), upper_world)
        local[lower] = q_mul(q_inv(upper_world), lower_world)
        local[hand] = q_euler(0, 0, 0)
    return local, pelvis_position


def stand():
    return {}, OFFSET["Pelvis"]


# --- clips ------------------------------------------------------------------------------------
def r2(x):
    return round(x + 0.0, 2)


def clip(length, keys, loop=False, events=None, positions=True):
    """keys: [(time, (local rotations, pelvis position))]. Every bone gets a rotation curve; the
    pelvis also a position curve (unless `positions` is False: additive poses)."""
    curves = []
    for name, _, _ in BONES:
        rot = []
        for t, (local, _) in keys:
            e = q_to_euler(local.get(name, (0.0, 0.0, 0.0, 1.0)))
            rot.append([r2(t)] + [r2(a) for a in e])
        curve = {"bone": name, "rotation": rot}
        if name == "Pelvis" and positions:
            curve["position"] = [[r2(t)] + [round(c, 4) + 0.0 for c in p] for t, (_, p) in keys]
        curves.append(curve)
    out = {"length": length, "loop": loop, "curves": curves}
    if events:
        out["events"] = events
    return out


def pose_keys(times_and_kwargs):
    return [(t, seated(**kw)) for t, kw in times_and_kwargs]


def make_clips():
    clips = {}
    steps = 12
    lap = PEDAL_LAP_SECONDS
    ride = []
    for i in range(steps):
        phi = 360.0 * i / steps
        sway = math.sin(math.radians(phi * 2))
        ride.append((lap * i / steps, dict(phi=phi, roll=1.5 * math.sin(math.radians(phi)), chest_pitch=10 + 1.0 * sway)))
    clips["Ride a Bike"] = clip(lap, pose_keys(ride), loop=True,
                                events=[{"time": 0, "function": "BikeSound"}])
    clips["Idle"] = clip(3.0, pose_keys([
        (0.0, dict(chest_pitch=9)), (1.0, dict(chest_pitch=11, head_yaw=12)), (2.0, dict(chest_pitch=9, head_yaw=-8)),
    ]), loop=True)
    clips["bunnyHop"] = clip(0.8, pose_keys([
        (0.0, {}),
        (0.15, dict(chest_pitch=22, back=-0.03, head_pitch=-8)),
        (0.30, dict(lift=0.07, pelvis_pitch=18, chest_pitch=8)),
        (0.45, dict(lift=0.05, chest_pitch=24, head_pitch=-10)),
        (0.65, dict(lift=0.02, chest_pitch=18)),
        (0.8, {}),
    ]))
    # A manual: hips back over the rear wheel, arms straight.
    clips["manual"] = clip(1.2, pose_keys([
        (0.0, {}),
        (0.3, dict(back=0.06, lift=0.02, pelvis_pitch=21, spine_pitch=8, chest_pitch=6, head_pitch=10)),
        (0.9, dict(back=0.06, lift=0.02, pelvis_pitch=21, spine_pitch=8, chest_pitch=6, head_pitch=12)),
        (1.2, {}),
    ]))
    tuck = dict(lift=0.08, back=0.04, pelvis_pitch=26, spine_pitch=18, chest_pitch=16, head_pitch=18, elbow_out=0.6)
    clips["backflip360"] = clip(1.7, pose_keys([
        (0.0, {}),
        (0.2, tuck),
        (0.8, dict(tuck, head_pitch=-25)),
        (1.3, tuck),
        (1.7, {}),
    ]))
    clips["rightflip180"] = clip(1.2, pose_keys([
        (0.0, {}),
        (0.2, dict(lift=0.05, chest_yaw=15, head_yaw=35, chest_pitch=14)),
        (0.8, dict(lift=0.05, chest_yaw=18, head_yaw=40, chest_pitch=14)),
        (1.2, {}),
    ]))
    # Leans are additive: turns away from the rest pose, added on top of whatever is playing.
    for name, s in (("LeanLeft", 1.0), ("LeanRight", -1.0)):
        lean = {"Spine": q_euler(0, 0, 7 * s), "Chest": q_euler(0, 0, 7 * s), "Neck": q_euler(0, 0, -6 * s),
                "Head": q_euler(0, 0, -4 * s)}
        clips[name] = clip(1.0, [(0.0, (lean, OFFSET["Pelvis"]))], positions=False)
    clips["Death"] = clip(0.6, [(0.0, death(0.5)), (0.6, death(1.0))])
    return clips


def death(amount):
    """Limp, arms flung out, back arched: `amount` 0 (standing) to 1."""
    a = amount
    local = {
        "Pelvis": q_euler(-10 * a, 0, 0), "Spine": q_euler(-12 * a, 0, 0), "Chest": q_euler(-8 * a, 0, 0),
        "Neck": q_euler(-15 * a, 0, 8 * a), "Head": q_euler(-20 * a, 10 * a, 6 * a),
        "LeftUpperArm": q_euler(-10 * a, 0, -85 * a), "RightUpperArm": q_euler(-5 * a, 0, 80 * a),
        "LeftLowerArm": q_euler(-25 * a, 0, -10 * a), "RightLowerArm": q_euler(-30 * a, 0, 12 * a),
        "LeftHand": q_euler(0, 0, -15 * a), "RightHand": q_euler(0, 0, 15 * a),
        "LeftUpperLeg": q_euler(-20 * a, 0, -18 * a), "RightUpperLeg": q_euler(-35 * a, 0, 14 * a),
        "LeftLowerLeg": q_euler(30 * a, 0, 0), "RightLowerLeg": q_euler(45 * a, 0, 0),
        "LeftFoot": q_euler(30 * a, 0, 0), "RightFoot": q_euler(25 * a, 0, 0),
    }
    return local, OFFSET["Pelvis"]


def make_controller():
    stunts = ["bunnyHop", "manual", "backflip360", "rightflip180"]
    parameters = [{"name": "IsDead", "type": "bool", "default": False},
                  {"name": "Speed", "type": "float", "default": 1.0},
                  {"name": "Lean", "type": "float", "default": 0.0}]
    parameters += [{"name": s, "type": "trigger"} for s in stunts]
    alive = {"parameter": "IsDead", "mode": "ifNot"}
    base_states = [
        {"name": "Ride a Bike", "clip": "Ride a Bike", "speedParameter": "Speed"},
        {"name": "Idle", "clip": "Idle"},
    ]
    base_states += [{"name": s, "clip": s, "useAnimatorSpeed": False} for s in stunts]
    base_states.append({"name": "Death", "clip": "Death", "useAnimatorSpeed": False})
    transitions = [{"from": "*", "to": "Death", "conditions": [{"parameter": "IsDead", "mode": "if"}], "duration": 0.25}]
    transitions += [{"from": "*", "to": s, "conditions": [{"parameter": s, "mode": "if"}, alive], "duration": 0.1}
                    for s in stunts]
    transitions += [{"from": s, "to": "Ride a Bike", "exitTime": 1.0, "duration": 0.15} for s in stunts]
    transitions += [
        {"from": "Ride a Bike", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.05}],
         "duration": 0.4},
        {"from": "Idle", "to": "Ride a Bike", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.05}],
         "duration": 0.3},
    ]
    lean_layer = {
        "name": "Lean", "blending": "additive", "mask": ["Spine", "Chest", "Neck", "Head"], "defaultState": "Lean",
        "states": [
            {"name": "Lean", "blend": {"parameter": "Lean", "motions": [
                {"clip": "LeanLeft", "threshold": -1}, {"clip": None, "threshold": 0}, {"clip": "LeanRight", "threshold": 1}]}},
            {"name": "None"},
        ],
        "transitions": [{"from": "*", "to": "None", "conditions": [{"parameter": "IsDead", "mode": "if"}], "duration": 0.2}],
    }
    return {"parameters": parameters, "layers": [
        {"name": "Base", "defaultState": "Ride a Bike", "states": base_states, "transitions": transitions},
        lean_layer,
    ]}


# --- template ---------------------------------------------------------------------------------
def make_template():
    children = {}
    for name, parent, offset in BONES:
        children.setdefault(parent, []).append(name)

    def bone_object(name):
        obj = {"name": name, "node": {"position": [round(c, 4) for c in OFFSET[name]]}}
        if name in children:
            obj["children"] = [bone_object(c) for c in children[name]]
        return obj

    return {
        "name": "Rider", "tag": "Person",
        "components": [{"type": "Animator", "controller": "Rider"}],
        "children": [
            {"name": "Body", "components": [
                {"type": "SkinnedMeshRenderer", "mesh": "Rider", "rootBone": "Pelvis"},
                {"type": "MeshRenderer", "color": list(MATERIALS[MAT["Jersey"]][1])},
            ]},
            bone_object("Pelvis"),
        ],
    }


# --- writing ----------------------------------------------------------------------------------
def pretty(value, indent=0):
    """JSON with one key per line, but lists of plain values and small objects on one line."""
    pad = "  " * (indent + 1)
    if isinstance(value, list) and any(isinstance(v, (dict, list)) for v in value):
        return "[\n" + ",\n".join(pad + pretty(v, indent + 1) for v in value) + "\n" + "  " * indent + "]"
    if isinstance(value, dict):
        flat = json.dumps(value)
        if len(flat) <= 90 and not any(isinstance(v, dict) or (isinstance(v, list) and v and isinstance(v[0], (dict, list)))
                                       for v in value.values()):
            return flat
        items = ",\n".join(pad + json.dumps(k) + ": " + pretty(v, indent + 1) for k, v in value.items())
        return "{\n" + items + "\n" + "  " * indent + "}"
    return json.dumps(value)


def write(relative, data, compact=False):
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, separators=(",", ":")) if compact else pretty(data))
        f.write("\n")


def write_clip(name, data):
    """One line per curve: diffs stay readable, files stay small."""
    path = os.path.join(OUT, "Animations", name + ".clip.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ['{"length": %s, "loop": %s,' % (json.dumps(data["length"]), json.dumps(data["loop"]))]
    if "events" in data:
        lines.append(' "events": %s,' % json.dumps(data["events"]))
    lines.append(' "curves": [')
    lines.append(",\n".join("  " + json.dumps(c, separators=(", ", ": ")) for c in data["curves"]))
    lines.append(" ]}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    m = build_mesh()
    check_closed(m)
    normals = m.normals()
    skin = []
    for weights in m.skin:
        bones = [b for b, _ in weights] + [0] * (4 - len(weights))
        ws = [round(x, 3) for _, x in weights] + [0.0] * (4 - len(weights))
        skin += bones + ws
    mesh = {
        "bones": [{"name": n, **({"parent": p} if p else {}), "position": [round(c, 4) for c in o]} for n, p, o in BONES],
        "materials": [{"name": n, "color": list(c)} for n, c in MATERIALS],
        "positions": [round(c, 4) for p in m.positions for c in p],
        "normals": [round(c, 3) for n in normals for c in n],
        "skin": skin,
        "submeshes": m.submeshes,
    }
    write("Models/Rider.mesh.json", mesh, compact=True)
    for name, data in make_clips().items():
        write_clip(name, data)
    write("Animations/Rider.controller.json", make_controller())
    write("Entities/Rider.tmpl", make_template())
    triangles = sum(len(s) for s in m.submeshes) // 3
    print("rider: %d vertices, %d triangles, %d bones" % (len(m.positions), triangles, len(BONES)))


if __name__ == "__main__":
    main()
