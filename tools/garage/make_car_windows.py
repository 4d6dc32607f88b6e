#!/usr/bin/env python3
"""Writes the garage's car list templates: content/UI/Cars.prefab.json (the screen "Cars": the selected car
on the garage stage, the performance panel, the sort switch, the use button and the four class sections of
car cards) and content/UI/CarsPopup.prefab.json (the popup of unlocked cars with its detail card).
`car_selection()` builds the car strip for the templates that show it. Run it from anywhere after
changing a layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "menus"))

import item_cards
from parts import DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids, scroll_view

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
CARD = (250, 300)
TOP_BAR = 110 / 1080  # the menu's top bar covers this share of the screen's height
HEADER_TOP = round(1 - TOP_BAR, 4)
HEADER_BOTTOM = 0.8  # the list's header sits under the top bar, down to here
# The sections in the list's order: object name, class key, the window's field.
SECTIONS = [("Road", "TYPE_ROAD", "roadCategory"), ("Sports", "TYPE_SPORTS", "sportsCategory"),
            ("Super", "TYPE_SUPER", "superCategory"), ("Industry", "TYPE_INDUSTRY", "industryCategory")]
# The performance panel: field prefix and the colour of its mark.
STATS = [("speed", rgba(0.35, 0.8, 1)), ("hp", rgba(0.4, 0.95, 0.45)), ("melee", rgba(1, 0.6, 0.25)),
         ("ranged", rgba(0.95, 0.35, 0.4))]
FADE = {"controlMode": "Transition", "effectTag": "fade", "data": {
    "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
    "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}


def button_node(name, anchor, size, colour, key, text_size=40):
    text = label(key, text_size)
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [rect(anchor, size=size), image(colour, raycast=True), btn],
               [obj("Label", [full(), text])])
    return node, btn, text


def car_card_face():
    """The car face of the item cards (content/UI/Cards/CarCard), inline."""
    face_node = item_cards.car_face()
    return face_node, face_node["components"][1]


def item_card(name="CarCardTemplate", active=False):
    """A card frame whose faces come from the card templates."""
    return item_cards.item_card(name, active=active)


def car_selection(cards=4, show_upgrades=False):
    """The car strip: a name over a row of `cards` car cards, each with its current icon and upgrade button."""
    car_name = label("", 40)
    strip_cards, entries = [], []
    for i in range(cards):
        node, card = item_card(f"Card{i}", active=True)
        node["components"][0] = rect((0, 0.5), size=CARD, pos=(150 + i * 280, 0), parent=(cards * 280 + 20, 340))
        icon_group = group(0)
        icon_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {}}
        icon = obj("Current", [rect((0.5, 0), size=(CARD[0], 12), pos=(0, -10), parent=CARD),
                               image(rgba(1, 0.85, 0.3)), icon_group, icon_anim])
        upgrade, modify, _ = button_node("Upgrade", (0.5, 1), (200, 60), rgba(0.2, 0.55, 0.3), "OK", 30)
        upgrade["active"] = False
        node["children"] += [icon, upgrade]
        strip_cards.append(node)
        entries.append({"itemCard": ref(card), "currentIcon": ref(icon_anim), "upgradeBtn": oref(upgrade),
                        "modifyButton": ref(modify)})
    header = obj("Header", [rect((0.5, 1), size=(cards * 280, 60), pos=(0, 30), parent=(cards * 280 + 20, 340)),
                            car_name])
    selection = {"type": "Game.CarSelection", "id": new_id(), "fields": {
        "carName": ref(car_name), "header": oref(header), "carCards": entries, "showUpgrades": show_upgrades}}
    return obj("CarSelection", [rect(size=(cards * 280 + 20, 340)), selection], [header] + strip_cards), selection


def stat(name, colour, index):
    value = label("0", 44)
    animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
    arrow = image(rgba(1, 1, 1), RING, enabled=False)
    node = obj(name.capitalize(), [rect((0.125 + 0.25 * index, 0.5), size=(200, 90))], [
        obj("Mark", [rect((0, 0.5), size=(40, 40), pos=(30, 0), parent=(200, 90)), image(colour, DISC)]),
        obj("Value", [rect((0.5, 0.5), size=(110, 80)), value, animator]),
        obj("Arrow", [rect((1, 0.5), size=(36, 36), pos=(-22, 0), parent=(200, 90)), arrow])])
    return node, animator, arrow


def cars_window():
    start_ids(12001)
    card_template, card = item_card()
    fields = {"key": "Cars", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "cardWidget": ref(card)}

    sections = []
    for name, key, field in SECTIONS:
        cards_rect = rect((0, 1), size=(0, 0), pivot=(0, 1))
        grid = {"type": "Engine.GridLayoutGroup", "id": new_id(), "fields": {
            "_childAlignment": "UpperLeft", "_cellSize": {"x": CARD[0], "y": CARD[1]}, "_spacing": {"x": 24, "y": 24},
            "_constraint": "FixedColumnCount", "_constraintCount": 3,
            "_padding": {"left": 20, "right": 20, "top": 0, "bottom": 20}}}
        cards = obj("Cards", [cards_rect, grid])
        category = {"type": "Game.CardCategory", "id": new_id(), "fields": {"content": ref(cards_rect)}}
        column = {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
            "_spacing": 8, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
            "_childControlWidth": True, "_childControlHeight": True}}
        title = obj("Title", [rect(), label(key, 44, rgba(1, 0.9, 0.4), "MiddleLeft"),
                              {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredHeight": 64}}])
        sections.append(obj(name, [rect(), column, category], [title, cards]))
        fields[field] = ref(category)

    content_rect = rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))
    content = obj("Content", [content_rect,
                              {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
                                  "_spacing": 24, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
                                  "_childControlWidth": True, "_childControlHeight": True}},
                              {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                  "_verticalFit": "PreferredSize"}}], sections)
    scroll, helper = scroll_view(content, content_rect, (0.54, 0.14), (0.985, HEADER_BOTTOM - 0.02))
    fields["scrollHelper"] = ref(helper)

    raw = {"type": "Engine.RawImage", "id": new_id(), "enabled": False,
           "fields": {"_color": rgba(1, 1, 1), "_raycastTarget": True}}
    preview = {"type": "Game.CarPreview", "id": new_id(), "enabled": False, "fields": {"carImage": ref(raw)}}
    preview_node = obj("Preview", [rect((0.27, 0.46), size=(720, 720)), raw, preview])
    fields["carPreview"] = ref(preview)

    stats = []
    for index, (name, colour) in enumerate(STATS):
        node, animator, arrow = stat(name, colour, index)
        stats.append(node)
        fields[name + "Label"] = ref(animator)
        fields[name + "Arrow"] = ref(arrow)
    perf = obj("Perf", [rect((0.27, 0.065), size=(860, 100)), image(rgba(0.1, 0.12, 0.2, 0.9))], stats)

    sort, sort_button, sort_label = button_node("Sort", (0.9, 0.5), (320, 80), rgba(0.2, 0.3, 0.5), "SORT_TYPE_0")
    use, use_button, _ = button_node("Use", (0.84, 0.07), (360, 100), rgba(0.15, 0.6, 0.3), "OK", 48)
    fields.update({"sortLabel": ref(sort_label), "sortButton": ref(sort_button), "useButton": ref(use_button)})

    header = obj("Header", [rect((0, HEADER_BOTTOM), (1, HEADER_TOP)), image(rgba(0.1, 0.12, 0.2, 1))], [
        obj("Title", [rect((0.12, 0.5), size=(420, 80)), label("CARS", 56, rgba(1, 1, 1), "MiddleLeft")]), sort])
    page = {"type": "Game.CarsWindow", "id": new_id(), "fields": fields}
    window = obj("Cars", [full(), image(rgba(0.06, 0.08, 0.13, 1)), page, group(),
                          {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": FADE}],
                 [header, preview_node, perf, scroll, use, card_template])
    return window


def detail_card():
    face_node, face = car_card_face()
    badge = image(rgba(1, 1, 1))
    rarity = label("", 30)
    kind = label("", 30)
    highlighter = obj("Highlight", [rect(size=(CARD[0] + 24, 560)), image(rgba(1, 0.85, 0.3, 0.9))], active=False)
    tip = obj("UseTip", [rect((0.5, 0), size=(60, 60), pos=(0, -40), parent=(CARD[0], 540)),
                         image(rgba(0.3, 1, 0.5), DISC)], active=False)
    use, use_button, _ = button_node("Use", (0.5, 0.14), (220, 70), rgba(0.15, 0.6, 0.3), "OK", 34)
    upgrade, upgrade_button, _ = button_node("Upgrade", (0.5, 0.035), (220, 50), rgba(0.25, 0.3, 0.45), "", 30)
    face_node["components"][0] = rect((0.5, 1), size=CARD, pos=(0, -CARD[1] / 2), parent=(CARD[0], 540))
    component = {"type": "Game.CarDetailCard", "id": new_id(), "fields": {
        "carCard": ref(face), "rarityBadge": ref(badge), "rarityLabel": ref(rarity), "typeLabel": ref(kind),
        "highlighter": oref(highlighter), "useTutorialTip": oref(tip), "useButton": ref(use_button),
        "upgradeButton": ref(upgrade_button)}}
    node = obj("CarDetailCardTemplate", [rect(size=(CARD[0], 540)), component], [
        highlighter, obj("Back", [full(), image(rgba(0.14, 0.17, 0.26, 0.97), raycast=True)]), face_node,
        obj("Rarity", [rect((0.5, 0.36), size=(CARD[0] - 20, 44)), badge], [obj("Label", [full(), rarity])]),
        obj("Type", [rect((0.5, 0.27), size=(CARD[0] - 20, 44)), kind]), use, upgrade, tip], active=False)
    return node, component


def cars_popup():
    start_ids(12601)
    template, card = detail_card()
    title = label("CARS", 52)
    content_rect = rect((0, 0), (0, 1), pivot=(0, 0.5))
    content = obj("Content", [content_rect,
                              {"type": "Engine.HorizontalLayoutGroup", "id": new_id(), "fields": {
                                  "_spacing": 28, "_childForceExpandWidth": False, "_childForceExpandHeight": False,
                                  "_childControlWidth": False, "_childControlHeight": False,
                                  "_childAlignment": "MiddleLeft",
                                  "_padding": {"left": 30, "right": 30, "top": 0, "bottom": 0}}},
                              {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                  "_horizontalFit": "PreferredSize"}}])
    scroll, helper = scroll_view(content, content_rect, (0.03, 0.06), (0.97, 0.84), horizontal=True)
    empty = obj("EmptyTip", [rect((0.5, 0.45), size=(1100, 160)), label("CAR_LOCKED_DESC", 44)], active=False)
    close, close_button, _ = button_node("Close", (0.96, 0.93), (80, 80), rgba(0.35, 0.2, 0.25), "", 1)
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    panel = obj("Panel", [rect(size=(1560, 820)), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)], [
        obj("Title", [rect((0.5, 0.92), size=(1200, 80)), title]), close, scroll, empty, template])
    popup = {"type": "Game.CarsPopup", "id": new_id(), "fields": {
        "key": "CarsPopup", "groupIdentifier": "Popups", "title": ref(title), "cardWidget": ref(card),
        "scrollHelper": ref(helper), "content": oref(content), "emptyTip": oref(empty),
        "closeBtn": ref(close_button), "backdropBtn": ref(backdrop)}}
    return obj("CarsPopup", [full(), popup, group()], [dim, panel])


def write(name, node):
    (CONTENT / "UI" / f"{name}.prefab.json").write_text(json.dumps(node, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    write("Cars", cars_window())
    write("CarsPopup", cars_popup())
