#!/usr/bin/env python3
"""Writes the shop page's window template, content/UI/Shop.prefab.json: a vertical scroll view of three
sections (boxes, gems, coins), each a title and a row of offer cards, one card per offer id of the
configuration's `shopSystem`. Run it from anywhere after changing the layout or the offers."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids, scroll_view

start_ids(9501)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
CARD = (420, 470)
SECTION_HEIGHT = 620
# The sections in page order: name, title key, offers (by id) and each offer's picture.
SECTIONS = [
    ("Boxes", "SHOP_SECTION_BOXES", [("normal_box", "UI/Boxes/Box0"), ("super_box", "UI/Boxes/Box9"),
                                     ("starter_package", "UI/Boxes/Box1")]),
    ("Gems", "SHOP_SECTION_GEMS", [("gem_pack_1", None), ("gem_pack_2", None), ("gem_pack_3", None)]),
    ("Coins", "SHOP_SECTION_COINS", [("coin_pack_1", None), ("coin_pack_2", None), ("coin_pack_3", None)]),
]
# The payment currencies' marks, in PaymentType order: coin, gem, normal key, super key.
CURRENCY_COLOURS = [rgba(1, 0.8, 0.2), rgba(0.3, 0.9, 1), rgba(0.7, 0.75, 0.8), rgba(0.65, 0.4, 1)]
GEM_COLOUR, COIN_COLOUR = rgba(0.3, 0.9, 1), rgba(1, 0.8, 0.2)


def card(offer, picture):
    name_label = label("", 38)
    gems_label = label("", 56, rgba(1, 1, 1))
    coins_label = label("", 56, rgba(1, 1, 1))
    icon_image = image(GEM_COLOUR if offer.startswith("gem") else COIN_COLOUR, DISC)
    box_image = image(rgba(1, 1, 1), {"resource": picture or "UI/Boxes/Box0"})
    price_label = label("", 40)
    marks = [obj(f"Currency{i}", [rect((0, 0.5), size=(44, 44), pos=(40, 0), parent=(320, 70)), image(colour, DISC)],
                 active=False) for i, colour in enumerate(CURRENCY_COLOURS)]
    grayscale = {"type": "Engine.GrayscaleEffect", "id": new_id(), "enabled": False, "fields": {"_effectFactor": 1}}
    button = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    box_tip = obj("BoxTip", [rect((1, 1), size=(70, 70), pos=(-30, -30), parent=CARD), image(rgba(0.3, 1, 0.5), DISC)],
                  active=False)
    stars = obj("Stars", [rect((0.5, 0.6), size=(300, 300)), image(rgba(1, 0.95, 0.6, 0.25), RING)], active=False)
    loading = obj("Loading", [rect((0.5, 0.5), size=(120, 120)), image(rgba(1, 1, 1, 0.8), RING)], active=False)
    component = {"type": "Game.ShopCard", "id": new_id(), "fields": {}}
    node = obj(offer, [rect(size=CARD), image(rgba(0.13, 0.16, 0.24, 0.97), raycast=True), button, grayscale,
                       component], [
        stars,
        obj("Icon", [rect((0.5, 0.62), size=(200, 200)), icon_image]),
        obj("BoxIcon", [rect((0.5, 0.62), size=(240, 240)), box_image], active=False),
        obj("Name", [rect((0.5, 0.3), size=(400, 60)), name_label]),
        obj("Gems", [rect((0.5, 0.3), size=(400, 70)), gems_label], active=False),
        obj("Coins", [rect((0.5, 0.3), size=(400, 70)), coins_label], active=False),
        obj("Price", [rect((0.5, 0.1), size=(320, 70)), image(rgba(0.2, 0.6, 0.3, 0.95))],
            marks + [obj("Text", [rect((0.1, 0), (1, 1)), price_label])]),
        box_tip, loading])
    component["fields"] = {
        "id": offer, "label": ref(name_label), "icon": ref(icon_image), "boxIcon": ref(box_image),
        "gems": ref(gems_label), "coins": ref(coins_label), "currencyIcons": [{"ref": m["id"]} for m in marks],
        "priceLabel": ref(price_label), "boxTip": {"ref": box_tip["id"]}, "starsEffect": {"ref": stars["id"]},
        "loadingIcon": {"ref": loading["id"]}, "loadingGrayscale": ref(grayscale), "button": ref(button)}
    return node


def section(index, name, title, offers):
    content_rect = rect((0.5, 1), size=(1500, SECTION_HEIGHT), pos=(0, -SECTION_HEIGHT * (index + 0.5)),
                        parent=(1500, SECTION_HEIGHT * len(SECTIONS)))
    category = {"type": "Game.CardCategory", "id": new_id(), "fields": {"content": ref(content_rect)}}
    cards = []
    for i, (offer, picture) in enumerate(offers):
        node = card(offer, picture)
        x = (i - (len(offers) - 1) / 2) * (CARD[0] + 40)
        node["components"][0] = rect((0.5, 0.45), size=CARD, pos=(x, 0), parent=(1500, SECTION_HEIGHT))
        cards.append(node)
    return obj(name, [content_rect, category], [
        obj("Title", [rect((0.5, 0.93), size=(1200, 70)), label(title, 48, rgba(1, 0.9, 0.4))])] + cards), category


sections, categories = [], []
for index, (name, title, offers) in enumerate(SECTIONS):
    node, category = section(index, name, title, offers)
    sections.append(node)
    categories.append(category)

content_rect = rect((0, 1), (1, 1), size=(0, SECTION_HEIGHT * len(SECTIONS)), pivot=(0.5, 1))
content = obj("Content", [content_rect], sections)
scroll, helper = scroll_view(content, content_rect, (0, 0), (1, 0.88))
locked = obj("LockedPanel", [full(), image(rgba(0, 0, 0, 0.6), raycast=True)], active=False)
page = {"type": "Game.ShopWindow", "id": new_id(), "fields": {
    "key": "Shop", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "lockedPanel": {"ref": locked["id"]},
    "scrollHelper": ref(helper), "boxesCategory": ref(categories[0]), "gemsCategory": ref(categories[1]),
    "coinsCategory": ref(categories[2])}}
fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
    "controlMode": "Transition", "effectTag": "fade", "data": {
        "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
        "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
# The shop is the main menu's Shop page: it stands over the page, above the menu's tab bar (the bottom
# 12 % of the screen); its header lies under the top bar.
window = obj("Shop", [rect((0, 0.12), (1, 1)), image(rgba(0.06, 0.08, 0.13, 1)), page, group(), fade],
             [obj("Header", [rect((0, 0.88), (1, 1)), image(rgba(0.1, 0.12, 0.2, 1))]), scroll, locked])
(CONTENT / "UI" / "Shop.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
