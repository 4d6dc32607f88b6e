#!/usr/bin/env python3
"""Writes the reward boxes' content: the closed and opened picture of each box type
(content/UI/Boxes/Box<n> and Opened<n>, listed in that order by the menu scene's GraphicManager), the
box's bounce clip (content/Animations/BoxBounce.anim.json) and the reward popup's window template
(content/UI/RewardPopup.prefab.json). Run it from anywhere after changing a layout; the files it writes
are what the game loads."""
import json
import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids

start_ids(9101)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
SIZE = 64

# One colour per box type, in type order (Normal … Ultimate).
BOX_COLOURS = [
    (0.55, 0.6, 0.65), (0.2, 0.55, 0.9), (0.25, 0.7, 0.95), (0.6, 0.3, 0.85), (0.9, 0.55, 0.15), (0.85, 0.2, 0.2),
    (0.95, 0.8, 0.2), (0.3, 0.75, 0.4), (0.75, 0.75, 0.75), (0.95, 0.45, 0.7), (0.1, 0.1, 0.12),
]


def png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(c for p in pixels[y * SIZE:(y + 1) * SIZE] for c in p) for y in range(SIZE))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def box_picture(colour, opened):
    """A box seen from the front: its body, a lighter band and lid; an opened box's lid stands up and a
    glow rises out of it."""
    def shade(x, y):
        r, g, b = colour
        body_top = 30
        if 8 <= x < 56 and body_top <= y < 58:
            band = 28 <= x < 36
            k = 1.25 if band else (0.85 if y > 50 else 1.0)
            return tuple(min(255, int(255 * c * k)) for c in (r, g, b)) + (255,)
        if not opened and 4 <= x < 60 and 20 <= y < body_top:
            return tuple(min(255, int(255 * c * 1.1)) for c in (r, g, b)) + (255,)
        if opened and 6 <= x < 14 and 4 <= y < body_top:
            return tuple(int(255 * c * 0.9) for c in (r, g, b)) + (255,)
        if opened and 16 <= x < 48 and 6 <= y < body_top:
            a = int(200 * (y - 6) / (body_top - 6))
            return (255, 245, 190, a)
        return (0, 0, 0, 0)
    return [shade(x, y) for y in range(SIZE) for x in range(SIZE)]


def write_pictures():
    folder = CONTENT / "UI" / "Boxes"
    folder.mkdir(parents=True, exist_ok=True)
    for n, colour in enumerate(BOX_COLOURS):
        for name, opened in ((f"Box{n}", False), (f"Opened{n}", True)):
            png(folder / f"{name}.png", box_picture(colour, opened))
            (folder / f"{name}.sprite.json").write_text(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, indent=1))


def write_clip():
    """A squash and a bounce of the box picture, 0.35 s, once."""
    def curve(prop, values):
        return {"path": "", "type": "Transform", "property": prop,
                "keys": [{"time": t, "value": v} for t, v in values]}
    x = [(0, 1.0), (0.08, 1.15), (0.2, 0.92), (0.35, 1.0)]
    y = [(0, 1.0), (0.08, 0.85), (0.2, 1.1), (0.35, 1.0)]
    clip = {"name": "BoxBounce", "length": 0.35, "frameRate": 60, "wrapMode": "Once",
            "curves": [curve("localScale.x", x), curve("localScale.y", y)]}
    folder = CONTENT / "Animations"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "BoxBounce.anim.json").write_text(json.dumps(clip, indent=1) + "\n")


def particles(name, place, size, colour, rate, speed, lifetime, radius, burst=0, loop=True):
    """A canvas particle effect: it draws inside the popup's canvas and keeps moving at time scale 0."""
    system = {"type": "Engine.ParticleSystem", "id": new_id(), "fields": {
        "_main": {"duration": 1.0, "loop": loop, "playOnAwake": False, "useUnscaledTime": True,
                  "startLifetime": {"constant": lifetime, "constantMin": lifetime, "constantMax": lifetime},
                  "startSpeed": {"constant": speed, "constantMin": speed, "constantMax": speed},
                  "startSize": {"constant": size, "constantMin": size, "constantMax": size},
                  "startColor": {"color": colour}, "simulationSpace": "Local", "maxParticles": 120},
        "_emission": {"enabled": True, "rateOverTime": {"constant": rate, "constantMin": rate, "constantMax": rate},
                      "bursts": ([{"time": 0, "count": {"constant": burst, "constantMin": burst, "constantMax": burst}}]
                                 if burst else [])},
        "_shape": {"enabled": True, "shapeType": "Circle", "radius": radius}}}
    return obj(name, [rect(place, size=(10, 10)), system, {"type": "Engine.ParticleSystemRenderer", "fields": {}},
                      {"type": "Engine.ParticleSystemGraphic", "id": new_id(), "fields": {"_raycastTarget": False}}]), system


def fade_transition():
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def write_popup():
    box_place = (0.5, 0.62)
    rays, rays_system = particles("LightRays", box_place, 60, rgba(1, 0.95, 0.7, 0.35), 12, 120, 1.2, 40)
    glow_image = image(rgba(1, 1, 1, 0.6), DISC)
    glow = obj("Glow", [rect(box_place, size=(560, 560)), glow_image], active=False)
    border_image = image(rgba(1, 1, 1, 0.9), RING)
    border = obj("Border", [rect(box_place, size=(470, 470)), border_image], active=False)
    box_image = image(rgba(1, 1, 1), {"resource": "UI/Boxes/Opened0"})
    bounce = {"type": "Engine.Animation", "id": new_id(), "fields": {
        "_clip": {"resource": "Animations/BoxBounce"}, "_playAutomatically": False, "_updateMode": "UnscaledTime"}}
    box = obj("BoxIcon", [rect(box_place, size=(320, 320)), box_image, bounce])
    light, light_system = particles("Light", box_place, 90, rgba(1, 1, 0.85, 0.5), 0, 60, 0.6, 30, burst=12, loop=False)
    stars, stars_system = particles("Stars", box_place, 24, rgba(1, 0.9, 0.4, 0.9), 0, 260, 0.9, 60, burst=24,
                                    loop=False)
    name_label = label("", 64, rgba(1, 0.9, 0.4))
    name = obj("BoxName", [rect((0.5, 0.9), size=(1200, 100)), name_label], active=False)

    # The card template: picture, name and the details (the amount, or the blueprints before/after).
    card_icon = image(rgba(1, 1, 1), {"resource": "UI/Garage/Placeholder"})
    card_name = label("", 30)
    card_amount = label("", 34, rgba(1, 0.9, 0.4))
    details = obj("Details", [rect((0, 0), (1, 0), size=(0, 60), pivot=(0.5, 1)), image(rgba(0, 0, 0, 0.55))],
                  [obj("Amount", [full(), card_amount])])
    card_group = group()
    card = {"type": "Game.RewardPopupCard", "id": new_id(), "fields": {}}
    card_node = obj("Card", [rect(size=(240, 300)), image(rgba(0.12, 0.15, 0.22, 0.95)), card, card_group], [
        obj("Icon", [rect((0.5, 0.58), size=(200, 170)), card_icon]),
        obj("Name", [rect((0.5, 0.12), size=(230, 50)), card_name]),
        details], active=False)
    card["fields"] = {"icon": ref(card_icon), "nameLabel": ref(card_name), "amountLabel": ref(card_amount),
                      "details": {"ref": details["id"]}, "canvasGroup": ref(card_group)}
    grid_layout = {"type": "Engine.GridLayoutGroup", "id": new_id(), "fields": {
        "_childAlignment": "MiddleCenter", "_cellSize": {"x": 240, "y": 300}, "_spacing": {"x": 24, "y": 24},
        "_constraint": "Flexible"}}
    grid_rect = rect((0.5, 0.26), size=(1700, 330))
    grid = obj("Grid", [grid_rect, grid_layout], [card_node])
    tap = {"type": "Engine.Button", "id": new_id(), "fields": {"_transition": "None"}}
    popup = {"type": "Game.RewardPopup", "id": new_id(), "fields": {
        "key": "RewardPopup", "showTransitionTime": 0.2, "hideTransitionTime": 0.2,
        "boxName": ref(name_label), "boxIcon": ref(box_image), "border": ref(border_image), "glow": ref(glow_image),
        "boxBounce": ref(bounce), "grid": {"ref": grid["id"]}, "cardWidget": ref(card),
        "lightRaysEffect": ref(rays_system), "lightEffect": ref(light_system), "starsEffect": ref(stars_system),
        "tapButton": ref(tap)}}
    window = obj("RewardPopup", [full(), image(rgba(0.02, 0.03, 0.06, 0.92), raycast=True), popup, tap, group(),
                                 fade_transition()],
                 [rays, glow, border, box, light, stars, name, grid])
    (CONTENT / "UI" / "RewardPopup.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


write_pictures()
write_clip()
write_popup()
