#!/usr/bin/env python3
"""Writes content/UI/GameControls.prefab.json, the race controls window: the joystick ring and knob,
the left and right press glows, the nitro button with its round gauge, the start prompt, the speed
buttons of the full autopilot and the buff picker with its three reel buttons. Run it after changing the
layout; the JSON it writes is what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, FONT, RING, group, image, label, new_id, obj, oref, rect, ref, rgba

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI" / "GameControls.prefab.json"


def text(value, size):
    return {"type": "Engine.Text", "id": new_id(), "fields": {
        "_text": value, "_font": FONT, "_fontSize": size, "_alignment": "MiddleCenter", "_color": rgba(1, 1, 1),
        "_raycastTarget": False}}


def at(x, y, w, h, box):
    """A rectangle `w` x `h` whose top left corner lies `x`, `y` from the top left of a parent `box`
    large: fixed offsets inside a parent of fixed size."""
    return rect((round((x + w / 2) / box[0], 4), round(1 - (y + h / 2) / box[1], 4)), size=(w, h), parent=box)


def dock(name, corner, size, children):
    """A block of fixed size flush with a corner of the screen: what it holds keeps its place and spacing
    on screens of any width (the race HUD's blocks leave these corners free)."""
    return obj(name, [rect(corner, size=size, pivot=corner)], children)


def fade(peak, duration):
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Independent", "durationTime": duration, "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData",
                              "floatValues": [0, peak]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


# ---- the joystick: invisible over the left of the screen, its ring appearing under the finger ----
handle = rect(size=(120, 120))
handle_node = obj("Knob", [handle, image(rgba(1, 1, 1, 0.9), DISC)])
background = rect(size=(280, 280))
background_node = obj("Ring", [background, image(rgba(1, 1, 1, 0.55), RING)], [handle_node])
joystick_rect = rect((0, 0), (0.45, 0.75))
joystick = {"type": "Game.VariableJoystick", "id": new_id(), "fields": {
    "handleRange": 1, "deadZone": 0.1, "axisOptions": "Horizontal", "background": ref(background),
    "handle": ref(handle), "baseRect": ref(joystick_rect), "joystickType": "Dynamic", "moveThreshold": 1}}
joystick_node = obj("Joystick", [joystick_rect, image(rgba(1, 1, 1, 0), raycast=True, enabled=False), group(),
                                 joystick], [background_node])

# ---- the press glows at the screen's edges ----
left_effect = fade(0.35, 0.15)
right_effect = fade(0.35, 0.15)
left_glow = obj("LeftPress", [rect((0, 0), (0.06, 1)), image(rgba(0.3, 0.8, 1)), group(0, False, False), left_effect])
right_glow = obj("RightPress", [rect((0.94, 0), (1, 1)), image(rgba(0.3, 0.8, 1)), group(0, False, False),
                                right_effect])
left_marker = obj("LeftMarker", [rect((0.12, 0.12), size=(120, 120)), image(rgba(1, 1, 1, 0.3), RING)], active=False)
right_marker = obj("RightMarker", [rect((0.88, 0.12), size=(120, 120)), image(rgba(1, 1, 1, 0.3), RING)],
                   active=False)

# ---- the nitro button and its gauge ----
inactive_icon = image(rgba(0.35, 0.35, 0.4, 0.9), DISC, fill=1)
active_icon = image(rgba(1, 0.55, 0.05), DISC, fill=0)
inactive_ring = image(rgba(0.55, 0.55, 0.6), RING)
active_ring = image(rgba(1, 0.6, 0.1), RING, enabled=False)
full_ring = image(rgba(1, 0.95, 0.2), RING, enabled=False)
full_glow = image(rgba(1, 0.3, 0.05, 0.6), RING, enabled=False)
left_area = image(rgba(1, 1, 1, 0), raycast=True)
right_area = image(rgba(1, 1, 1, 0), raycast=True)
# The bottom right block: the nitro button, and the start prompt over it.
CORNER = (440, 480)
nitro_node = obj("NitroButton", [at(90, 130, 260, 260, CORNER),
                                 image(rgba(0.08, 0.08, 0.12, 0.85), DISC), {"type": "Engine.Button", "id": new_id()}], [
    obj("Remaining", [rect(size=(200, 200)), inactive_icon]),
    obj("Gauge", [rect(size=(200, 200)), active_icon]),
    obj("InactiveRing", [rect(size=(250, 250)), inactive_ring]),
    obj("ActiveRing", [rect(size=(250, 250)), active_ring]),
    obj("FullRing", [rect(size=(250, 250)), full_ring]),
    obj("FullGlow", [rect(size=(300, 300)), full_glow]),
    obj("Label", [rect(size=(220, 80)), label("NITRO", 44)]),
    obj("LeftArea", [rect((0, 0), (0.5, 1)), left_area]),
    obj("RightArea", [rect((0.5, 0), (1, 1)), right_area]),
], active=False)

start_node = obj("StartButton", [at(20, 20, 400, 80, CORNER), image(rgba(0.1, 0.7, 0.3, 0.9)),
                                 ], [obj("Label", [rect((0, 0), (1, 1)), label("START_NITRO", 40)])], active=False)

# ---- the speed buttons of the full autopilot ----
SPEEDS = (420, 120)  # the top right block, over the HUD's reset and pause buttons
speed_buttons = []
speed_nodes = []
for i, scale in enumerate((1, 2, 4)):
    button = {"type": "Engine.Button", "id": new_id()}
    speed_buttons.append({"button": ref(button), "scale": scale})
    speed_nodes.append(obj(f"Speed{scale}", [at(30 + i * 125, 20, 110, 80, SPEEDS),
                                             image(rgba(0.08, 0.08, 0.12, 0.8), raycast=True), button],
                           [obj("Text", [rect((0, 0), (1, 1)), text(f"x{scale}", 38)])]))
time_scales = obj("TimeScales", [rect((1, 1), size=SPEEDS, pivot=(1, 1))], speed_nodes, active=False)

# ---- hints ----
tap_rect = rect(size=(140, 140))
tap_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
tap_node = obj("TapHelper", [tap_rect, image(rgba(1, 1, 1, 0.4), RING), group(0, False, False), tap_anim], active=False)
drift_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
drift_node = obj("DriftHelper", [rect((0.5, 0.3), size=(600, 80)), group(0, False, False), drift_anim],
                 [obj("Label", [rect((0, 0), (1, 1)), label("DRIFT_HINT", 40)])], active=False)

# ---- the buff picker ----
buff_buttons = []
buff_nodes = []
for i in range(3):
    icon = image(rgba(1, 1, 1), DISC)
    anim_icon = image(rgba(1, 1, 1), DISC)
    icon_rect = rect(size=(200, 200))
    anim_rect = rect((0.5, 1), size=(200, 200), pivot=(0.5, 0))
    name = label("BUFF_0", 40)
    bg = image(rgba(0.2, 0.6, 1), raycast=True)
    button = {"type": "Game.AnimatedEffectButton", "id": new_id()}
    star_icons = [image(rgba(1, 0.85, 0.2), DISC) for _ in range(5)]
    card = (360, 460)
    row = (250, 40)
    gray = obj("GrayStars", [rect(size=row, pos=(0, -150), parent=card)],
               [obj(f"Star{j}", [rect(size=(36, 36), pos=(-100 + 50 * j, 0), parent=row),
                                 image(rgba(0.3, 0.3, 0.3), DISC)]) for j in range(5)], active=False)
    stars = obj("Stars", [rect(size=row, pos=(0, -150), parent=card)],
                [obj(f"Star{j}", [rect(size=(36, 36), pos=(-100 + 50 * j, 0), parent=row), star_icons[j]])
                 for j in range(5)], active=False)
    reel = obj("Reel", [rect(size=(200, 200), pos=(0, 60), parent=card), {"type": "Engine.RectMask2D", "id": new_id()}],
               [obj("Icon", [icon_rect, icon]), obj("AnimIcon", [anim_rect, anim_icon])])
    node = obj(f"Buff{i}", [rect(size=(360, 460), pos=(-420 + 420 * i, -40)), bg, button], [
        obj("Frame", [rect((0, 0), (1, 1)), image(rgba(0.04, 0.04, 0.08, 0.55))]),
        reel,
        obj("Name", [rect((0, 0), (1, 0), size=(-20, 90), pos=(0, 120), parent=card), name]),
        gray, stars])
    buff_nodes.append(node)
    buff_buttons.append({"label": ref(name), "bg": ref(bg), "icon": ref(icon), "animIcon": ref(anim_icon),
                         "grayStars": oref(gray), "stars": oref(stars), "starIcons": [ref(s) for s in star_icons],
                         "button": ref(button)})
buff_group = group(0, False, False)
buff_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.25}}
buff_node = obj("BuffSelection", [rect((0, 0), (1, 1)), image(rgba(0, 0, 0, 0.55), raycast=True), buff_group, buff_anim],
                [obj("Title", [rect((0.5, 0.5), size=(1200, 110), pos=(0, 330)), label("BUFF_PICK_TITLE", 64)])]
                + buff_nodes, active=False)

root_rect = rect((0, 0), (1, 1))
controls = {"type": "Game.GameControls", "id": new_id(), "fields": {
    "key": "GameControls", "hudLayer": "Default",
    "winTrans": ref(root_rect), "tapHelperTrans": ref(tap_rect), "tapHelper": ref(tap_anim),
    "driftHelper": ref(drift_anim), "leftButton": oref(left_marker), "rightButton": oref(right_marker),
    "leftButtonEffect": ref(left_effect), "rightButtonEffect": ref(right_effect), "nitroButton": oref(nitro_node),
    "inactiveNitroIcon": ref(inactive_icon), "activeNitroIcon": ref(active_icon),
    "inactiveNitroImages": [ref(inactive_ring)], "activeNitroImages": [ref(active_ring)],
    "fullNitroImages": [ref(full_ring), ref(full_glow)], "nitroLeftArea": ref(left_area),
    "nitroRightArea": ref(right_area), "startButton": oref(start_node), "buffSelection": ref(buff_anim),
    "buffCanvasGroup": ref(buff_group), "buffButtons": buff_buttons, "timeScales": oref(time_scales),
    "timeScaleButtons": speed_buttons}}
window = obj("GameControls", [root_rect, controls, group(1, True, True)],
             [joystick_node, left_glow, right_glow, left_marker, right_marker, tap_node, drift_node,
              dock("Corner", (1, 0), CORNER, [nitro_node, start_node]), time_scales, buff_node])
OUT.write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
