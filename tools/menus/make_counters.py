#!/usr/bin/env python3
"""Writes the menu scene's counter overlay and box overlay: the windows content/UI/Counters.prefab.json (the
flying reward icons, one configuration per kind with the top bar's icons as destinations and an arrival
sparkle each) and content/UI/BoxAnimation.prefab.json (the backdrop, the box at its rest place, its shake
clip and the open tip), the shake clip content/Animations/BoxShake.anim.json, and the two windows' places
in content/scenes/MenuUI.json's window group. Run it from anywhere after changing a layout; the files it
writes are what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, group, image, label, new_id, obj, rect, ref, rgba, start_ids, full

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"

# The kinds of reward in their enumeration's order, with the colour of their icon.
KINDS = [
    ("Coins", (0.95, 0.8, 0.2)), ("Gems", (0.3, 0.8, 1.0)), ("NormalKeys", (0.7, 0.7, 0.75)),
    ("SuperKeys", (0.55, 0.35, 0.95)), ("Exps", (0.3, 0.9, 0.4)), ("Cups", (1.0, 0.55, 0.15)),
    ("Flags", (0.9, 0.25, 0.3)), ("Stars", (1.0, 0.95, 0.5)),
]
ICON_SIZE = 56
# Where each kind lands along the top edge: coins, gems and points on their top-bar counters, the
# others in a row between the bar's level and its wallet.
TOP_BAR_Y = 0.955
TOP_BAR_X = [0.619, 0.817, 0.3, 0.36, 0.167, 0.42, 0.48, 0.54]


def sparkle(name, place, colour):
    """A canvas particle burst played where an icon lands; it keeps moving at time scale 0."""
    system = {"type": "Engine.ParticleSystem", "id": new_id(), "fields": {
        "_main": {"duration": 0.3, "loop": False, "playOnAwake": False, "useUnscaledTime": True,
                  "startLifetime": {"constant": 0.35, "constantMin": 0.35, "constantMax": 0.35},
                  "startSpeed": {"constant": 160, "constantMin": 160, "constantMax": 160},
                  "startSize": {"constant": 14, "constantMin": 14, "constantMax": 14},
                  "startColor": {"color": rgba(*colour, 0.9)}, "simulationSpace": "World", "maxParticles": 60},
        "_emission": {"enabled": True, "rateOverTime": {"constant": 0, "constantMin": 0, "constantMax": 0},
                      "bursts": [{"time": 0, "count": {"constant": 6, "constantMin": 6, "constantMax": 6}}]},
        "_shape": {"enabled": True, "shapeType": "Circle", "radius": 8}}}
    node = obj(name, [rect(place, size=(10, 10)), system, {"type": "Engine.ParticleSystemRenderer", "fields": {}},
                      {"type": "Engine.ParticleSystemGraphic", "id": new_id(), "fields": {"_raycastTarget": False}}])
    return node, system


def write_counters():
    start_ids(12101)
    icons, configs, sparkles = [], [], []
    for (kind, colour), x in zip(KINDS, TOP_BAR_X):
        icon = image(rgba(*colour), DISC)
        icons.append(obj(kind + "Icon", [rect((x, TOP_BAR_Y), size=(ICON_SIZE, ICON_SIZE)), icon]))
        node, system = sparkle(kind + "Sparkle", (x, TOP_BAR_Y), colour)
        sparkles.append(node)
        configs.append({"type": kind, "icon": ref(icon), "particle": ref(system), "startScale": 0, "blastScale": 1,
                        "targetScale": 1, "blastDistance": 200, "blastInterval": 0.05,
                        "blastDirection": {"x": 0, "y": 0, "z": 0}, "amountFactor": 0.1, "minAmount": 5,
                        "maxAmount": 20})
    # Until the top bar is a window of its own, its counters' icons stand here, shown while icons fly to them.
    top_bar = obj("TopBar", [full()], icons)
    counters = {"type": "Game.CounterAnimation", "id": new_id(), "fields": {"configs": configs}}
    flying = obj("CounterAnimation", [full(), counters])
    window = obj("Counters", [full(), {"type": "Vantrel.UI.HudWindow", "id": new_id(), "fields": {
        "key": "Counters", "hudLayer": "OverModal"}}, group(1.0, False, False)],
                 [top_bar] + sparkles + [flying])
    (CONTENT / "UI" / "Counters.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


def write_shake():
    """A wobble of the box about its centre, then a rest, again and again while it waits for the tap."""
    keys = [(0, 0), (0.06, 9), (0.14, -9), (0.22, 7), (0.3, -6), (0.38, 3), (0.46, 0), (1.2, 0)]
    clip = {"name": "BoxShake", "length": 1.2, "frameRate": 60, "wrapMode": "Loop",
            "curves": [{"path": "", "type": "Transform", "property": "localEulerAngles.z",
                        "keys": [{"time": t, "value": v} for t, v in keys]}]}
    folder = CONTENT / "Animations"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "BoxShake.anim.json").write_text(json.dumps(clip, indent=1) + "\n")


def write_box_overlay():
    start_ids(12301)
    backdrop_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    tap = {"type": "Engine.Button", "id": new_id(), "fields": {"_transition": "None"}}
    backdrop = obj("Backdrop", [full(), image(rgba(0.02, 0.03, 0.06, 0.85), raycast=True), group(0.0),
                                backdrop_anim, tap], active=False)
    box_image = image(rgba(1, 1, 1), {"resource": "UI/Boxes/Box0"})
    shake = {"type": "Engine.Animation", "id": new_id(), "fields": {
        "_clip": {"resource": "Animations/BoxShake"}, "_playAutomatically": False, "_updateMode": "UnscaledTime"}}
    box = obj("Box", [rect((0.5, 0.56), size=(360, 360)), box_image, shake], active=False)
    tip_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    tip = obj("OpenTip", [rect((0.5, 0.2), size=(900, 110)), group(0.0, False, False), tip_anim],
              [obj("Text", [full(), label("BOX_TAP_TO_OPEN", 56, rgba(1, 0.9, 0.4))])], active=False)
    overlay = {"type": "Game.BoxAnimation", "id": new_id(), "fields": {
        "bg": ref(backdrop_anim), "boxImage": ref(box_image), "boxShake": ref(shake), "openTip": ref(tip_anim),
        "openButton": ref(tap)}}
    window = obj("BoxAnimation", [full(), {"type": "Vantrel.UI.HudWindow", "id": new_id(), "fields": {
        "key": "BoxAnimation", "hudLayer": "OverModal"}}, group(), overlay], [backdrop, box, tip])
    (CONTENT / "UI" / "BoxAnimation.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


def place_in_menu_scene():
    """Puts the two windows first in the menu scene's window group, once; the rest of the file stays as written."""
    path = CONTENT / "scenes" / "MenuUI.json"
    text = path.read_text()
    scene = json.loads(text)
    windows = next(o for o in scene["objects"] if o["name"] == "Windows")
    have = {child.get("prefab") for child in windows.get("children", [])}
    wanted = [("Counters", "UI/Counters"), ("BoxAnimation", "UI/BoxAnimation")]
    missing = [(name, prefab) for name, prefab in wanted if prefab not in have]
    if not missing:
        return
    marker = '{"type": "Vantrel.UI.Internal.WindowGroup"}], "children": ['
    at = text.index(marker) + len(marker)
    nodes = "".join(f'\n    {{"name": "{name}", "prefab": "{prefab}"}},' for name, prefab in missing)
    path.write_text(text[:at] + nodes + text[at:])
    json.loads(path.read_text())  # still a scene


write_counters()
write_shake()
write_box_overlay()
place_in_menu_scene()
