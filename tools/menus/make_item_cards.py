#!/usr/bin/env python3
"""Writes the item card templates under content/UI/Cards: the card frame (ItemCard) with its panel and
button, the five faces (BoxCard, CarCard, PartCard, VisualCard, CurrencyCard), DetailedItemCard,
RewardItemCard, MapCard, CardCategory and the performance panel PerfChart; the blueprint bar's icon
pictures (Arrow, ArrowFull, Locked, LockedFull) and the cards' clips CardShow, CardArrow, CardZoom and
MapShow under content/Animations. Run it from anywhere after changing a layout."""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from parts import DISC, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids, write_white_png
import item_cards
from item_cards import CARD, clip

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
CARDS = CONTENT / "UI" / "Cards"
PICTURE = 64


def write(name, node):
    (CARDS / f"{name}.prefab.json").write_text(json.dumps(node, indent=1, ensure_ascii=False) + "\n")


def write_pictures():
    """An arrow pointing up, and a padlock; the full variants are filled, the others outlined."""
    def arrow(filled):
        rows = []
        for y in range(PICTURE):
            row = []
            for x in range(PICTURE):
                cx, up = abs(x - PICTURE / 2 + 0.5), y
                head = up < PICTURE / 2 and cx < up * 0.9 + 2
                shaft = up >= PICTURE / 2 and cx < PICTURE / 6
                inside = head or shaft
                edge = inside and not (filled or (up > 6 and up < PICTURE - 4 and
                                                  ((head and cx < up * 0.9 - 4) or (shaft and cx < PICTURE / 6 - 4))))
                row.append(255 if (inside and filled) or edge else 0)
            rows.append(row)
        return rows

    def padlock(filled):
        rows = []
        for y in range(PICTURE):
            row = []
            for x in range(PICTURE):
                dx, dy = x - PICTURE / 2 + 0.5, y - PICTURE * 0.35
                shackle = y < PICTURE * 0.45 and 10 <= math.hypot(dx, dy) <= 16
                body = PICTURE * 0.42 <= y < PICTURE - 4 and abs(dx) < 22
                hollow = not filled and PICTURE * 0.42 + 4 <= y < PICTURE - 8 and abs(dx) < 18
                row.append(255 if shackle or (body and not hollow) else 0)
            rows.append(row)
        return rows

    for name, rows in (("Arrow", arrow(False)), ("ArrowFull", arrow(True)), ("Locked", padlock(False)),
                       ("LockedFull", padlock(True))):
        write_white_png(CARDS / f"{name}.png", rows)
        (CARDS / f"{name}.sprite.json").write_text(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, indent=1))


def write_clips():
    def curve(prop, values, path=""):
        return {"path": path, "type": "Transform", "property": prop,
                "keys": [{"time": t, "value": v} for t, v in values]}

    def scale(values):
        return [curve("localScale.x", values), curve("localScale.y", values)]

    clips = {
        # The card pops in.
        "CardShow": {"length": 0.3, "wrapMode": "Once", "curves": scale([(0, 0.6), (0.18, 1.08), (0.3, 1.0)])},
        # The blueprint icon's nudge while the next star can be bought.
        "CardArrow": {"length": 0.8, "wrapMode": "Loop", "curves": scale([(0, 1.0), (0.4, 1.2), (0.8, 1.0)])},
        # The pulse of the reward to claim next.
        "CardZoom": {"length": 0.67, "wrapMode": "Loop", "curves": scale([(0, 1.0), (0.33, 1.06), (0.67, 1.0)])},
        "MapShow": {"length": 0.3, "wrapMode": "Once", "curves": scale([(0, 0.8), (0.3, 1.0)])},
    }
    folder = CONTENT / "Animations"
    for name, body in clips.items():
        data = {"name": name, "length": body["length"], "frameRate": 60, "wrapMode": body["wrapMode"],
                "curves": body["curves"]}
        (folder / f"{name}.anim.json").write_text(json.dumps(data, indent=1) + "\n")


def write_faces():
    for name, make in (("BoxCard", item_cards.box_face), ("CarCard", item_cards.car_face),
                       ("PartCard", item_cards.part_face), ("VisualCard", item_cards.visual_face),
                       ("CurrencyCard", item_cards.currency_face)):
        write(name, make())


def map_card():
    title, picture, fade, show = label("", 40), image(rgba(1, 1, 1), DISC), group(), clip("MapShow")
    component = {"type": "Game.MapCard", "id": new_id(), "fields": {
        "canvasGroup": ref(fade), "title": ref(title), "image": ref(picture), "animation": ref(show)}}
    return obj("MapCard", [rect(size=(480, 300)), image(item_cards.FRAME), component, fade, show], [
        obj("Picture", [rect((0.05, 0.2), (0.95, 0.95)), picture]),
        obj("Title", [rect((0, 0), (1, 0.2)), title])])


def card_category():
    content_rect = rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))
    grid = {"type": "Engine.GridLayoutGroup", "id": new_id(), "fields": {
        "_childAlignment": "UpperLeft", "_cellSize": {"x": CARD[0], "y": CARD[1]}, "_spacing": {"x": 24, "y": 24},
        "_constraint": "FixedColumnCount", "_constraintCount": 3,
        "_padding": {"left": 20, "right": 20, "top": 0, "bottom": 20}}}
    category = {"type": "Game.CardCategory", "id": new_id(), "fields": {"content": ref(content_rect)}}
    column = {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
        "_spacing": 8, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
        "_childControlWidth": True, "_childControlHeight": True}}
    title = obj("Title", [rect(), label("", 44, rgba(1, 0.9, 0.4), "MiddleLeft"),
                          {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredHeight": 64}}])
    return obj("CardCategory", [rect(size=(860, 400)), column, category], [title, obj("Cards", [content_rect, grid])])


def perf_chart():
    """A four-axis chart (speed, hp, melee, ranged) with the axis tags, net figures and bonus labels
    round it; the data set shown is the template's."""
    axes = [("Speed", rgba(0.35, 0.8, 1)), ("Hp", rgba(0.4, 0.95, 0.45)), ("Melee", rgba(1, 0.6, 0.25)),
            ("Ranged", rgba(0.95, 0.35, 0.4))]
    labels, tags, nets, bonuses, nodes = [], [], [], [], []
    for name, colour in axes:
        place = rect(size=(160, 90))
        tag = image(colour, DISC)
        net = label("0", 36)
        counter = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
        bonus = label("", 26, rgba(0.4, 1, 0.5))
        nodes.append(obj(name, [place], [
            obj("Tag", [rect((0, 0.5), size=(30, 30)), tag]),
            obj("Net", [rect((0.55, 0.65), size=(110, 50)), net, counter]),
            obj("Bonus", [rect((0.55, 0.18), size=(110, 36)), bonus])]))
        labels.append(ref(place))
        tags.append(ref(tag))
        nets.append(ref(counter))
        bonuses.append(ref(bonus))
    data = [{"thickness": 2, "lineColor": rgba(1, 1, 1, 0.35), "fillColor": rgba(0, 0, 0, 0),
             "fillOriginColor": rgba(0, 0, 0, 0), "cobweb": True, "values": [1, 1, 1, 1]},
            {"thickness": 4, "lineColor": rgba(1, 0.85, 0.3), "fillColor": rgba(1, 0.75, 0.2, 0.55),
             "fillOriginColor": rgba(1, 0.75, 0.2, 0.1), "cobweb": False, "values": [0.7, 0.5, 0.6, 0.4]}]
    chart = {"type": "Game.RadarChart", "id": new_id(), "fields": {
        "_color": rgba(1, 1, 1), "_raycastTarget": False, "padding": 10, "rotation": 90, "labelOffset": 16,
        "labels": labels, "data": data}}
    panel = {"type": "Game.PerfChart", "id": new_id(), "fields": {}}
    chart_node = obj("RadarChart", [rect((0.5, 0.5), size=(300, 300)), chart], nodes)
    panel["fields"] = {"radarChart": ref(chart), "netPerfLabels": nets, "bonusPerfLabels": bonuses, "tags": tags}
    return obj("PerfChart", [rect(size=(640, 560)), image(rgba(0.08, 0.1, 0.16, 0.9)), panel], [chart_node])


def main():
    CARDS.mkdir(parents=True, exist_ok=True)
    start_ids(95001)
    write_pictures()
    write_clips()
    write_faces()
    write("ItemCard", item_cards.item_card()[0])
    write("DetailedItemCard", item_cards.detailed_item_card()[0])
    write("RewardItemCard", item_cards.reward_item_card()[0])
    write("MapCard", map_card())
    write("CardCategory", card_category())
    write("PerfChart", perf_chart())


main()
