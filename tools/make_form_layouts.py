#!/usr/bin/env python3
"""Writes the layouts of the game's forms and list entries, Assets/GameMain/UI/UIForms/*.tmpl, from
the shared pieces below (panels, buttons with icon and label, sticks, headers), so every form
speaks the same visual language: deep navy panels, orange and yellow highlights, white lettering.
Reference size 1280 x 720 (the UI groups' canvas). Needs only the standard library; the pictures
the layouts name come from tools/make_ui_sprites.py and tools/make_form_sprites.py.

    python3 tools/make_form_layouts.py
"""
import json
import os

from asset_out import output_root

OUT = os.path.join(output_root(), "Assets", "GameMain", "UI", "UIForms")

NAVY = "#101a33"
PANEL = "#1d2b53"
ORANGE = "#ff8a1f"
YELLOW = "#ffc940"
BLUE = "#2f8cff"
GREEN = "#2fbf71"
RED = "#ff4d4d"
PALE = "#c8d3ea"

CENTRE = (0.5, 0.5)


# ---------------------------------------------------------------- pieces

# Every key of a ride, as the pause form lists them (the bicycle's stunts included).
def rect(pos=(0, 0), size=(100, 100), anchor=CENTRE, anchor_max=None, pivot=None):
    r = {"type": "WidgetRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def obj(name, components, children=None, active=True, node=None):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    if node:
        o["node"] = node
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite=None, colour="#ffffff", sliced=False, raycast=False):
    i = {"type": "WidgetImage", "color": colour, "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    if sliced:
        i["imageType"] = "Sliced"
    return i


def text(value, size, colour="#ffffff", align="MiddleCenter", wrap=False, **extra):
    t = {"type": "WidgetText", "text": value, "fontSize": size, "alignment": align, "wrap": wrap,
         "color": colour, "raycastTarget": False}
    t.update(extra)
    return t


def label(name, value, size, pos=(0, 0), box=(400, 60), colour="#ffffff", align="MiddleCenter", anchor=CENTRE,
          pivot=None, key=None, **extra):
    """A text; with `key`, the player's language replaces `value` (the dictionary's string of the key)."""
    components = [rect(pos, box, anchor, pivot=pivot), text(value, size, colour, align, **extra)]
    if key:
        components.append({"type": "LocalizedText", "key": key})
    return obj(name, components)


def picture(name, sprite, pos=(0, 0), size=(64, 64), colour="#ffffff", anchor=CENTRE, node=None, active=True):
    return obj(name, [rect(pos, size, anchor), image(sprite, colour)], node=node, active=active)


def calls(handler):
    return {"onClickTargets": ["."], "onClickMessages": [handler]}


def common_button(handler):
    b = {"type": "CommonButton"}
    b.update(calls(handler))
    return b


def shadowed(name, pos, size, anchor, radius_sprite, children_of_face, face_components, active=True):
    """A button face over a darker copy 8 px lower, so it stands off the panel."""
    shadow = obj(name + "Shadow", [rect((pos[0], pos[1] - 8), size, anchor), image(radius_sprite, "#00000066", True)],
                 active=active)
    face = obj(name, [rect(pos, size, anchor)] + face_components, children_of_face, active=active)
    return [shadow, face]


def button(name, handler, caption, colour, pos=(0, 0), size=(360, 100), icon=None, sub=None, anchor=CENTRE,
           caption_size=40, active=True, key=None, sub_key=None):
    """A rounded, tinted button with an optional icon on the left and a line under the caption."""
    children = []
    caption_x = 0
    if icon:
        icon_size = min(64, size[1] - 36)
        children.append(picture("Icon", icon, (-size[0] / 2 + 26 + icon_size / 2, 0), (icon_size, icon_size)))
        caption_x = icon_size / 2 + 10
    caption_y = 12 if sub else 0
    children.append(label("Caption", caption, caption_size, (caption_x, caption_y), (size[0] - 40, caption_size + 16),
                          key=key))
    if sub:
        children.append(label("Sub", sub, 20, (caption_x, -26), (size[0] - 40, 28), "#ffffffcc", key=sub_key))
    return shadowed(name, pos, size, anchor, "Button", children,
                    [image("Button", colour, True, True), common_button(handler)], active)


def round_button(name, handler, icon, colour, pos, size=84, anchor=CENTRE, icon_colour="#ffffff"):
    children = [picture("Icon", icon, (0, 0), (size * 0.56, size * 0.56), icon_colour)]
    return [obj(name, [rect(pos, (size, size), anchor), image("Circle", colour, raycast=True), common_button(handler)],
                children)]


def screen_dim(colour="#0a1024c8"):
    return obj("Dim", [stretch(), image(None, colour, raycast=True)])


def panel(name, size, pos=(0, 0), colour=PANEL, children=None):
    return obj(name, [rect(pos, size), image("Panel", colour, True, True)], children)


def header(title, handler, key=None):
    """The selection forms' top bar: a back button at the left and the title in the middle."""
    return obj("Header", [rect((0, 0), (0, 110), (0, 1), (1, 1), (0.5, 1)), image("Fade", NAVY + "f0")],
               round_button("Back", handler, "Back", "#ffffff26", (70, -58), 84, (0, 1)) +
               [label("Title", title, 50, (0, -56), (700, 70), "#ffffff", anchor=(0.5, 1), key=key),
                obj("Underline", [rect((0, -96), (120, 6), (0.5, 1)), image("Panel", YELLOW, True)])])


def form_root(name, form_fields, children, sort_order=0):
    fields = {"type": name}
    fields.update(form_fields)
    return {"name": name, "layer": "UI",
            "components": [stretch(), {"type": "WidgetCanvas", "sortOrder": sort_order, "overrideSorting": True},
                           {"type": "WidgetGroup"}, {"type": "WidgetHitTester"}, fields],
            "children": children}


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dump(o, depth=0):
    """One object: its own keys on the first line, a component a line, then its children indented."""
    pad = " " * depth
    head = ", ".join(f"{compact(k)}: {compact(v)}" for k, v in o.items() if k not in ("components", "children"))
    lines = [pad + "{" + head + ","]
    components = o.get("components", [])
    lines.append(pad + ' "components": [')
    lines += [pad + "   " + compact(c) + ("," if i < len(components) - 1 else "") for i, c in enumerate(components)]
    children = o.get("children")
    lines.append(pad + " ]" + ("," if children else "}"))
    if children:
        lines.append(pad + ' "children": [')
        for i, child in enumerate(children):
            lines.append(dump(child, depth + 2) + ("," if i < len(children) - 1 else ""))
        lines.append(pad + " ]}")
    return "\n".join(lines)


def write(name, layout, comment):
    path = os.path.join(OUT, name + ".tmpl")
    with open(path, "w", encoding="utf-8") as f:
        f.write("// " + comment + "\n// Written by tools/make_form_layouts.py; change it there.\n")
        f.write(dump(layout) + "\n")


# ---------------------------------------------------------------- the menu

def sandbox_buttons():
    """The sandbox entries in the start screen's lower right corner, one per sandbox scene."""
    # A finger's 9 mm on a phone is about 95 reference pixels: the buttons' centres stand that far apart.
    return [obj("Sandbox", [rect((-150, 104), (260, 160), (1, 0))],
                button("ShootingRangeButton", "OnShootingRangeButtonClick", "沙盒：靶场", "#ffffff30", (0, 50),
                       (256, 58), caption_size=24, key="Menu.SandboxRange") +
                button("CharacterMineButton", "OnCharacterMineButtonClick", "沙盒：地雷", "#ffffff30", (0, -50),
                       (256, 58), caption_size=24, key="Menu.SandboxMine"))]


def menu_form():
    children = [
        obj("TopShade", [rect((0, 0), (0, 300), (0, 1), (1, 1), (0.5, 1)), image("Fade", NAVY + "d0")]),
        obj("BottomShade", [rect((0, 130), (0, 260), (0, 0), (1, 0)), image("Fade", NAVY + "e0")],
            node={"rotation": [0, 0, 180]}),
        picture("TitleGlow", "Glow", (0, -150), (1100, 360), YELLOW + "40", (0.5, 1)),
        picture("Title", "Title", (0, -130), (900, 220), anchor=(0.5, 1)),
        obj("Tagline", [rect((0, -262), (520, 54), (0.5, 1)), image("Panel", ORANGE, True)],
            [label("Text", "极限特技 · 物理狂飙", 32, (0, 0), (500, 50), NAVY, key="Menu.Tagline")]),
        picture("Bike", "VehicleMotorBike", (-500, -180), (288, 208), node={"rotation": [0, 0, 8]}),
        picture("Chair", "VehicleFlyChair", (500, -176), (288, 208), node={"rotation": [0, 0, -6]}),
    ]
    children += button("SurvivalButton", "OnCommonButtonClick", "生存模式", ORANGE, (-200, -120), (370, 130),
                       "Flag", "自选关卡 · 刷新最佳时间", caption_size=46, key="Menu.Survival",
                       sub_key="Menu.SurvivalSub")
    children += button("ChallengeButton", "OnChallengeButtonClick", "挑战模式", BLUE, (200, -120), (370, 130),
                       "Star", "随机关卡 · 考验真本事", caption_size=46, key="Menu.Challenge",
                       sub_key="Menu.ChallengeSub")
    children += [
        obj("Links", [rect((0, 64), (500, 60), (0.5, 0))],
            button("ContactButton", "OnSurviveButtonClick", "联系客服", "#ffffff30", (-128, 0), (236, 58),
                   caption_size=26, key="Menu.Contact") +
            button("PolicyButton", "OnPolicyButtonClick", "隐私政策", "#ffffff30", (128, 0), (236, 58),
                   caption_size=26, key="Menu.Policy")),
        obj("SoundButton", [rect((-70, -62), (84, 84), (1, 1)), image("Circle", "#101a33b0", raycast=True),
                            common_button("OnChangeSoundImageClick")],
            [picture("Icon", "SoundOn", (0, 0), (52, 52))]),
    ] + menu_quit_button() + menu_settings_button() + menu_about_button() + [
        label("Version", "v1.0", 20, (24, -20), (200, 30), "#ffffff99", "UpperLeft", (0, 1), (0, 1)),
        label("KeysHint", "Enter 进入生存模式 · Esc 退出游戏", 18, (0, 14), (400, 26), "#ffffff80", anchor=(0.5, 0), pivot=(0.5, 0),
              key="Menu.KeysHint"),
    ]
    children += sandbox_buttons()
    layout = form_root("MenuForm", {"soundImg": "SoundButton/Icon", "soundSprites": ["SoundOn", "SoundOff"]}, children)
    write("MenuForm", layout, "The start screen: title art, the survival and challenge buttons, the sound switch and "
                              "the contact and privacy links, over the menu scene.")


def menu_quit_button():
    """The quit button, left of the sound switch."""
    return round_button("QuitButton", "OnQuitButtonClick", "Close", "#101a33b0", (-170, -62), 84, (1, 1))


def menu_about_button():
    """The about button, below the settings button, clear of the title."""
    return button("AboutButton", "OnAboutButtonClick", "关于", "#101a33b0", (-110, -256), (180, 72), anchor=(1, 1),
                  caption_size=32, key="About.Title")


def menu_settings_button():
    """The settings button, below the quit and sound buttons, clear of the title."""
    return button("SettingsButton", "OnSettingsButtonClick", "设置", "#101a33b0", (-110, -168), (180, 72), anchor=(1, 1),
                  caption_size=32, key="Menu.Settings")


# ---------------------------------------------------------------- level list

def select_level_form():
    children = [
        screen_dim(NAVY + "e8"),
        picture("Glow", "Glow", (0, 0), (1400, 900), "#2f8cff30"),
        header("选择关卡", "OnBackButtonClick", "Level.SelectTitle"),
        obj("Content", [rect((0, -58), (1180, 556))]),
        label("Hint", "通关一关即可解锁下一关", 22, (-36, -56), (360, 30), "#ffffffa0", "MiddleRight", (1, 1), (1, 0.5),
              key="Level.UnlockHint"),
    ]
    layout = form_root("SelectLevelForm", {"content": "Content", "levelItemTemplate": "LevelItem", "gridColumns": 4,
                                           "cellSize": [280, 270], "cellSpacing": [20, 16]}, children)
    write("SelectLevelForm", layout, "The level list of the survival mode: eight level cards in two rows below a "
                                     "header with the back button.")


def level_item():
    children = [
        obj("Picture", [rect((0, -10), (256, 112), (0.5, 1), pivot=(0.5, 1)), image("Level1")],
            [obj("Frame", [stretch(), image("Panel", "#ffffff14", True)]),
             obj("Badge", [rect((10, -10), (96, 34), (0, 1), pivot=(0, 1)), image("Panel", NAVY + "d8", True)],
                 [label("Number", "", 20, (0, 0), (90, 30), YELLOW)]),
             obj("Medal", [rect((-10, -10), (96, 34), (1, 1), pivot=(1, 1)), image("Panel", NAVY + "d8", True)],
                 [label("Text", "", 20, (0, 0), (90, 30), YELLOW)], active=False)]),
        label("Title", "", 30, (18, -126), (244, 40), "#ffffff", "MiddleLeft", (0, 1), (0, 1)),
        label("Content", "", 16, (18, -168), (244, 46), PALE, "UpperLeft", (0, 1), (0, 1), wrap=True, truncate=True,
              lineSpacing=1.05),
        obj("Best", [rect((0, 8), (256, 36), (0.5, 0), pivot=(0.5, 0)), image("Panel", NAVY + "c0", True)],
            [picture("Trophy", "Trophy", (-104, 0), (24, 24), YELLOW),
             label("Caption", "最佳", 18, (-62, 0), (50, 30), PALE, key="Level.Best"),
             label("Score", "00:00:00", 24, (50, 0), (150, 32), "#ffffff", "MiddleRight")]),
        obj("Locked", [rect((0, 8), (256, 36), (0.5, 0), pivot=(0.5, 0)), image("Button", "#3a4670", True)],
            [label("Text", "通关上一关解锁", 20, (0, 0), (240, 30), "#ffffffd0", key="Level.Locked")], active=False),
    ]
    layout = {"name": "LevelItem", "layer": "UI",
              "components": [rect((0, 0), (280, 270)), image("Panel", PANEL, True, True),
                             {"type": "WidgetButton", "onClickTargets": ["."], "onClickMessages": ["OnClick"],
                              "highlightedColor": "#e6eeffff", "pressedColor": "#b8c4e0ff",
                              "disabledColor": "#7a8299ff"},
                             {"type": "LevelItem", "title": "Title", "content": "Content", "score": "Best/Score",
                              "number": "Picture/Badge/Number", "icon": "Picture", "lockSprite": "LevelLocked",
                              "levelSprites": [f"Level{n}" for n in range(1, 9)], "lockedMark": "Locked",
                              "medalBadge": "Picture/Medal", "medal": "Picture/Medal/Text"}],
              "children": children}
    write("LevelItem", layout, "One card of the level list: the level's picture with its number and best medal, "
                               "title, description and best time; a lock while it is not unlocked.")


# ---------------------------------------------------------------- vehicle list

def select_vehicle_form():
    children = [
        screen_dim(NAVY + "e8"),
        picture("Glow", "Glow", (0, -40), (1400, 900), "#ff8a1f26"),
        header("选择车辆", "OnBackButtonClick", "Vehicle.SelectTitle"),
        obj("Content", [rect((0, -40), (1080, 430))]),
        label("Hint", "观看视频即可解锁车辆 · 点击已解锁的车辆出发", 24, (0, 22), (900, 34), "#ffffffb0", anchor=(0.5, 0),
              key="Vehicle.Hint"),
    ]
    layout = form_root("SelectVehicleForm", {"content": "Content", "vehicleItemTemplate": "VehicleItem",
                                             "cellSize": [250, 400], "cellSpacing": [20, 0]}, children)
    write("SelectVehicleForm", layout, "The vehicle list: the motorbike, the bicycle, the flying chair and the car as cards, "
                                       "below a header with the back button.")


def vehicle_item():
    lock = obj("Lock", [stretch(4), image("Panel", "#070b18b8", True)],
               [picture("Padlock", "Lock", (0, 70), (96, 96), "#ffffffe0"),
                obj("Video", [rect((0, 20), (224, 62), (0.5, 0), pivot=(0.5, 0)), image("Button", GREEN, True)],
                    [picture("Icon", "Video", (-78, 0), (38, 38)),
                     label("Caption", "看视频解锁", 26, (20, 0), (160, 40), key="Vehicle.WatchToUnlock")])])
    children = [
        picture("Glow", "Glow", (0, 60), (240, 230), "#ffffff22"),
        picture("Icon", "VehicleMotorBike", (0, 58), (236, 170)),
        label("Name", "", 40, (0, -80), (240, 60), "#ffe7a3"),
        lock,
    ]
    layout = {"name": "VehicleItem", "layer": "UI",
              "components": [rect((0, 0), (250, 400)), image("CardOff", "#ffffff", True, True),
                             {"type": "WidgetButton", "onClickTargets": ["."], "onClickMessages": ["OnClicked"],
                              "highlightedColor": "#f0f4ffff", "pressedColor": "#c0cae0ff"},
                             {"type": "VehicleItem", "bg": ".", "nameText": "Name", "icon": "Icon", "lockImg": "Lock",
                              "icons": ["VehicleMotorBike", "VehicleBike", "VehicleFlyChair", "VehicleCar"],
                              "selectSprites": ["CardOn", "CardOff"]}],
              "children": children}
    write("VehicleItem", layout, "One card of the vehicle list: the vehicle's picture and name, a highlight "
                                 "while chosen and a lock with the video button while locked.")


# ---------------------------------------------------------------- the ride

def stick(panel_name, name, ball, radius, pos, size, ball_size, colour, anchor=(0, 0), scale=None, extra=()):
    """An on-screen stick in the panel `panel_name`: a base with its ball resting at the base's centre;
    `extra` are components that read it (the bicycle's controls)."""
    node = {"scale": [scale, scale, 1]} if scale else None
    return obj(name, [rect(pos, (size, size), anchor), image("StickBase", "#ffffff70", raycast=True),
                      {"type": "VirtualJoystick", "ball": f"{panel_name}/{name}/{ball}", "radius": radius}] +
               list(extra),
               [obj(ball, [rect((0, 0), (ball_size, ball_size)), image("StickBall", colour)])], node=node)


def pedal(name, icon, caption, colour, pos, size, answer, key):
    """A round control held down while pressed; `answer` is the component that answers the pointer."""
    return obj(name, [rect(pos, (size, size), (1, 0)), image("Circle", colour, raycast=True), {"type": answer}],
               [picture("Icon", icon, (0, 8), (size * 0.5, size * 0.5)),
                label("Caption", caption, 20, (0, -size * 0.3), (size, 26), key=key)])


def game_form():
    motor = obj("MotorBikeControl", [stretch()],
                [stick("MotorBikeControl", "MotorStick", "MotorControlBall", 100, (190, 190), 260, 120, ORANGE),
                 label("Hint", "上推加速 · 下拉倒车 · 左右转向", 22, (190, 40), (420, 30), "#ffffffc0", anchor=(0, 0),
                       key="Game.MotorBikeHint")],
                active=False)
    bike = obj("BikeControl", [stretch()],
               [stick("BikeControl", "BikeStickBase", "BikeStick", 100, (190, 190), 260, 120, BLUE,
                      extra=[{"type": "BicycleStick"}]),
                label("Hint", "上推踩踏 · 下拉刹车 · 左右转向", 22, (190, 40), (420, 30), "#ffffffc0", anchor=(0, 0),
                      key="Game.BikeHint")],
               active=False)
    car = obj("CarControl", [stretch()],
              [stick("CarControl", "JoystickController", "CarBall", 100, (190, 190), 260, 120, YELLOW,
                     extra=[{"type": "JoystickController"}]),
               pedal("SpeedUp", "Speed", "加速", ORANGE, (-110, 200), 150, "upSpeed", "Game.SpeedUp"),
               pedal("SlowDown", "Brake", "减速", "#5b6b90", (-270, 110), 110, "downSpeed", "Game.SlowDown"),
               label("Hint", "上推前进 · 下拉倒车 · 左右转向", 22, (190, 40), (420, 30), "#ffffffc0", anchor=(0, 0),
                     key="Game.CarHint")],
              active=False)
    chair = obj("FlyChairControl", [stretch()],
                [stick("FlyChairControl", "ChairStick", "ControlBall", 170, (180, 180), 360, 150, "#a56bff", scale=0.62),
                 label("Hint", "起飞后用摇杆控制姿态", 22, (180, 40), (400, 30), "#ffffffc0", anchor=(0, 0),
                       key="Game.FlyChairHint")] +
                button("FlyButton", "OnSkillJump", "起飞", ORANGE, (-150, 150), (220, 110), "ChevronUp", anchor=(1, 0),
                       key="Game.FlyUp") +
                button("FlyDownButton", "OnSkillDown", "降落", BLUE, (-150, 150), (220, 110), "ChevronDown",
                       anchor=(1, 0), active=False, key="Game.FlyDown"),
                active=False)
    children = [
        obj("TopShade", [rect((0, 0), (0, 170), (0, 1), (1, 1), (0.5, 1)), image("Fade", "#00000060")]),
        obj("PauseButton", [rect((70, -66), (92, 92), (0, 1)), image("Circle", NAVY + "b8", raycast=True),
                            common_button("Pause")],
            [picture("Icon", "Pause", (0, 0), (50, 50))]),
        label("PauseHint", "Esc", 18, (70, -126), (92, 24), "#ffffff90", anchor=(0, 1)),
        obj("ClockPanel", [rect((0, -52), (300, 72), (0.5, 1)), image("Panel", NAVY + "c8", True)],
            [picture("Icon", "Clock", (-112, 0), (44, 44), YELLOW),
             label("Clock", "00:00:00", 44, (24, 0), (220, 60), "#ffffff")]),
        # Top right, beside the sky: in the middle it stood over the road the rider heads for.
        obj("Compass", [rect((-96, -92), (116, 116), (1, 1)), image("Circle", NAVY + "a0")],
            [obj("Ring", [rect((0, 0), (116, 116)), image("StickBase", "#ffffff50")]),
             picture("Arrow", "Arrow", (0, 0), (70, 70), YELLOW)]),
        label("CompassHint", "下一检查点", 20, (-96, -164), (200, 28), "#ffffffb0", anchor=(1, 1), key="Game.CompassHint"),
        # Under the clock: this ride against the best one's ghost at the last check point.
        obj("GhostPanel", [rect((0, -122), (420, 50), (0.5, 1)), image("Panel", NAVY + "c8", True)],
            [label("Text", "", 28, (0, 0), (400, 44), "#ffffff")], active=False),
        motor, bike, car, chair,
        # The current vehicle's keys, shown instead of the touch hints on a desktop without touch.
        obj("KeysHint", [rect((0, 20), (900, 40), (0.5, 0), pivot=(0.5, 0)), image("Panel", NAVY + "a0", True)],
            [label("Text", "", 22, (0, 0), (880, 34), "#ffffffe0")], active=False),
    ]
    fields = {"arrow": "Compass/Arrow", "CarControl": "CarControl", "BikeControl": "BikeControl",
              "FlyChairControl": "FlyChairControl", "MotorBikeControl": "MotorBikeControl",
              "joystick": "FlyChairControl/ChairStick", "FlyButton": "FlyChairControl/FlyButton",
              "FlyDownButton": "FlyChairControl/FlyDownButton", "m_ClockText": "ClockPanel/Clock",
              "MotorControlBall": "MotorBikeControl/MotorStick/MotorControlBall",
              "ControlBall": "FlyChairControl/ChairStick/ControlBall", "keysHint": "KeysHint/Text",
              "ghostPanel": "GhostPanel", "ghostDiff": "GhostPanel/Text"}
    layout = form_root("GameForm", fields, children)
    # The motorbike's controller looks for the in-game form under this object name.
    layout["name"] = "GameForm(Clone)"
    write("GameForm", layout, "The heads-up form of a ride: pause button, clock, check point arrow and the "
                              "control panel of each vehicle (only the current one is shown).")


# ---------------------------------------------------------------- result and pause forms

def dialog(title, title_colour, size, children, header_sprite=None, pos=(0, -10), title_key=None):
    head = [obj("Ribbon", [rect((0, size[1] / 2 - 4), (size[0] - 170, 84)), image("Button", title_colour, True)],
                [label("Title", title, 46, (0, 2), (size[0] - 190, 64), NAVY if title_colour == YELLOW else "#ffffff",
                       key=title_key)])]
    # The panel sprite is slightly see-through; a backing of the same shape makes the dialog solid.
    backing = obj("Backing", [stretch(), image("Panel", PANEL, True)])
    return panel("Panel", size, pos, PANEL, [backing] + head + children)


def pause_form():
    body = (button("ContinueButton", "OnContinueClick", "继续游戏", GREEN, (0, 70), (380, 96), "Play", key="Pause.Continue") +
            button("RestartButton", "OnRestartClick", "重新开始", ORANGE, (0, -44), (380, 96), "Restart", key="Common.Restart") +
            button("MenuButton", "OnMainFormClick", "返回菜单", BLUE, (0, -158), (380, 96), "Home", key="Common.BackToMenu") +
            round_button("CloseButton", "OnClose", "Close", "#ffffff26", (226, 178), 64))
    keys = panel("Keys", (500, 440), (290, -10), PANEL, [
        obj("Backing", [stretch(), image("Panel", PANEL, True)]),
        label("Title", "按键", 34, (0, 180), (460, 48), YELLOW, key="Pause.KeysTitle"),
        label("List", "", 23, (0, -30), (456, 340), "#ffffffe0", "UpperLeft", wrap=True, lineSpacing=1.3,
              key="Pause.KeysList")])
    layout = form_root("PauseForm", {"keysPanel": "Keys"},
                       [screen_dim(), dialog("游戏暂停", YELLOW, (540, 440), body, pos=(-270, -10), title_key="Pause.Title"), keys])
    write("PauseForm", layout, "The pause menu over the stopped ride: continue, restart or back to the menu, and "
                               "the list of every key.")


def replay_button():
    """Under a result dialog: plays the ride just finished back (hidden when the run cannot)."""
    return button("ReplayButton", "OnReplayButtonClick", "回放", "#7a5cff", (0, -300), (220, 72), "Video",
                  caption_size=30, key="Replay.Button")


def replay_fields():
    return {"replayButton": "ReplayButton", "replayShadow": "ReplayButtonShadow"}


def win_form():
    body = ([picture("Glow", "Glow", (0, 70), (380, 260), YELLOW + "60"),
             picture("Trophy", "Trophy", (0, 78), (120, 120), YELLOW),
             picture("StarLeft", "Star", (-150, 92), (56, 56), YELLOW, node={"rotation": [0, 0, 14]}),
             picture("StarRight", "Star", (150, 92), (56, 56), YELLOW, node={"rotation": [0, 0, -14]}),
             label("Caption", "本关用时", 26, (0, -8), (300, 36), PALE, key="Win.TimeCaption"),
             label("Medal", "", 30, (-212, -8), (140, 40), YELLOW),
             label("NewRecord", "新纪录", 26, (212, -8), (140, 40), ORANGE, key="Win.NewRecord"),
             label("Time", "00:00:00", 64, (0, -58), (420, 76), YELLOW)] +
            button("ContinueButton", "OnContinueButtonClick", "下一关", ORANGE, (-128, -162), (236, 92), "Play",
                   key="Win.Next") +
            button("BackButton", "OnBackButtonClick", "返回菜单", BLUE, (128, -162), (236, 92), "Home", caption_size=34,
                   key="Common.BackToMenu"))
    layout = form_root("WinForm", {"Time": "Panel/Time", "Medal": "Panel/Medal", "NewRecord": "Panel/NewRecord",
                                   "continueButton": "Panel/ContinueButton",
                                   "continueShadow": "Panel/ContinueButtonShadow", "backButton": "Panel/BackButton",
                                   "backShadow": "Panel/BackButtonShadow", **replay_fields()},
                       [screen_dim("#0a1024b0"), dialog("恭喜过关！", YELLOW, (600, 470), body, title_key="Win.Title")] +
                       replay_button())
    write("WinForm", layout, "The won level: the run's time under a trophy with the medal it earned and a new "
                             "record mark, next level or back to the menu.")


def lose_form():
    body = ([label("Message", "别灰心，从检查点复活继续冲！", 28, (0, 132), (480, 40), PALE, key="Lose.Message"),
             label("Caption", "本次用时", 24, (-88, 86), (160, 36), PALE, "MiddleRight", key="Lose.TimeCaption"),
             label("Time", "00:00:00", 36, (108, 86), (200, 44), YELLOW, "MiddleLeft")] +
            button("ReviveButton", "OnReviveButtonClick", "看视频复活", GREEN, (0, 0), (420, 104), "Video",
                   "从最近的检查点继续", key="Lose.Revive", sub_key="Lose.ReviveSub") +
            button("RestartButton", "OnRestartButtonClick", "重新开始", ORANGE, (-118, -130), (228, 88), "Restart",
                   caption_size=30, key="Common.Restart") +
            button("BackButton", "OnBackButtonClick", "返回菜单", BLUE, (118, -130), (228, 88), "Home", caption_size=30,
                   key="Common.BackToMenu"))
    layout = form_root("LoseForm", {"title": "Panel/Ribbon/Title", "time": "Panel/Time", **replay_fields()},
                       [screen_dim("#2a0610b8"), dialog("", RED, (560, 450), body)] + replay_button())
    write("LoseForm", layout, "The lost run: revive for a rewarded video, restart, or back to the menu.")


def ad_fail_form():
    body = ([picture("Icon", "Video", (0, 64), (80, 80), "#ffffff80"),
             label("Message", "暂时无法播放视频，请稍后再试。", 28, (0, -6), (440, 40), PALE, key="AdFail.Message")] +
            button("OkButton", "CloseBtn", "知道了", ORANGE, (0, -92), (260, 86), key="AdFail.Ok") +
            round_button("CloseButton", "CloseBtn", "Close", "#ffffff26", (214, 124), 60))
    layout = form_root("AdFailForm", {"CloseButton": "Panel/CloseButton"},
                       [screen_dim("#000000a0"), dialog("视频加载失败", RED, (520, 340), body, title_key="AdFail.Title")])
    write("AdFailForm", layout, "The notice that a rewarded video could not be shown, above every other form.")


def select_form():
    body = (button("FirstButton", "OnFirstClick", "选项一", ORANGE, (0, 90), (360, 84), key="Select.First") +
            button("SecondButton", "OnSecondClick", "选项二", BLUE, (0, -8), (360, 84), key="Select.Second") +
            button("ThirdButton", "OnThirdClick", "选项三", GREEN, (0, -106), (360, 84), key="Select.Third") +
            round_button("BackButton", "OnBackButtonClick", "Close", "#ffffff26", (214, 152), 60))
    layout = form_root("SelectForm", {}, [screen_dim(), dialog("请选择", YELLOW, (520, 400), body, title_key="Select.Title")])
    write("SelectForm", layout, "A three-choice form: three choices and a back button.")


# ---------------------------------------------------------------- dialog

# The captions are the form's: it writes the localized default labels before it first shows.
DIALOG_BUTTONS = (("Confirm", "OnConfirmButtonClick", ORANGE), ("Cancel", "OnCancelButtonClick", BLUE),
                  ("Other", "OnOtherButtonClick", GREEN))


def dialog_row(mode):
    """The button row of a dialog mode: its first `mode` buttons side by side."""
    width = 240 if mode < 3 else 170
    gap = 24
    left = -(mode * width + (mode - 1) * gap) / 2 + width / 2
    buttons = []
    for i, (name, handler, colour) in enumerate(DIALOG_BUTTONS[:mode]):
        buttons += button(name + "Button", handler, "", colour, (left + i * (width + gap), 0), (width, 88),
                          caption_size=34)
    return obj("Mode%d" % mode, [rect((0, -108), (560, 100))], buttons, active=mode == 1)


def dialog_form():
    rows = [dialog_row(mode) for mode in (1, 2, 3)]
    body = [label("Message", "", 30, (0, 30), (520, 140), PALE, wrap=True)] + rows

    captions = {name: ["Panel/Mode%d/%sButton/Caption" % (mode, name) for mode in (1, 2, 3) if mode > i]
                for i, (name, _, _) in enumerate(DIALOG_BUTTONS)}
    fields = {"m_TitleText": "Panel/Ribbon/Title", "m_MessageText": "Panel/Message",
              "m_ModeObjects": ["Panel/Mode1", "Panel/Mode2", "Panel/Mode3"],
              "m_ConfirmTexts": captions["Confirm"], "m_CancelTexts": captions["Cancel"],
              "m_OtherTexts": captions["Other"]}
    layout = form_root("DialogForm", fields, [screen_dim(), dialog("", YELLOW, (620, 400), body)])
    write("DialogForm", layout, "A message box: a title, a message and the button row of its mode (one to three "
                                "buttons).")


# ---------------------------------------------------------------- settings

SOUND_ROWS = (("Music", "音乐", 150), ("Sound", "音效", 70), ("UISound", "按键音", -10))  # group, caption, y
LANGUAGES = (("English", "English"), ("ChineseSimplified", "简体中文"), ("ChineseTraditional", "繁體中文"),
             ("Korean", "한국어"))


def toggle_fields(handler, checkmark, group=None):
    t = {"type": "WidgetToggle", "isOn": False, "checkmark": checkmark, "onValueChangedTargets": ["."],
         "onValueChangedMessages": [handler]}
    if group:
        t["group"] = group
    return t


def sound_row(group, caption, y):
    path = "Panel/" + group
    check = obj("Check", [stretch(8), image("Panel", GREEN, True)])
    toggle = obj("Toggle", [rect((-150, 0), (56, 56)), image("Panel", "#ffffff30", True, True),
                            toggle_fields("On%sMuteChanged" % group, path + "/Toggle/Check")], [check])
    slider = obj("Slider", [rect((120, 0), (380, 20)), image("Panel", "#ffffff26", True, True),
                            {"type": "WidgetSlider", "value": 1, "fillRect": path + "/Slider/Fill",
                             "handleRect": path + "/Slider/Handle", "onValueChangedTargets": ["."],
                             "onValueChangedMessages": ["On%sVolumeChanged" % group]}],
                 [obj("Fill", [stretch(), image("Panel", ORANGE, True)]),
                  obj("Handle", [rect((0, 0), (36, 20)), image("Circle", "#ffffff")])])
    return obj(group, [rect((0, y), (760, 70))],
               [label("Caption", caption, 32, (-300, 0), (160, 50), PALE, "MiddleLeft", key="Settings." + group), toggle,
                slider])


def language_row():
    toggles = []
    for i, (language, caption) in enumerate(LANGUAGES):
        path = "Panel/Language/" + language
        toggles.append(obj(language, [rect((-150 + i * 150, 0), (140, 60)), image("Button", "#ffffff26", True, True),
                                      toggle_fields("On%sSelected" % language, path + "/Check", "Panel/Language")],
                           [obj("Check", [stretch(), image("Button", BLUE, True)]),
                            label("Caption", caption, 26, (0, 0), (136, 50))]))
    return obj("Language", [rect((0, -100), (760, 70)), {"type": "WidgetToggleGroup", "allowSwitchOff": False}],
               [label("Caption", "语言", 32, (-300, 0), (160, 50), PALE, "MiddleLeft", key="Settings.Language")] +
               toggles)


def controls_row():
    """Either side of the submit button: the way to the controls page and the ghost switch."""
    path = "Panel/Ghost/Toggle"
    ghost = obj("Ghost", [rect((290, -290), (220, 72))],
                [label("Caption", "幽灵车手", 26, (-35, 0), (150, 50), PALE, "MiddleRight", key="Settings.Ghost"),
                 obj("Toggle", [rect((72, 0), (56, 56)), image("Panel", "#ffffff30", True, True),
                                toggle_fields("OnGhostChanged", path + "/Check")],
                     [obj("Check", [stretch(8), image("Panel", GREEN, True)])])])
    return button("ControlsButton", "OnControlsButtonClick", "按键设置", BLUE, (-290, -290), (200, 72), caption_size=28,
                  key="Settings.Controls") + [ghost]


QUALITIES = (("Low", "低"), ("Medium", "中"), ("High", "高"))


def quality_row():
    """The drawing quality: three choices in a toggle group, under the languages."""
    toggles = []
    for i, (quality, caption) in enumerate(QUALITIES):
        path = "Panel/Quality/" + quality
        toggles.append(obj(quality, [rect((-150 + i * 150, 0), (140, 60)), image("Button", "#ffffff26", True, True),
                                     toggle_fields("On%sQualitySelected" % quality, path + "/Check", "Panel/Quality")],
                           [obj("Check", [stretch(), image("Button", BLUE, True)]),
                            label("Caption", caption, 26, (0, 0), (136, 50), key="Settings.Quality" + quality)]))
    return obj("Quality", [rect((0, -180), (760, 70)), {"type": "WidgetToggleGroup", "allowSwitchOff": False}],
               [label("Caption", "画质", 32, (-300, 0), (160, 50), PALE, "MiddleLeft", key="Settings.Quality")] +
               toggles)


def setting_form():
    body = ([sound_row(*row) for row in SOUND_ROWS] + [language_row()] + [quality_row()] +
            [obj("LanguageTips", [rect((0, -235), (700, 40)), {"type": "WidgetGroup"}], [
                label("Text", "切换语言将重新启动游戏", 26, (0, 0), (700, 40), YELLOW, key="Settings.LanguageTips")], active=False)] +
            button("SubmitButton", "OnSubmitButtonClick", "确定", ORANGE, (0, -290), (280, 88), caption_size=36,
                   key="Dialog.ConfirmButton") +
            controls_row())
    fields = {"m_LanguageTipsCanvasGroup": "Panel/LanguageTips"}
    for group, _, _ in SOUND_ROWS:
        fields["m_%sMuteToggle" % group] = "Panel/%s/Toggle" % group
        fields["m_%sVolumeSlider" % group] = "Panel/%s/Slider" % group
    for language, _ in LANGUAGES:
        fields["m_%sToggle" % language] = "Panel/Language/" + language
    fields["m_GhostToggle"] = "Panel/Ghost/Toggle"
    for quality, _ in QUALITIES:
        fields["m_%sQualityToggle" % quality] = "Panel/Quality/" + quality
    layout = form_root("SettingForm", fields, [screen_dim(), dialog("设置", YELLOW, (820, 680), body, pos=(0, -20),
                                                                   title_key="Menu.Settings")])
    write("SettingForm", layout, "Sound and language settings: a switch and a volume slider per sound group, the "
                                 "four languages and the restart hint; the drawing quality.")


# ---------------------------------------------------------------- controls

# The rows of the controls page, one per control of flow/ControlBindings (the form warns of one
# missing); the captions are the dictionary's "Controls.<name>".
CONTROLS = (("Forward", "前进 · 踩踏"), ("Back", "后退 · 刹车"), ("Left", "左转"), ("Right", "右转"),
            ("Jump", "兔跳 · 起飞/降落"), ("SpeedUp", "加速（汽车）"), ("BackFlip", "后空翻"), ("TurnAround", "左转掉头"),
            ("ShiftRight", "右跳移"), ("Hold", "定身一秒"), ("Manual", "翘头"), ("RearBrake", "后刹车"),
            ("Reverse", "倒退"), ("LeanForward", "重心向前"), ("LeanBack", "重心向后"), ("LeanLeft", "重心向左"),
            ("LeanRight", "重心向右"), ("Upright", "扶正"), ("BackToStart", "回到起点"))
CONTROL_ROWS_PER_COLUMN = 10


def control_row(i, name, caption):
    column, line = divmod(i, CONTROL_ROWS_PER_COLUMN)
    path = "Panel/Rows/" + name
    key = obj("Key", [rect((150, 0), (200, 40)), image("Button", "#ffffff26", True, True),
                      {"type": "WidgetButton", "onClickTargets": [path], "onClickMessages": ["OnClick"],
                       "highlightedColor": "#e6eeffff", "pressedColor": "#b8c4e0ff"}],
              [label("Text", "W", 22, (0, 0), (190, 34), YELLOW)])
    return obj(name, [rect((-280 + column * 560, 215 - line * 44), (520, 42)),
                      {"type": "ControlKeyRow", "action": name, "key": path + "/Key/Text"}],
               [label("Caption", caption, 24, (-110, 0), (280, 36), PALE, "MiddleLeft", key="Controls." + name), key])


def controls_form():
    rows = obj("Rows", [rect((0, 0), (1120, 480))], [control_row(i, *c) for i, c in enumerate(CONTROLS)])
    body = ([rows, label("Message", "", 24, (0, -230), (1040, 36), YELLOW)] +
            button("ResetButton", "OnResetButtonClick", "恢复默认", BLUE, (0, -276), (280, 56), caption_size=28,
                   key="Controls.Reset") +
            round_button("CloseButton", "OnCloseButtonClick", "Close", "#ffffff26", (540, 270), 64))
    layout = form_root("ControlsForm", {"m_MessageText": "Panel/Message"},
                       [screen_dim(), dialog("按键设置", YELLOW, (1180, 640), body, pos=(0, -20), title_key="Controls.Title")])
    write("ControlsForm", layout, "The controls page: each control with the key it is on, a message line and the "
                                  "reset to the defaults.")


# ---------------------------------------------------------------- about

# (text, dictionary key): headings are in the player's language, names as they are.
CREDITS = (("Crashline", None), ("", None), ("游戏设计 · 程序 · 美术", "About.Design"), ("Crashline Team", None),
           ("", None), ("物理", "About.Physics"), ("Bullet Physics (zlib)", None), ("", None),
           ("窗口与声音", "About.WindowSound"), ("SDL2 · SDL2_mixer (zlib)", None), ("", None),
           ("图形", "About.Graphics"), ("libepoxy (MIT) · stb", None), ("", None), ("数据", "About.Data"),
           ("nlohmann/json (MIT)", None), ("", None), ("字体", "About.Font"))
FONT_LICENCE = ("MainFont.ttf is a subset of WenQuanYi Micro Hei 0.2.0-beta.\n"
                "Copyright 2008-2009 The WenQuanYi Project Board of Trustees,\n"
                "Qianqian Fang and mozbug.\n"
                "Licensed under the Apache License, Version 2.0; you may not use this file\n"
                "except in compliance with the License. You may obtain a copy of the\n"
                "License at http://www.apache.org/licenses/LICENSE-2.0. Distributed on an\n"
                "\"AS IS\" BASIS, WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND.")


def about_form():
    lines = [label("Line%d" % i, line, 40 if i == 0 else 30, (0, -40 - i * 52), (900, 48),
                   YELLOW if i == 0 else "#ffffff", anchor=(0.5, 1), key=key) for i, (line, key) in enumerate(CREDITS)]
    licence = label("FontLicence", FONT_LICENCE, 22, (0, -40 - len(CREDITS) * 52 - 130), (1000, 260), PALE,
                    anchor=(0.5, 1), wrap=True, lineSpacing=1.3)
    height = 40 + len(CREDITS) * 52 + 320
    content = obj("Content", [rect((0, -360), (1000, height), pivot=(0.5, 1))], lines + [licence])
    children = [screen_dim("#0a1024e8"), content,
                label("Title", "关于", 46, (0, -50), (400, 64), YELLOW, anchor=(0.5, 1), key="About.Title")]
    children += round_button("CloseButton", "OnCloseButtonClick", "Close", "#ffffff26", (-70, -58), 72, (1, 1))
    layout = form_root("AboutForm", {"content": "Content", "scrollSpeed": 60}, children)
    write("AboutForm", layout, "The credits, the font's licence among them, rising in a loop.")


def main():
    os.makedirs(OUT, exist_ok=True)
    menu_form()
    select_level_form()
    level_item()
    select_vehicle_form()
    vehicle_item()
    game_form()
    pause_form()
    win_form()
    lose_form()
    ad_fail_form()
    select_form()
    dialog_form()
    setting_form()
    controls_form()
    about_form()


if __name__ == "__main__":
    main()
