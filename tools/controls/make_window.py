#!/usr/bin/env python3
"""Writes content/UI/GameControls.prefab.json, the race controls window: the joystick ring and knob,
the left and right press glows, the nitro button with its round gauge, the start prompt, the speed
buttons of the full autopilot and the buff picker with its three reel buttons. Run it after changing the
layout; the JSON it writes is what the game loads."""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI" / "GameControls.prefab.json"
DISC = {"resource": "UI/GameControls/Disc"}
RING = {"resource": "UI/GameControls/Ring"}
FONT = {"resource": "fonts/NotoSansCJK-Regular"}
_ids = iter(range(1, 10000))


def new_id():
    return next(_ids)


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


ROOT = (1920, 1080)  # the reference resolution of the UI's canvas


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5), parent=ROOT):
    """An element's rectangle; an offset `pos` within a `parent` of that size becomes part of the
    anchors, so the element keeps its place on screens of any shape."""
    anchor_max = anchor_max or anchor_min
    shift = (pos[0] / parent[0], pos[1] / parent[1])
    lo = (round(anchor_min[0] + shift[0], 4), round(anchor_min[1] + shift[1], 4))
    hi = (round(anchor_max[0] + shift[0], 4), round(anchor_max[1] + shift[1], 4))
    return {"type": "Engine.RectTransform", "id": new_id(), "fields": {
        "_anchorMin": {"x": lo[0], "y": lo[1]}, "_anchorMax": {"x": hi[0], "y": hi[1]},
        "_sizeDelta": {"x": size[0], "y": size[1]}, "_pivot": {"x": pivot[0], "y": pivot[1]}}}


def image(color, sprite=None, raycast=False, enabled=True, fill=None):
    fields = {"_color": color, "_raycastTarget": raycast}
    if sprite:
        fields["_sprite"] = sprite
    if fill is not None:
        fields.update({"_type": "Filled", "_fillMethod": "Radial360", "_fillAmount": fill})
    component = {"type": "Engine.Image", "id": new_id(), "fields": fields}
    if not enabled:
        component["enabled"] = False
    return component


def label(key, size, color=rgba(1, 1, 1)):
    return {"type": "Vantrel.UI.Label", "id": new_id(), "fields": {
        "labelController": {"localizedStringKey": key}, "_font": FONT, "_fontSize": size, "defaultFontSize": size,
        "_alignment": "MiddleCenter", "_color": color, "_raycastTarget": False}}


def text(value, size):
    return {"type": "Engine.Text", "id": new_id(), "fields": {
        "_text": value, "_font": FONT, "_fontSize": size, "_alignment": "MiddleCenter", "_color": rgba(1, 1, 1),
        "_raycastTarget": False}}


def group(alpha=1.0, interactable=True, blocks=True):
    return {"type": "Engine.CanvasGroup", "id": new_id(), "fields": {
        "_alpha": alpha, "_interactable": interactable, "_blocksRaycasts": blocks}}


def fade(peak, duration):
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Independent", "durationTime": duration, "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData",
                              "floatValues": [0, peak]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def obj(name, components, children=(), active=True):
    node = {"name": name, "id": new_id(), "components": list(components)}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def ref(component):
    return {"ref": component["id"]}


def oref(node):
    return {"ref": node["id"]}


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
nitro_node = obj("NitroButton", [rect((1, 0), size=(260, 260), pos=(-220, 220)),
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

start_node = obj("StartButton", [rect((1, 0), size=(420, 90), pos=(-220, 420)), image(rgba(0.1, 0.7, 0.3, 0.9)),
                                 ], [obj("Label", [rect((0, 0), (1, 1)), label("START_NITRO", 40)])], active=False)

# ---- the speed buttons of the full autopilot ----
speed_buttons = []
speed_nodes = []
for i, scale in enumerate((1, 2, 4)):
    button = {"type": "Engine.Button", "id": new_id()}
    speed_buttons.append({"button": ref(button), "scale": scale})
    speed_nodes.append(obj(f"Speed{scale}", [rect((1, 1), size=(110, 80), pos=(-380 + i * 125, -70)),
                                             image(rgba(0.08, 0.08, 0.12, 0.8), raycast=True), button],
                           [obj("Text", [rect((0, 0), (1, 1)), text(f"x{scale}", 38)])]))
time_scales = obj("TimeScales", [rect((0, 0), (1, 1))], speed_nodes, active=False)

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
             [joystick_node, left_glow, right_glow, left_marker, right_marker, tap_node, drift_node, nitro_node,
              start_node, time_scales, buff_node])
OUT.write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
