#!/usr/bin/env python3
"""Builds the four vehicle templates from their part lists.

    python3 tools/make_vehicles.py            # writes Assets/GameMain/Entities/{MyBike,MyCar,FlyChair,MyMotorBike}.tmpl

Each vehicle is a low-poly model made of the engine's procedural shapes (tubes are cylinders
between two points) and the wheel kit's ProceduralWheel, with the rigid body, colliders and
components the game's code expects, and the rider of Entities/Rider.tmpl (written by
tools/make_rider.py) seated on it with the components that vehicle's rider needs. Run it again
after changing the rider.

Coordinates: +X right, +Y up, +Z forward (vehicles face +Z in their templates; the game turns
them to face the course). A vehicle's origin is its body's origin: for the bicycle and the
motorbike the middle between the axles at axle height, for the car and the chair the middle of
the body on the ground plane. Positions in a part list are in the vehicle's frame; the script
works out every part's pose below its parent.

The rider's mounting points (docs/animation.md, rider space: the top of the saddle, metres):
hand grips (+-0.25, 0.22, 0.70), crank centre (0, -0.65, 0.10), crank radius 0.17, pedals at
x = +-0.12. Every vehicle puts its grips and foot rests there.
"""

import copy
import json
import math
import os

from asset_out import output_root

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENTITIES = os.path.join(ROOT, "Assets", "GameMain", "Entities")

GRIP = (0.25, 0.22, 0.70)
CRANK = (0.0, -0.65, 0.10)
CRANK_RADIUS = 0.17
PEDAL_X = 0.12

# ---------------------------------------------------------------------------------------------
# Rotations: quaternions (x, y, z, w); Euler angles in the engine's order (Z, then X, then Y).


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def q_axis(degrees, axis):
    h = math.radians(degrees) / 2
    n = math.sqrt(sum(c * c for c in axis))
    return (axis[0] / n * math.sin(h), axis[1] / n * math.sin(h), axis[2] / n * math.sin(h), math.cos(h))


def q_euler(e):
    return q_mul(q_axis(e[1], (0, 1, 0)), q_mul(q_axis(e[0], (1, 0, 0)), q_axis(e[2], (0, 0, 1))))


def q_inv(q):
    return (-q[0], -q[1], -q[2], q[3])


def q_rotate(q, v):
    p = q_mul(q_mul(q, (v[0], v[1], v[2], 0)), q_inv(q))
    return (p[0], p[1], p[2])


def q_to_euler(q):
    x, y, z, w = q
    m12 = 2 * (y * z - w * x)
    m02 = 2 * (x * z + w * y)
    m22 = 1 - 2 * (x * x + y * y)
    m10 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    ex = math.degrees(math.asin(max(-1.0, min(1.0, -m12))))
    ey = math.degrees(math.atan2(m02, m22))
    ez = math.degrees(math.atan2(m10, m11))
    return (ex, ey, ez)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def length(a):
    return math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)


def mirror(p):
    return (-p[0], p[1], p[2])


def y_towards(d):
    """Euler angles turning +Y to the direction d."""
    n = length(d)
    dx, dy, dz = d[0] / n, d[1] / n, d[2] / n
    c = math.degrees(math.asin(max(-1.0, min(1.0, -dx))))
    a = math.degrees(math.atan2(dz, dy)) if abs(dx) < 0.999999 else 0.0
    return (a, 0.0, c)


# ---------------------------------------------------------------------------------------------
# Parts: each is built in the vehicle's frame and placed below its parent by Part.local().


class Part:
    def __init__(self, name, position=(0, 0, 0), rotation=(0, 0, 0), components=None, tag=None, active=None,
                 layer=None):
        self.name = name
        self.position = position
        self.rotation = q_euler(rotation)
        self.components = components or []
        self.tag = tag
        self.active = active
        self.layer = layer
        self.children = []
        self.raw = None    # a finished object (the rider), placed as it is

    def add(self, *parts):
        self.children.extend(parts)
        return self

    def to_object(self, parent=None):
        if self.raw is not None:
            obj = copy.deepcopy(self.raw)
        else:
            obj = {"name": self.name}
            if self.tag:
                obj["tag"] = self.tag
            if self.layer is not None:
                obj["layer"] = self.layer
            if self.active is not None:
                obj["active"] = self.active
        if parent is None:
            position, rotation = self.position, self.rotation
        else:
            inverse = q_inv(parent.rotation)
            position = q_rotate(inverse, sub(self.position, parent.position))
            rotation = q_mul(inverse, self.rotation)
        node = {}
        if length(position) > 1e-6:
            node["position"] = [r(v) for v in position]
        euler = q_to_euler(rotation)
        if max(abs(v) for v in euler) > 1e-4:
            node["rotation"] = [r(v, 2) for v in euler]
        if node:
            obj["node"] = node
        if self.raw is None:
            if self.components:
                obj["components"] = self.components
            if self.children:
                obj["children"] = [c.to_object(self) for c in self.children]
        else:
            obj.setdefault("components", []).extend(self.components)
        return obj


def r(v, digits=4):
    v = round(v, digits)
    return 0.0 if v == 0 else v


def render(color, specular=0.25):
    return {"type": "MeshRenderer", "color": color, "specular": specular}


def shape(kind, **fields):
    d = {"type": "ProceduralMesh", "shape": kind}
    d.update(fields)
    return d


def box(name, position, size, color, rotation=(0, 0, 0), specular=0.25):
    return Part(name, position, rotation, [shape("Box", size=list(size)), render(color, specular)])


def cylinder(name, position, radius, height, color, rotation=(0, 0, 0), segments=14, specular=0.3):
    return Part(name, position, rotation,
                [shape("Cylinder", radius=radius, height=height, segments=segments), render(color, specular)])


def sphere(name, position, radius, color, segments=12, specular=0.3):
    return Part(name, position, (0, 0, 0), [shape("Sphere", radius=radius, segments=segments), render(color, specular)])


def capsule(name, position, radius, height, color, rotation=(0, 0, 0), segments=14, specular=0.3):
    return Part(name, position, rotation,
                [shape("Capsule", radius=radius, height=height, segments=segments), render(color, specular)])


def tube(name, a, b, radius, color, segments=10, specular=0.45):
    """A cylinder from point a to point b."""
    return cylinder(name, scale(add(a, b), 0.5), radius, length(sub(b, a)), color, y_towards(sub(b, a)), segments,
                    specular)


def wheel(name, position, colors, rotation=(0, 0, 0), **fields):
    d = {"type": "ProceduralWheel"}
    d.update(fields)
    return Part(name, position, rotation, [d, {"type": "MeshRenderer", "colors": colors, "specular": 0.35}])


def flame(name, position, direction, length_, radius, active=False):
    """An exhaust or rocket flame along `direction` from `position`: an orange sheath around a
    yellow core."""
    unit = scale(direction, 1 / length(direction))
    centre = add(position, scale(unit, length_ / 2))
    turn = y_towards(unit)
    part = Part(name, centre, turn, active=active)
    part.add(capsule("Sheath", centre, radius, length_, "#ff7b1c", turn, specular=0.1),
             capsule("Core", add(centre, scale(unit, -length_ * 0.12)), radius * 0.55, length_ * 0.7, "#ffe36b",
                     turn, specular=0.1))
    return part


# ---------------------------------------------------------------------------------------------
# The rider.


# Component fields of the rider's template that name objects in it; placed in a vehicle's
# template they must name them from the vehicle's root.
RIDER_REFERENCES = ("rootBone", "bones")


def rebase_references(obj, prefix):
    for component in obj.get("components", []):
        for field in RIDER_REFERENCES:
            if isinstance(component.get(field), str):
                component[field] = prefix + "/" + component[field]
            elif isinstance(component.get(field), list):
                component[field] = [prefix + "/" + v if isinstance(v, str) else v for v in component[field]]
    for child in obj.get("children", []):
        rebase_references(child, prefix)


# The rider model's submeshes: skin, jersey, shorts, helmet, gear (gloves and shoes).
RIDER_SKIN = "#dda98a"

# Colours that stand out from every level's ground and road (greens, greys, browns, sand): hot
# pink, cyan and yellow, which no course uses, on the riders' jerseys and helmets and on the
# vehicles' bodies; dark parts stay dark for their shape.
HOT_PINK = "#ff2e88"
HOT_CYAN = "#19d3f0"
HOT_YELLOW = "#ffd400"
BRIGHT_WHITE = "#f4f4f4"


def dress(obj, outfit):
    """Gives the rider's body its submesh colours (skin, then `outfit`: jersey, shorts, helmet,
    gear)."""
    for child in obj.get("children", []):
        if child["name"] == "Body":
            for component in child["components"]:
                if component["type"] == "MeshRenderer":
                    component.pop("color", None)
                    component["colors"] = [RIDER_SKIN] + list(outfit)
                    component["specular"] = 0.2


def rider(position, components, path, outfit, hull=True, cuttable=False):
    """The rider of Entities/Rider.tmpl seated with its saddle point at `position`, its root at
    `path` in the vehicle's template, with extra components on its root and, for hazards that
    look for a rider, a torso collider tagged "Person" on a child. A `cuttable` rider can be baked
    into the static copy the blade cuts when a hazard hits it."""
    with open(os.path.join(ENTITIES, "Rider.tmpl")) as f:
        template = json.load(f)
    template.pop("node", None)
    rebase_references(template, path)
    dress(template, outfit)
    if hull:
        # The torso volume; its node stands at the rider's feet, the box raised over it, because
        # a cannon aims a metre above the node it sees: there, at the saddle.
        template["children"].append({"name": "Hull", "tag": "Person", "node": {"position": [0, -0.9, 0.18]},
                                     "components": [{"type": "BoxCollider", "center": [0, 1.26, 0],
                                                     "size": [0.42, 0.72, 0.42]}]})
    if cuttable:
        components = components + [{"type": "GenerateSaticMesh", "skinnedMesh": path + "/Body"}]
    part = Part("Rider", position, components=components)
    part.raw = template
    return part


def seat(position, rider_components, outfit, path="Seat", hull=True, cuttable=False):
    """A RiderSeat with its rider; `path` is the seat's path in the template."""
    part = Part("Seat", position, components=[{"type": "RiderSeat", "rider": path + "/Rider"}])
    part.add(rider(position, rider_components, path + "/Rider", outfit, hull, cuttable))
    return part


RESTING_RIDER = [{"type": "AnimatorFloat", "parameter": "Speed", "value": 0}, {"type": "RiderRagdoll"}]

TYRE = "#1c1c1e"
RIM = "#c5cad0"
SPOKE = "#e3e6e8"
HUB = "#6b7078"
DARK = "#2b2d31"
CHROME = "#d0d4d8"

# ---------------------------------------------------------------------------------------------
# The bicycle: body origin between the axles at axle height; wheels 0.34 m, wheelbase 1.06 m.

BIKE_RADIUS = 0.34
BIKE_AXLE_Z = 0.53
BIKE_HEAD_ANGLE = 71.0          # degrees from the ground
BIKE_TRAVEL = 0.12              # spring travel, metres
BIKE_SAG = 0.06                 # spring compression under the bike's weight
BIKE_MASS = 250.0
BIKE_SPRING = BIKE_MASS * 9.81 / 2 / BIKE_SAG
FRAME = HOT_PINK


def ground(p):
    """A point given above the ground, in the bicycle's frame (origin at axle height)."""
    return (p[0], p[1] - BIKE_RADIUS, p[2])


def steering_axis(t):
    """The point t metres up the bicycle's steering axis from the front axle (ground frame)."""
    a = math.radians(BIKE_HEAD_ANGLE)
    return (0.0, BIKE_RADIUS + t * math.sin(a), BIKE_AXLE_Z - t * math.cos(a))


def bicycle():
    saddle = (0.0, 0.95, -0.15)                     # the top of the saddle, above the ground
    bb = add(saddle, CRANK)                         # the crank centre
    grip = add(saddle, GRIP)
    seat_cluster = (0.0, 0.82, bb[2] + (saddle[2] - bb[2]) * (0.82 - bb[1]) / (saddle[1] - bb[1]))
    head_low = steering_axis((0.80 - BIKE_RADIUS) / math.sin(math.radians(BIKE_HEAD_ANGLE)))
    head_top = steering_axis((0.99 - BIKE_RADIUS) / math.sin(math.radians(BIKE_HEAD_ANGLE)))
    stem_top = steering_axis((1.06 - BIKE_RADIUS) / math.sin(math.radians(BIKE_HEAD_ANGLE)))
    rear = (0.0, BIKE_RADIUS, -BIKE_AXLE_Z)
    front = (0.0, BIKE_RADIUS, BIKE_AXLE_Z)
    tilt = (BIKE_HEAD_ANGLE - 90.0, 0.0, 0.0)       # turns +Y up the steering axis

    root = Part("MyBike", tag="Player", components=[
        {"type": "RigidBody", "mass": BIKE_MASS, "drag": 0.05, "angularDrag": 0.3},
        {"type": "BoxCollider", "center": list(ground((0, 0.57, 0))), "size": [0.22, 0.86, 1.3], "friction": 0.4},
        {"type": "WheelVehicle"},
        {"type": "BicycleBody", "frontWheel": "FrontWheel", "rearWheel": "RearWheel", "centerOfMass": "CoM",
         "steeringPivot": "Fork"},
        {"type": "BicycleKeyboard"},
    ])

    frame = Part("Frame")
    g = ground
    frame.add(
        tube("Seat Tube", g(bb), g(seat_cluster), 0.021, FRAME),
        tube("Top Tube", g(seat_cluster), g(add(head_top, (0, -0.03, 0))), 0.022, FRAME),
        tube("Down Tube", g(bb), g(add(head_low, (0, 0.02, 0))), 0.026, FRAME),
        tube("Head Tube", g(head_low), g(head_top), 0.028, FRAME),
        tube("Seat Post", g(seat_cluster), g(add(saddle, (0, -0.03, 0.005))), 0.014, CHROME),
        box("Saddle", g(add(saddle, (0, -0.018, 0.02))), (0.15, 0.04, 0.27), "#3a2a22", specular=0.15),
        box("Saddle Nose", g(add(saddle, (0, -0.028, 0.16))), (0.06, 0.03, 0.08), "#3a2a22", specular=0.15),
        cylinder("Bottom Bracket", g(bb), 0.03, 0.1, DARK, (0, 0, 90)),
    )
    for side in (-1, 1):
        frame.add(
            tube("Chain Stay %s" % ("L" if side < 0 else "R"), g((side * 0.035, bb[1], bb[2] - 0.02)),
                 g((side * 0.055, rear[1], rear[2] + 0.02)), 0.012, FRAME),
            tube("Seat Stay %s" % ("L" if side < 0 else "R"), g((side * 0.025, seat_cluster[1] - 0.02, seat_cluster[2] - 0.02)),
                 g((side * 0.055, rear[1] + 0.02, rear[2] + 0.01)), 0.011, FRAME),
        )
    frame.add(cylinder("Chainring", g((0.06, bb[1], bb[2])), 0.095, 0.008, "#9aa0a8", (0, 0, 90), segments=24),
              cylinder("Sprocket", g((0.06, rear[1], rear[2])), 0.038, 0.01, "#9aa0a8", (0, 0, 90), segments=16),
              tube("Chain Top", g((0.06, bb[1] + 0.095, bb[2])), g((0.06, rear[1] + 0.038, rear[2])), 0.005, DARK),
              tube("Chain Bottom", g((0.06, bb[1] - 0.095, bb[2])), g((0.06, rear[1] - 0.038, rear[2])), 0.005, DARK),
              box("Rear Light", g((0, seat_cluster[1] + 0.02, seat_cluster[2] - 0.07)), (0.04, 0.03, 0.02), "#e03030",
                  specular=0.8))

    fork = Part("Fork", g(head_low), tilt)
    crown = steering_axis((0.80 - BIKE_RADIUS) / math.sin(math.radians(BIKE_HEAD_ANGLE)) - 0.03)
    bar_mid = (0.0, grip[1] - 0.02, grip[2] - 0.03)
    fork.add(box("Crown", g(crown), (0.14, 0.03, 0.05), FRAME, tilt))
    for side in (-1, 1):
        fork.add(tube("Blade %s" % ("L" if side < 0 else "R"), g((side * 0.055, crown[1], crown[2])),
                      g((side * 0.055, front[1], front[2])), 0.014, FRAME))
    fork.add(
        tube("Steerer", g(head_top), g(stem_top), 0.016, CHROME),
        tube("Stem", g(stem_top), g(bar_mid), 0.017, DARK),
        tube("Bar", g((-0.30, grip[1], grip[2])), g((0.30, grip[1], grip[2])), 0.012, DARK),
        tube("Bar Rise L", g(bar_mid), g((-0.12, grip[1], grip[2])), 0.012, DARK),
        tube("Bar Rise R", g(bar_mid), g((0.12, grip[1], grip[2])), 0.012, DARK),
        cylinder("Grip L", g((-0.27, grip[1], grip[2])), 0.017, 0.1, "#111111", (0, 0, 90), specular=0.1),
        cylinder("Grip R", g((0.27, grip[1], grip[2])), 0.017, 0.1, "#111111", (0, 0, 90), specular=0.1),
        sphere("Lamp", g(add(bar_mid, (0, -0.06, 0.05))), 0.04, "#fff4c2", specular=0.9),
    )

    crank = Part("Crank", g(bb), components=[
        {"type": "pedalControls", "animator": "Seat/Rider", "pedalLeft": "Crank/PedalLeft",
         "pedalRight": "Crank/PedalRight", "CoM": "CoM", "veloMan": "Seat/Rider", "stuntBike": "."}])
    crank.add(
        tube("Arm L", g((-0.085, bb[1], bb[2])), g((-0.085, bb[1] + CRANK_RADIUS, bb[2])), 0.012, CHROME),
        tube("Arm R", g((0.085, bb[1], bb[2])), g((0.085, bb[1] - CRANK_RADIUS, bb[2])), 0.012, CHROME),
        cylinder("PedalLeft", g((-PEDAL_X - 0.015, bb[1] + CRANK_RADIUS, bb[2])), 0.024, 0.09, DARK, (0, 0, 90), 8),
        cylinder("PedalRight", g((PEDAL_X + 0.015, bb[1] - CRANK_RADIUS, bb[2])), 0.024, 0.09, DARK, (0, 0, 90), 8),
    )

    bike_wheel = dict(radius=BIKE_RADIUS, tyreWidth=0.045, tyreDepth=0.045, rimDepth=0.025, rimWidth=0.025,
                      spokes=20, spokeWidth=0.006, hubRadius=0.028, hubWidth=0.1, segments=36)
    wheel_fields = dict(radius=BIKE_RADIUS, suspensionDistance=BIKE_TRAVEL, spring=round(BIKE_SPRING), damper=2600,
                        grip=1.7, rollInfluence=0.3)
    front_node = add(front, scale(sub(steering_axis(1), front), BIKE_TRAVEL - BIKE_SAG))
    rear_node = add(rear, (0, BIKE_TRAVEL - BIKE_SAG, 0))
    colors = [TYRE, RIM, SPOKE, HUB]
    root.add(
        Part("CoM", (0, 0.30, 0)),
        frame, fork, crank,
        Part("FrontWheel", g(front_node), tilt, [dict(type="VehicleWheel", model="FrontWheelModel", **wheel_fields)]),
        Part("RearWheel", g(rear_node), (0, 0, 0), [dict(type="VehicleWheel", model="RearWheelModel", **wheel_fields)]),
        wheel("FrontWheelModel", g(front), colors, **bike_wheel),
        wheel("RearWheelModel", g(rear), colors, **bike_wheel),
        seat(g(saddle), [{"type": "SoundRideABike"}, {"type": "BicycleRider"}, {"type": "RiderRagdoll"}],
             (HOT_YELLOW, "#1d2a4a", HOT_CYAN, "#222326"), cuttable=True),
        Part("Back", g((0, 0.9, -0.2)), components=[{"type": "UprightAnchor"}]),
        Part("GroundSensor", g((0, 0.02, 0)), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [0.16, 0.12, 1.1]}, {"type": "MyBikeOver"}]),
    )
    return root


# ---------------------------------------------------------------------------------------------
# The motorbike: body origin between the axles at axle height; the model leans on its own node.

MOTO_RADIUS = 0.33
MOTO_AXLE_Z = 0.72
MOTO_RED = "#ee1c2e"


def motorbike():
    def g(p):
        return (p[0], p[1] - MOTO_RADIUS, p[2])

    saddle = (0.0, 0.95, -0.15)
    grip = add(saddle, GRIP)
    peg = add(saddle, CRANK)
    front = (0.0, MOTO_RADIUS, MOTO_AXLE_Z)
    rear = (0.0, MOTO_RADIUS, -MOTO_AXLE_Z)
    rake = math.radians(66)
    head = (0.0, MOTO_RADIUS + 0.66 * math.sin(rake), MOTO_AXLE_Z - 0.66 * math.cos(rake))
    root = Part("MyMotorBike", tag="Player", components=[
        {"type": "RigidBody", "mass": 2000, "drag": 1.0, "angularDrag": 0.5, "constraints": 96,
         "centerOfMass": [0, 0.3, 0]},
        {"type": "SphereCollider", "center": [0, 0, MOTO_AXLE_Z], "radius": MOTO_RADIUS, "friction": 0.0},
        {"type": "SphereCollider", "center": [0, 0, -MOTO_AXLE_Z], "radius": MOTO_RADIUS, "friction": 0.0},
        {"type": "BoxCollider", "center": list(g((0, 0.72, 0))), "size": [0.42, 0.56, 1.5], "friction": 0.2},
        # A flight ends with the wheels 15 cm over the ground, where the landing is judged.
        {"type": "PitchKeeper", "touchDistance": MOTO_RADIUS + 0.15, "leanRate": 100},
    ])
    model = Part("Model", components=[
        {"type": "MotorBike", "FrontWheel": "Model/FrontWheel", "BackWheel": "Model/BackWheel", "Fire": "Model/Fire"}])
    moto_wheel = dict(radius=MOTO_RADIUS, tyreWidth=0.12, tyreDepth=0.09, rimDepth=0.03, rimWidth=0.06, spokes=5,
                      spokeWidth=0.035, hubRadius=0.06, hubWidth=0.14, segments=32)
    colors = [TYRE, "#3a3d42", "#b8bcc2", CHROME]
    exhaust_end = (0.17, 0.58, -0.86)
    model.add(
        wheel("FrontWheel", g(front), colors, **moto_wheel),
        wheel("BackWheel", g(rear), colors, **dict(moto_wheel, tyreWidth=0.16)),
        box("Engine", g((0, 0.47, 0.08)), (0.3, 0.34, 0.46), "#3b3e44", specular=0.5),
        cylinder("Cylinder Head", g((0, 0.66, 0.2)), 0.12, 0.32, "#8d939b", (0, 0, 90), specular=0.6),
        capsule("Tank", g((0, 0.9, 0.2)), 0.17, 0.62, MOTO_RED, (90, 0, 0), specular=0.7),
        box("Tank Stripe", g((0, 1.03, 0.2)), (0.06, 0.05, 0.5), "#f5f5f5", specular=0.5),
        box("Saddle", g((0, 0.9, -0.2)), (0.28, 0.09, 0.5), "#161616", specular=0.15),
        box("Tail", g((0, 0.92, -0.56)), (0.22, 0.14, 0.34), MOTO_RED, (-8, 0, 0), specular=0.7),
        box("Tail Light", g((0, 0.92, -0.74)), (0.14, 0.05, 0.02), "#ff2020", specular=0.9),
        box("Fairing", g((0, 0.86, 0.55)), (0.36, 0.34, 0.2), MOTO_RED, (-20, 0, 0), specular=0.7),
        box("Screen", g((0, 1.07, 0.52)), (0.3, 0.14, 0.02), "#9fd3ff", (-35, 0, 0), specular=0.9),
        sphere("Headlight", g((0, 0.86, 0.66)), 0.075, "#fff6cc", specular=0.9),
        box("Front Fender", g((0, front[1] + 0.37, front[2] + 0.04)), (0.14, 0.03, 0.42), MOTO_RED, (0, 0, 0)),
        box("Number Plate", g((0, 0.72, -0.86)), (0.16, 0.1, 0.01), "#f0d030"),
        tube("Frame Rail", g((0, 0.95, 0.42)), g((0, 0.5, -0.18)), 0.03, "#2a2c30"),
        tube("Exhaust Pipe", g((0.12, 0.4, 0.25)), g((0.17, 0.5, -0.5)), 0.03, CHROME, specular=0.8),
        tube("Muffler", g((0.17, 0.5, -0.5)), g(exhaust_end), 0.055, CHROME, specular=0.8),
        flame("Fire", g(exhaust_end), (0.0, 0.25, -1.0), 0.4, 0.07),
        tube("Bar", g((-0.3, grip[1], grip[2])), g((0.3, grip[1], grip[2])), 0.014, DARK),
        tube("Bar Post", g(head), g((0, grip[1], grip[2] - 0.02)), 0.02, DARK),
        cylinder("Grip L", g((-0.27, grip[1], grip[2])), 0.02, 0.1, "#111111", (0, 0, 90), specular=0.1),
        cylinder("Grip R", g((0.27, grip[1], grip[2])), 0.02, 0.1, "#111111", (0, 0, 90), specular=0.1),
        cylinder("Peg L", g((-0.16, peg[1], peg[2])), 0.018, 0.12, CHROME, (0, 0, 90)),
        cylinder("Peg R", g((0.16, peg[1], peg[2])), 0.018, 0.12, CHROME, (0, 0, 90)),
        # A bright jersey: a dark one vanished against the grey roads.
        seat(g(saddle), RESTING_RIDER, (HOT_CYAN, BRIGHT_WHITE, HOT_YELLOW, "#111113"), "Model/Seat", cuttable=True),
    )
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        model.add(tube("Fork " + s, g((side * 0.09, head[1], head[2])), g((side * 0.09, front[1], front[2])), 0.026,
                       CHROME, specular=0.8),
                  tube("Swingarm " + s, g((side * 0.11, 0.42, -0.14)), g((side * 0.11, rear[1], rear[2])), 0.025,
                       "#2a2c30"))
    # Nothing else points the camera at the motorbike: it does so itself.
    root.add(model, Part("Back", g((0, 1.1, -0.3)), components=[{"type": "UprightAnchor"}, {"type": "FollowCameraTarget"}]))
    return root


# ---------------------------------------------------------------------------------------------
# The car: an open buggy, so its driver shows. Body origin on the ground under its middle.

CAR_RADIUS = 0.36
CAR_TRACK = 0.70          # half the track
CAR_AXLE_Z = 1.1
CAR_TRAVEL = 0.2
CAR_MASS = 1200.0
CAR_SPRING = 36000.0
CAR_BODY = "#ffb000"
CAR_TRIM = "#c97a00"
# The car's drive (CarController): the front wheels steer and drive (they pull it up a step its
# rear would hang from); the rear wheels are free, and take the speed-up button's torque. Torques in N m at
# the tyre: the drive climbs the steepest 25-degree road with room to spare and brakes at about
# 0.6 g; the anti-roll bars (N per metre of spring difference) keep it flat through the bends.
CAR_WHEELS = ("FrontLeft", "FrontRight", "RearLeft", "RearRight")
CAR_MOTOR_TORQUE = 1300.0
CAR_BRAKE_TORQUE = 1400.0
CAR_ANTI_ROLL = 9000.0
# Steer angles (degrees) at a standstill and from 20 m/s on: the least is well under the 20 the
# car was first given, so a held key at speed bends the line instead of spinning the car (the
# autopilot's jump on level 8 still wants the angle it has at 10 m/s).
CAR_STEER_STANDING = 35.0
CAR_STEER_FAST = 8.0


def car():
    sag = CAR_MASS * 9.81 / 4 / CAR_SPRING
    driver = (0.0, 1.02, -0.25)
    wheel_y = CAR_RADIUS + CAR_TRAVEL - sag
    root = Part("MyCar", tag="Player", components=[
        {"type": "RigidBody", "mass": CAR_MASS, "drag": 0.05, "angularDrag": 0.3, "centerOfMass": [0, 0.45, 0]},
        {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [1.3, 0.5, 3.3]},
        {"type": "WheelVehicle"},
        {"type": "CarController", "wheels": [name + "Wheel" for name in CAR_WHEELS],
         "steer": [1, 1, 0, 0], "power": [1, 1, 0, 0], "maxMotorTorque": CAR_MOTOR_TORQUE,
         "maxBrakeTorque": CAR_BRAKE_TORQUE, "antiRollBarForce": CAR_ANTI_ROLL, "CarFire": "CarFire",
         "maxSteeringAngle": CAR_STEER_STANDING, "minSteeringAngle": CAR_STEER_FAST},
    ])
    colors = [TYRE, "#d9dde2", "#aeb4bb", "#6b7078"]
    car_wheel = dict(radius=CAR_RADIUS, tyreWidth=0.26, tyreDepth=0.13, rimDepth=0.05, rimWidth=0.2, spokes=6,
                     spokeWidth=0.05, hubRadius=0.07, hubWidth=0.24, segments=32)
    wheel_fields = dict(radius=CAR_RADIUS, suspensionDistance=CAR_TRAVEL, spring=CAR_SPRING, damper=4200, grip=1.6,
                        rollInfluence=0.1)
    body = Part("Body")
    body.add(
        box("Tub", (0, 0.55, 0), (1.3, 0.36, 3.0), CAR_BODY, specular=0.6),
        box("Hood", (0, 0.78, 1.05), (1.3, 0.14, 0.9), CAR_BODY, (-6, 0, 0), specular=0.6),
        box("Nose", (0, 0.6, 1.62), (1.2, 0.3, 0.2), CAR_TRIM, specular=0.5),
        box("Engine Deck", (0, 0.82, -1.15), (1.3, 0.2, 0.7), CAR_TRIM, specular=0.5),
        box("Floor", (0, 0.24, -0.1), (1.3, 0.04, 1.8), DARK),
        box("Seat Base", (0, driver[1] - 0.07, driver[2] - 0.02), (0.5, 0.14, 0.5), "#222222", specular=0.1),
        box("Seat Riser", (0, 0.82, driver[2] - 0.02), (0.4, 0.26, 0.4), DARK),
        box("Seat Back", (0, driver[1] + 0.25, driver[2] - 0.3), (0.5, 0.62, 0.1), "#222222", (-12, 0, 0), specular=0.1),
        box("Dash", (0, 0.9, 0.62), (1.2, 0.16, 0.12), DARK),
        sphere("Lamp L", (-0.45, 0.68, 1.73), 0.1, "#fff6cc", specular=0.9),
        sphere("Lamp R", (0.45, 0.68, 1.73), 0.1, "#fff6cc", specular=0.9),
        box("Tail Lamps", (0, 0.68, -1.52), (1.0, 0.08, 0.04), "#ff2a2a", specular=0.9),
        cylinder("Exhaust", (0.45, 0.45, -1.55), 0.06, 0.25, CHROME, (90, 0, 0), specular=0.8),
    )
    wheel_centre = add(driver, (0, GRIP[1], GRIP[2] - 0.03))
    body.add(tube("Steering Column", (0, 0.82, 0.62), wheel_centre, 0.025, DARK),
             cylinder("Steering Wheel", wheel_centre, 0.2, 0.03, "#111111", (-65, 0, 0), segments=20, specular=0.2))
    for x in (-0.62, 0.62):
        body.add(tube("Roll Bar %s" % ("L" if x < 0 else "R"), (x, 0.74, -0.7), (x * 0.85, 2.08, -0.6), 0.04, CHROME),
                 tube("Roll Brace %s" % ("L" if x < 0 else "R"), (x * 0.85, 2.08, -0.6), (x, 0.74, 0.0), 0.03, CHROME))
    body.add(tube("Roll Bar Top", (-0.53, 2.08, -0.6), (0.53, 2.08, -0.6), 0.04, CHROME))
    for x in (-1, 1):
        for z in (-1, 1):
            body.add(box("Fender %s%s" % ("F" if z > 0 else "R", "L" if x < 0 else "R"),
                         (x * CAR_TRACK, CAR_RADIUS * 2 + 0.08, z * CAR_AXLE_Z), (0.32, 0.05, 0.85), CAR_BODY,
                         specular=0.6))
    root.add(body)
    for z in (1, -1):
        for x in (-1, 1):
            name = ("Front" if z > 0 else "Rear") + ("Left" if x < 0 else "Right")
            root.add(Part(name + "Wheel", (x * CAR_TRACK, wheel_y, z * CAR_AXLE_Z), components=[
                dict(type="VehicleWheel", model=name + "WheelModel", **wheel_fields)]),
                wheel(name + "WheelModel", (x * CAR_TRACK, CAR_RADIUS, z * CAR_AXLE_Z), colors, **car_wheel))
    root.add(seat(driver, RESTING_RIDER, (HOT_PINK, "#3a3f4a", HOT_CYAN, "#222222"), cuttable=True),
             flame("CarFire", (0.45, 0.45, -1.68), (0, 0.1, -1), 0.5, 0.08),
             Part("Back", (0, 1.5, -0.8), components=[{"type": "UprightAnchor"}]))
    return root


# ---------------------------------------------------------------------------------------------
# The flying chair: an armchair with two rockets on its back. Origin on the ground under it.

CHAIR = "#e0359b"
# The rockets' push in flight (ChairRocket), m/s²: level it cruises at cruise / drag (10 m/s),
# pitched fully forward at (cruise + pitch) / drag (20 m/s); fully rolled it slides sideways
# at up to side / drag (8 m/s: enough for the bends, while a second of roll, with the form's
# one-second tilt there and back, moves it 7 m across rather than 10).
CHAIR_CRUISE = 15.0
CHAIR_PITCH_THRUST = 15.0
CHAIR_SIDE_THRUST = 12.0
CHAIR_DRAG = 1.5


def fly_chair():
    sit = (0.0, 0.62, 0.0)
    root = Part("FlyChair", tag="Player", components=[
        {"type": "RigidBody", "mass": 120, "drag": 0.1, "angularDrag": 0.5, "constraints": 112},
        {"type": "BoxCollider", "center": [0, 0.45, -0.05], "size": [0.8, 0.9, 0.8]},
        {"type": "ChairController", "FIre": "FIre"},
        {"type": "ChairRocket", "cruise": CHAIR_CRUISE, "pitchThrust": CHAIR_PITCH_THRUST,
         "sideThrust": CHAIR_SIDE_THRUST, "drag": CHAIR_DRAG},
    ])
    chair = Part("Chair", tag="FlyChair")
    chair.add(
        box("Cushion", (0, 0.5, 0.02), (0.66, 0.16, 0.62), CHAIR, specular=0.2),
        box("Back", (0, 0.95, -0.32), (0.66, 0.8, 0.14), CHAIR, (-8, 0, 0), specular=0.2),
        box("Arm L", (-0.38, 0.66, 0.0), (0.12, 0.22, 0.62), "#b01f78", specular=0.2),
        box("Arm R", (0.38, 0.66, 0.0), (0.12, 0.22, 0.62), "#b01f78", specular=0.2),
        box("Base", (0, 0.3, 0), (0.7, 0.26, 0.66), "#8c1a60", specular=0.2),
    )
    for x in (-1, 1):
        for z in (-1, 1):
            chair.add(cylinder("Leg %d%d" % (x, z), (x * 0.3, 0.085, z * 0.27), 0.035, 0.17, "#3b2a1e", segments=8))
    for x in (-0.22, 0.22):
        s = "L" if x < 0 else "R"
        chair.add(
            cylinder("Rocket " + s, (x, 0.95, -0.52), 0.11, 0.8, "#d8dde3", specular=0.7),
            capsule("Rocket Nose " + s, (x, 1.35, -0.52), 0.11, 0.3, "#e63946", specular=0.6),
            box("Fin %s A" % s, (x + (0.12 if x > 0 else -0.12), 0.62, -0.52), (0.1, 0.22, 0.03), "#e63946"),
            box("Fin %s B" % s, (x, 0.62, -0.64), (0.03, 0.22, 0.1), "#e63946"),
            cylinder("Nozzle " + s, (x, 0.52, -0.52), 0.08, 0.08, DARK),
        )
    grip = add(sit, GRIP)
    for x in (-1, 1):
        chair.add(tube("Bar Arm %s" % ("L" if x < 0 else "R"), (x * 0.38, 0.74, 0.25), (x * 0.3, grip[1], grip[2]), 0.02,
                       CHROME))
    chair.add(tube("Lap Bar", (-0.3, grip[1], grip[2]), (0.3, grip[1], grip[2]), 0.022, CHROME),
              cylinder("Lap Grip L", (-0.25, grip[1], grip[2]), 0.028, 0.1, "#111111", (0, 0, 90), specular=0.1),
              cylinder("Lap Grip R", (0.25, grip[1], grip[2]), 0.028, 0.1, "#111111", (0, 0, 90), specular=0.1))
    fire = Part("FIre", active=False)
    for x in (-0.22, 0.22):
        fire.add(flame("Flame " + ("L" if x < 0 else "R"), (x, 0.48, -0.52), (0, -1, 0), 0.55, 0.08, active=True))
    root.add(chair, fire, seat(sit, RESTING_RIDER + [{"type": "FlyChairPerson"}], (HOT_YELLOW, "#264653", HOT_CYAN, "#222222"),
                  cuttable=True),
             Part("GroundTrigger", (0, 0.02, 0), components=[
                 {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 0.12, 0.7]}]),
             Part("Back", (0, 1.2, -0.6), components=[{"type": "UprightAnchor"}, {"type": "FollowCameraTarget"}]))
    return root


# ---------------------------------------------------------------------------------------------
# Writing.


def format_object(obj, indent):
    pad = "  " * indent
    head = {k: v for k, v in obj.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False, separators=(",", ":"))
    children = obj.get("children")
    if not children:
        return pad + text
    inner = ",\n".join(format_object(c, indent + 1) for c in children)
    return pad + text[:-1] + ', "children": [\n' + inner + "\n" + pad + "]}"


def rounded(value):
    if isinstance(value, float):
        return r(value)
    if isinstance(value, list):
        return [rounded(v) for v in value]
    if isinstance(value, dict):
        return {k: rounded(v) for k, v in value.items()}
    return value


def write(name, part):
    path = os.path.join(output_root(), "Assets", "GameMain", "Entities", name + ".tmpl")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = "// Written by tools/make_vehicles.py; change it there.\n" + format_object(rounded(part.to_object()), 0) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", os.path.relpath(path, output_root()))


def main():
    write("MyBike", bicycle())
    write("MyMotorBike", motorbike())
    write("MyCar", car())
    write("FlyChair", fly_chair())


if __name__ == "__main__":
    main()
