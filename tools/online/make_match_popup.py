#!/usr/bin/env python3
"""Writes the match popup's template, content/UI/MatchPopup.prefab.json (a popup of the group "Popups",
key "MatchPopup"): over a dimmed backdrop, the panel with the rule as title and the countdown, the map
and theme pictures, the requirement, the target potential and the class of the car in use, the strip of
suitable cars with its "more" button, the car in use as a card, the autopilot switch and the race
button. Run it from anywhere after changing the layout."""
import json
import pathlib
import sys

TOOLS = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS / "windows"))
sys.path.insert(0, str(TOOLS / "menus"))
sys.path.insert(0, str(TOOLS / "garage"))

import item_cards
from make_car_windows import car_card_face, car_selection
from parts import DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids

start_ids(42001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PANEL = (1500, 920)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)


def at(x, y, size, parent=PANEL, anchor=(0.5, 0.5)):
    return rect(anchor, size=size, pos=(x, y), parent=parent)


def button(name, place, colour, key, size=40):
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    return obj(name, [place, image(colour, raycast=True), btn], [obj("Label", [full(), label(key, size)])])


def toggle(place):
    check = image(rgba(0.3, 1, 0.5), DISC)
    component = {"type": "Vantrel.UI.Toggle", "id": new_id(), "fields": {"graphic": ref(check)}}
    node = obj("Toggle", [place, image(rgba(0.2, 0.23, 0.32), RING, raycast=True), component],
               [obj("Check", [rect((0.5, 0.5), size=(44, 44)), check])])
    return node, component


def window():
    title = label("", 60, GOLD)
    countdown = label("", 44, PALE)
    map_image = image(rgba(1, 1, 1))
    theme_image = image(rgba(1, 1, 1, 0.9), DISC)
    require = label("", 36)
    potential = label("", 40, GOLD)
    potential["fields"]["_richText"] = True
    type_label = label("", 36, PALE)
    info = obj("Info", [at(-420, 150, (560, 470))], [
        obj("Map", [rect((0.5, 1), size=(540, 300), pos=(0, -150), parent=(560, 470)), map_image],
            [obj("Theme", [rect((1, 1), size=(80, 80), pos=(-50, -50), parent=(540, 300)), theme_image])]),
        obj("RequireTitle", [rect((0, 0), (0.5, 0.18)), label("MATCH_REQUIRE", 30, PALE)]),
        obj("Require", [rect((0.5, 0), (1, 0.18)), require]),
        obj("PotentialTitle", [rect((0, 0.18), (0.5, 0.34)), label("MATCH_POTENTIAL", 30, PALE)]),
        obj("Potential", [rect((0.5, 0.18), (1, 0.34)), potential])])
    face, card = car_card_face()
    card_node = obj("CarCard", [at(250, 180, item_cards.CARD), image(item_cards.FRAME)], [face])
    car = obj("Car", [at(180, 180, (640, 400))], [
        obj("Type", [rect((0, 0.85), (0.5, 1)), type_label]),
        obj("ChooseTitle", [rect((0.5, 0.85), (1, 1)), label("MATCH_CHOOSE_CAR", 30, PALE)])])
    choose = button("ChooseCar", at(540, 180, (220, 90)), rgba(0.25, 0.35, 0.7), "MATCH_CHOOSE_CAR", 30)
    selection_node, selection = car_selection(4)
    selection_node["components"][0] = at(-120, -230, (4 * 280 + 20, 340))
    more = button("More", at(600, -230, (160, 90)), rgba(0.25, 0.35, 0.7), "MATCH_MORE", 30)
    more["active"] = False
    toggle_node, toggle_component = toggle(rect((1, 0.5), size=(70, 70), pos=(-50, 0), parent=(360, 90)))
    autopilot_group = group()
    autopilot = obj("Autopilot", [at(-540, -400, (360, 90)), autopilot_group], [
        obj("Label", [rect((0, 0), (0.75, 1)), label("MATCH_AUTOPILOT", 34, PALE, "MiddleLeft")]), toggle_node])
    ok = button("Ok", at(480, -400, (360, 100)), rgba(0.15, 0.6, 0.3), "MATCH_RACE", 48)
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    panel = obj("Panel", [rect(size=PANEL), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)], [
        obj("Title", [at(-200, 410, (900, 80)), title]),
        obj("Countdown", [at(560, 410, (300, 70)), countdown]),
        info, car, card_node, choose, selection_node, more, autopilot, ok])
    popup = {"type": "Game.MatchPopup", "id": new_id(), "fields": {
        "key": "MatchPopup", "groupIdentifier": "Popups", "titleLabel": ref(title), "mapImage": ref(map_image),
        "themeImage": ref(theme_image), "countdownLabel": ref(countdown), "requireLabel": ref(require),
        "potentialLabel": ref(potential), "typeLabel": ref(type_label), "carSelection": ref(selection),
        "moreButton": oref(more), "carCard": ref(card), "autopilot": ref(autopilot_group),
        "autoPilotToggle": ref(toggle_component), "okButton": oref(ok), "chooseCarButton": oref(choose),
        "backdropBtn": ref(backdrop)}}
    return {"name": "MatchPopup", "id": new_id(), "components": [full(), popup, group()], "children": [dim, panel]}


(CONTENT / "UI" / "MatchPopup.prefab.json").write_text(json.dumps(window(), indent=1, ensure_ascii=False) + "\n")
