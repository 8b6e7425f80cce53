#!/usr/bin/env python3
"""Builds the dismemberable character and the bodies that replace it, from the rider's skeleton.

    python3 tools/make_character.py     # writes Assets/GameMain/Entities/Character/*.tmpl

The character stands on its origin, its bones named and placed as the rider's
(Entities/Rider.tmpl, written by tools/make_rider.py), each bone drawn by its own procedural
mesh ("<Bone>Mesh") so that a lost limb can be hidden, and carrying a collider on the "Limb"
layer with a Limb component and the limb table's tag. Templates written:

  Character.tmpl        the living character (CharacterSetup, stump blood, healing)
  RangeCharacter.tmpl   the same with its health panel on the screen (CharacterHealingUIExample)
  Ragdoll.tmpl          the full body that goes limp through the rider ragdoll kit
  <Limb>.tmpl           a severed part: the bones down to the limb, only the limb's meshes drawn,
                        one rigid body, a red cut face at the stump and blood
  Torso.tmpl, Leg.tmpl  the loose parts an explosion throws (with Head.tmpl)
  MineCharacter.tmpl    the character steered by the keyboard, whose explosion loses the mine scene

and the sandbox scenes Scenes/CharacterMine.scene (the steered character a few steps before a
character mine, a finish line behind it and the result objects) and Scenes/ShootingRange.scene
(a character facing the camera, which shoots where the pointer is; J places another one; the
healing buttons on the right, the character's health panel on the left).
"""

import json
import pathlib

from asset_out import output_root

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = ROOT / "Assets" / "GameMain"
OUT_GAME = pathlib.Path(output_root()) / "Assets" / "GameMain"
OUT = OUT_GAME / "Entities" / "Character"
HEADER = "// Written by tools/make_character.py; change it there.\n"

# The pelvis stands this far above the ground.
HIP_HEIGHT = 0.89
SHIRT, TROUSERS, SKIN, CUT = "#3f6fb5", "#33343a", "#e0b38f", "#8c1010"

# Bone -> (tag, mesh, collider). Mesh and collider sizes in metres, in the bone's space; a
# segment runs from the bone to its named child.
BONES = {
    "Pelvis": ("LowerBody", ("Box", TROUSERS, [0.32, 0.2, 0.2], [0, 0.02, 0]), "box"),
    "Spine": ("UpperBody", ("Segment", SHIRT, 0.12, "Chest"), "segment"),
    "Chest": ("UpperBody", ("Box", SHIRT, [0.38, 0.3, 0.22], [0, 0.12, 0]), "box"),
    "Neck": (None, ("Segment", SKIN, 0.05, "Head"), None),
    "Head": ("Head", ("Sphere", SKIN, 0.12, [0, 0.09, 0]), "sphere"),
}
for side in ("Left", "Right"):
    BONES.update({
        f"{side}UpperArm": (f"{side}Upper", ("Segment", SHIRT, 0.055, f"{side}LowerArm"), "segment"),
        f"{side}LowerArm": (f"{side}ForeArm", ("Segment", SHIRT, 0.048, f"{side}Hand"), "segment"),
        f"{side}Hand": (f"{side}Hand", ("Box", SKIN, [0.08, 0.14, 0.05], [0, -0.07, 0]), "box"),
        f"{side}UpperLeg": (f"{side}Leg", ("Segment", TROUSERS, 0.075, f"{side}LowerLeg"), "segment"),
        f"{side}LowerLeg": (f"{side}Leg", ("Segment", TROUSERS, 0.06, f"{side}Foot"), "segment"),
        f"{side}Foot": (f"{side}Leg", ("Box", "#222222", [0.1, 0.07, 0.24], [0, -0.02, 0.06]), None),
    })


def rider_skeleton():
    """The rider's bone tree: name -> (local position, [child names]), and the root bone."""
    rider = json.loads("\n".join(l for l in (GAME / "Entities" / "Rider.tmpl").read_text().splitlines()
                                 if not l.lstrip().startswith("//")))
    bones = {}

    def walk(obj):
        bones[obj["name"]] = (obj.get("node", {}).get("position", [0, 0, 0]), [c["name"] for c in obj.get("children", [])])
        for child in obj.get("children", []):
            walk(child)

    walk(next(c for c in rider["children"] if c["name"] == "Pelvis"))
    return bones


SKELETON = rider_skeleton()
PATHS = {}


def note_paths(bone, prefix):
    PATHS[bone] = f"{prefix}/{bone}" if prefix else bone
    for child in SKELETON[bone][1]:
        note_paths(child, PATHS[bone])


note_paths("Pelvis", "Renderers")


def segment(bone):
    reach = BONES[bone][1][3]
    return SKELETON[reach][0]


def mesh(bone):
    kind, color, size, extra = BONES[bone][1]
    if kind == "Segment":
        offset = segment(bone)
        length = abs(offset[1]) + 1e-6
        shape = {"type": "ProceduralMesh", "shape": "Capsule", "radius": size, "height": length + 2 * size, "segments": 6}
        node = {"position": [offset[0] / 2, offset[1] / 2, offset[2] / 2]}
    elif kind == "Box":
        shape = {"type": "ProceduralMesh", "shape": "Box", "size": size}
        node = {"position": extra}
    else:
        shape = {"type": "ProceduralMesh", "shape": "Sphere", "radius": size, "segments": 12}
        node = {"position": extra}
    return {"name": f"{bone}Mesh", "node": node, "components": [shape, {"type": "MeshRenderer", "color": color, "specular": 0.2}]}


def collider(bone):
    kind = BONES[bone][2]
    mesh_def = BONES[bone][1]
    if kind == "segment":
        offset = segment(bone)
        radius = mesh_def[2]
        return {"type": "CapsuleCollider", "direction": 1, "radius": radius, "height": abs(offset[1]) + 2 * radius,
                "center": [offset[0] / 2, offset[1] / 2, offset[2] / 2]}
    if kind == "box":
        return {"type": "BoxCollider", "size": mesh_def[2], "center": mesh_def[3]}
    if kind == "sphere":
        return {"type": "SphereCollider", "radius": mesh_def[2], "center": mesh_def[3]}
    return None


def blood(name, position, active=False):
    return {"name": name, "active": active, "node": {"position": position, "rotation": [0, 0, 0]}, "components": [
        {"type": "ParticleEmitter", "preset": "Blood", "rate": 40, "burst": 20, "burstInterval": 0.6, "duration": 0,
         "startSpeed": 1.6, "lifetime": 0.7, "startSize": 0.06, "endSize": 0.03, "playOnEnable": True}]}


# Stump blood, by the bone it hangs from: (blood field, bone, position in the bone's space).
def stumps(side):
    upper = SKELETON[f"{side}UpperArm"][0]
    fore = SKELETON[f"{side}LowerArm"][0]
    hand = SKELETON[f"{side}Hand"][0]
    hip = SKELETON[f"{side}UpperLeg"][0]
    s = side[0].lower() + side[1:]
    return [(f"{s}UpperBlood", "Chest", upper), (f"{s}ForArmBlood", f"{side}UpperArm", fore),
            (f"{s}HandBlood", f"{side}LowerArm", hand), (f"{s}LegBlood", "Pelvis", hip)]


STUMPS = [("headBlood", "Neck", [0, 0.04, 0])] + stumps("Right") + stumps("Left")


def bone_tree(bone, keep, decorate):
    """The bone and its children; `keep(bone)` says whether the bone's mesh is drawn, `decorate`
    adds what a template needs on the bone (components, extra children)."""
    position = SKELETON[bone][0]
    obj = {"name": bone, "node": {"position": position}, "components": [], "children": []}
    if keep(bone):
        obj["children"].append(mesh(bone))
    decorate(bone, obj)
    for child in SKELETON[bone][1]:
        if child in BONES:
            obj["children"].append(bone_tree(child, keep, decorate))
    if not obj["components"]:
        del obj["components"]
    if not obj["children"]:
        del obj["children"]
    return obj


def renderers(keep, decorate):
    return {"name": "Renderers", "node": {"position": [0, HIP_HEIGHT - SKELETON["Pelvis"][0][1], 0]},
            "children": [bone_tree("Pelvis", keep, decorate)]}


def mesh_paths(bones):
    return [f"{PATHS[b]}/{b}Mesh" for b in bones]


def bone_paths(bones):
    return [PATHS[b] for b in bones]


def arm(side):
    return [f"{side}UpperArm", f"{side}LowerArm", f"{side}Hand"]


def leg(side):
    return [f"{side}UpperLeg", f"{side}LowerLeg", f"{side}Foot"]


# The limb groups: field stem -> the bones they hold (a cut upper arm takes the whole arm).
GROUPS = {
    "head": ["Neck", "Head"],
    "rightHand": ["RightHand"], "leftHand": ["LeftHand"],
    "rightLeg": leg("Right"), "leftLeg": leg("Left"),
    "rightUpperArm": arm("Right"), "leftUpperArm": arm("Left"),
    "rightForArm": arm("Right")[1:], "leftForArm": arm("Left")[1:],
    "upperBody": ["Spine", "Chest", "Neck", "Head"] + arm("Right") + arm("Left"),
}
MODELS = {"head": "Head", "rightHand": "RightHand", "leftHand": "LeftHand", "rightLeg": "RightLeg",
          "leftLeg": "LeftLeg", "rightUpperArm": "RightUpperArm", "leftUpperArm": "LeftUpperArm",
          "rightForArm": "RightForeArm", "leftForArm": "LeftForeArm", "upperBody": "UpperBody"}
# CharacterSetup's plural list names for the hands and legs.
SETUP_LIST = {"rightHand": "rightHands", "leftHand": "leftHands", "rightLeg": "rightLegs", "leftLeg": "leftLegs"}


def collider_bones(bones):
    return [b for b in bones if BONES[b][2]]


def character(extra=(), healing=({"type": "HealingStarterScript"},), children=()):
    def decorate(bone, obj):
        tag, _, _ = BONES[bone]
        shape = collider(bone)
        if shape:
            obj.update({"tag": tag, "layer": "Limb"})
            obj["components"] += [shape, {"type": "Limb", "parent": "."}]
        for field, at, position in STUMPS:
            if at == bone:
                obj["children"].append(blood(field.replace("Blood", "") + "Stump", position))

    setup = {"type": "CharacterSetup", "characterName": "Dummy", "renderers": "Renderers",
             "skeleton": "Renderers/Pelvis", "ragdoll": "Entities/Character/Ragdoll.tmpl",
             "destroyTimer": 6, "bodyStayTime": 8, "useHeadDismember": True, "useBodyDismember": True,
             "explosionParts": [f"Entities/Character/{p}.tmpl" for p in ("Head", "Torso", "RightUpperArm",
                                                                        "LeftUpperArm", "Leg", "Leg")]}
    for stem, bones in GROUPS.items():
        setup[SETUP_LIST.get(stem, stem)] = mesh_paths(bones)
        setup[f"{stem}Colliders"] = bone_paths(collider_bones(bones))
        setup[f"{stem}Model"] = f"Entities/Character/{MODELS[stem]}.tmpl"
    fx = {"type": "LimbBloodFX"}
    for field, at, _ in STUMPS:
        fx[field] = f"{PATHS[at]}/{field.replace('Blood', '')}Stump"
    return {"name": "Character", "components": [
        setup, fx, *healing, {"type": "HealingEvents"},
        {"type": "RigidBody", "isKinematic": True, "mass": 70},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        *extra,
    ], "children": [renderers(lambda b: True, decorate), *children]}


def widget(name, pos, size, components, anchor=(0, 1), children=()):
    """A widget of the healing screen, placed from its parent's `anchor` corner by its own."""
    o = {"name": name, "layer": "UI", "components": [
        {"type": "WidgetRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}, *components]}
    if children:
        o["children"] = list(children)
    return o


def caption(text, size, align="MiddleCenter", colour="#ffffff"):
    return {"type": "WidgetText", "text": text, "fontSize": size, "alignment": align, "color": colour,
            "raycastTarget": False}


# The panel's lines: CharacterHealingUIExample field -> object name.
PANEL_LINES = [("totalHealth", "Total"), ("headHealth", "Head"), ("rightArmHealth", "RightArm"),
               ("leftArmHealth", "LeftArm"), ("rightLegHealth", "RightLeg"), ("leftLegHealth", "LeftLeg"),
               ("accuracyAMT", "Accuracy"), ("speedAMT", "Speed"), ("meleeDamageAMT", "MeleeDamage"),
               ("focusAMT", "Focus")]


def health_panel():
    """The character's health as text in the screen's upper left (a root canvas of its own)."""
    lines = [widget(name, (16, -12 - 34 * i), (330, 32), [caption("", 22, "MiddleLeft")])
             for i, (_, name) in enumerate(PANEL_LINES)]
    box = widget("Box", (20, -20), (360, 364), [{"type": "WidgetImage", "color": "#101a33b0", "raycastTarget": False}],
                 children=lines)
    return {"name": "HealthPanel", "layer": "UI", "components": [
        {"type": "WidgetRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "WidgetCanvas", "sortOrder": 10}], "children": [box]}


def range_character():
    panel = {"type": "CharacterHealingUIExample", "maxAccuracy": 100, "maxSpeed": 100, "maxMeleeDamage": 100,
             "maxFocus": 100}
    panel.update({field: f"HealthPanel/Box/{name}" for field, name in PANEL_LINES})
    return character(healing=(panel,), children=(health_panel(),))


# The healing buttons: caption, message, healing index (for a limb button).
HEAL_BUTTONS = [("Heal total +300", "AddTotalHealth", None), ("Heal all limbs +100", "AddtoAllLimbs", None),
                ("Heal head +50", "AddtoLimbHealth", 0), ("Heal right arm +50", "AddtoLimbHealth", 5),
                ("Heal left arm +50", "AddtoLimbHealth", 6), ("Heal right leg +50", "AddtoLimbHealth", 3),
                ("Heal left leg +50", "AddtoLimbHealth", 4), ("Main menu", "MainMenu", None)]


def healing_menu():
    """The healing buttons down the screen's right edge, sent to the range's character."""
    buttons = []
    for i, (text, message, limb) in enumerate(HEAL_BUTTONS):
        name = f"{message}{'' if limb is None else limb}Button"
        calls = {"type": "WidgetButton", "onClickTargets": ["HealingMenu" if limb is None else f"HealingMenu/{name}"],
                 "onClickMessages": [message]}
        components = [{"type": "WidgetImage", "sprite": "Button", "imageType": "Sliced", "color": "#2f7fd0",
                       "raycastTarget": True}, calls]
        if limb is not None:
            components.append({"type": "HealLimbButton", "menu": "HealingMenu", "limbID": limb})
        label = widget("Caption", (0, 0), (260, 56), [caption(text, 24)], anchor=(0.5, 0.5))
        buttons.append(widget(name, (-20, -20 - 72 * i), (280, 62),
                              components, anchor=(1, 1), children=[label]))
    return {"name": "HealingMenu", "layer": "UI", "components": [
        {"type": "WidgetRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "WidgetCanvas", "sortOrder": 10}, {"type": "WidgetHitTester"},
        {"type": "HealingEvents"}, {"type": "MenuHealing", "target": "Character"}], "children": buttons}


def ragdoll():
    def decorate(bone, obj):
        for field, at, position in STUMPS:
            if at == bone:
                obj["children"].append(blood(field.replace("Blood", "") + "Stump", position))

    logic = {"type": "RagdollLogic"}
    for stem, bones in GROUPS.items():
        logic[stem] = mesh_paths(bones)
        if stem not in ("rightHand", "leftHand"):
            logic[f"{stem}Colliders"] = bone_paths(collider_bones(bones))
    for field, at, _ in STUMPS:
        logic[field] = f"{PATHS[at]}/{field.replace('Blood', '')}Stump"
    return {"name": "Ragdoll", "components": [{"type": "RiderRagdoll", "limpOnStart": True, "mass": 70}, logic],
            "children": [renderers(lambda b: True, decorate)]}


def severed(name, bones, stump_bone):
    """The bones down to the severed limb, only `bones` drawn; the cut face sits at the stump."""
    kept = set(bones)

    def decorate(bone, obj):
        shape = collider(bone)
        if bone in kept and shape:
            obj["components"].append(shape)
        if bone == stump_bone:
            obj["children"].append({"name": "CutFace", "node": {"position": [0, 0.0, 0]}, "components": [
                {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 0.06, "height": 0.02, "segments": 10},
                {"type": "MeshRenderer", "color": CUT}]})
            obj["children"].append(blood("Blood", [0, 0, 0], active=True))

    return {"name": name, "components": [
        {"type": "RagdollLogic", "isSoloMesh": True},
        {"type": "RigidBody", "mass": 3 + 2 * len(bones), "angularDrag": 0.5},
    ], "children": [renderers(lambda b: b in kept, decorate)]}


def range_scene():
    limb_layer_mask = 1 << 9
    return {"objects": [
        {"name": "Sun", "node": {"rotation": [50, -35, 0]}, "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Camera", "tag": "MainCamera", "node": {"position": [0, 1.5, -4]}, "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 200},
            {"type": "Shoot", "damage": 50, "hitMask": limb_layer_mask}]},
        {"name": "Ground", "node": {"position": [0, -0.1, 0]}, "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [20, 0.2, 30]},
            {"type": "MeshRenderer", "color": "#8a8f7a"},
            {"type": "BoxCollider", "size": [20, 0.2, 30]}]},
        {"name": "Backstop", "node": {"position": [0, 2, 4]}, "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [12, 4, 0.3]},
            {"type": "MeshRenderer", "color": "#b59b74"},
            {"type": "BoxCollider", "size": [12, 4, 0.3]}]},
        {"name": "Spawner", "components": [{"type": "Spawn", "zombie": "Entities/Character/Character.tmpl",
                                            "spawnPoint": "Spawner/SpawnPoint"}],
         "children": [{"name": "SpawnPoint", "node": {"position": [1.4, 0, 0.6], "rotation": [0, 180, 0]}}]},
        {"template": "Entities/Character/RangeCharacter.tmpl", "name": "Character",
         "node": {"position": [0, 0, 0], "rotation": [0, 180, 0]}},
        healing_menu(),
    ]}


def write(name, template, folder=OUT, suffix=".tmpl"):
    text = HEADER + json.dumps(template, indent=1) + "\n"
    (folder / f"{name}{suffix}").write_text(text)


def sign(name, color, active=False):
    """A result board floating behind the mine, facing the camera."""
    return {"name": name, "active": active, "node": {"position": [-1.5, 2.4, 0]}, "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.1, 0.8, 2.4]},
        {"type": "MeshRenderer", "color": color}]}


def mine_scene():
    return {"objects": [
        {"name": "Sun", "node": {"rotation": [50, -35, 0]}, "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Camera", "tag": "MainCamera", "node": {"position": [5.5, 2.0, 0.5], "rotation": [12, -90, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 200}]},
        {"name": "Ground", "node": {"position": [0, -0.1, 0]}, "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [20, 0.2, 30]},
            {"type": "MeshRenderer", "color": "#7c8c5a"},
            {"type": "BoxCollider", "size": [20, 0.2, 30]}]},
        {"name": "LevelManager", "tag": "LevelManager", "components": [
            {"type": "MineLevelManager", "deadObj": "LevelManager/Lost", "winObj": "LevelManager/Won"}],
         "children": [sign("Lost", "#c0392b"), sign("Won", "#27ae60")]},
        {"name": "Mine", "node": {"position": [0, 0.05, 0]}, "components": [
            {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 0.35, "height": 0.1, "segments": 16},
            {"type": "MeshRenderer", "color": "#3a3a3a", "specular": 0.5},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.4, 0.9], "center": [0, 0.15, 0]},
            {"type": "MineScript"}],
         "children": [{"name": "Lamp", "node": {"position": [0, 0.07, 0]}, "components": [
             {"type": "ProceduralMesh", "shape": "Sphere", "radius": 0.06, "segments": 8},
             {"type": "MeshRenderer", "color": "#ff2020"}]}]},
        {"name": "Finish", "node": {"position": [0, 0.5, 6]}, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4, 1, 0.5]}, {"type": "MineWin"}]},
        {"template": "Entities/Character/MineCharacter.tmpl", "name": "Character", "node": {"position": [0, 0, -3]}},
    ]}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("Character", character())
    write("RangeCharacter", range_character())
    write("Ragdoll", ragdoll())
    for stem, model in MODELS.items():
        bones = GROUPS[stem]
        write(model, severed(model, bones, bones[0]))
    write("Torso", severed("Torso", ["Spine", "Chest"], "Spine"))
    write("Leg", severed("Leg", leg("Right"), "RightUpperLeg"))
    write("MineCharacter", character([{"type": "ExplodeCharacter"}, {"type": "CharacterMovement"}]))
    (OUT_GAME / "Scenes").mkdir(parents=True, exist_ok=True)
    write("CharacterMine", mine_scene(), OUT_GAME / "Scenes", ".scene")
    write("ShootingRange", range_scene(), OUT_GAME / "Scenes", ".scene")


if __name__ == "__main__":
    main()
