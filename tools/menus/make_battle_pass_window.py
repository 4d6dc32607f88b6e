#!/usr/bin/env python3
"""Writes the battle-pass screen's window template, content/UI/BattlePass.prefab.json: a header with the
season title, the countdown, the flag icon with the level worked toward, the level bar and its flags,
and the premium banner; below it a vertical scroll view whose list the window fills with one copy of
the level card per configured level. The card (an inactive child of the template) holds the level's
number or flag, the bar to the next level, the current level's marker and unlock button, and the free
and premium reward cards. Run it from anywhere after changing the layout; the JSON it writes is what the
game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

import item_cards
from parts import DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba, scroll_view, start_ids

start_ids(12001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
CARD = (1500, 220)        # one level; the window stacks the cards by this height
REWARD = (300, 190)       # a reward card inside a level
TOP_BAR = 110 / 1080      # the menu's top bar covers this share of the screen's height
HEADER_TOP = round(1 - TOP_BAR, 4)
HEADER_BOTTOM = 0.7       # the header takes a fifth of the screen under the top bar, the list the rest
PANEL = rgba(0.13, 0.16, 0.24, 0.97)
SEPARATOR = rgba(1, 0.55, 0.75)  # the current level's marker
BAR_FILL = rgba(0.3, 0.85, 1)


def bar(name, anchor_min, anchor_max, size, direction, cycled, pivot=(0.5, 0.5), pos=(0, 0), parent=(1920, 1080)):
    """A progress bar: a dark track with a bright fill the bar's value stretches."""
    fill = image(BAR_FILL)
    component = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {
        "fillImage": ref(fill), "direction": direction, "cycledValue": cycled}}
    node = obj(name, [rect(anchor_min, anchor_max, size=size, pivot=pivot, pos=pos, parent=parent),
                      image(rgba(0.05, 0.06, 0.1, 0.9)), component],
               [obj("Fill", [full(), fill])])
    return node, component


def reward_card(name, anchor):
    """A reward's item card (its faces from the card templates) with the track's claim marks."""
    return item_cards.reward_item_card(name, REWARD, rect(anchor, size=REWARD))


def level_card():
    # The bar runs from this level's number down to the next one's, under the next card's number.
    bar_node, bar_component = bar("Bar", (0.08, 0.5), None, (14, CARD[1]), "TopToBottom", False, pivot=(0.5, 1),
                                  parent=CARD)
    id_label = label("", 52)
    flag = image(rgba(1, 0.35, 0.3), DISC)
    number = obj("Number", [rect((0.08, 0.5), size=(110, 110)), image(rgba(0.22, 0.27, 0.4, 1), DISC)], [
        obj("Id", [full(), id_label]),
        obj("Flag", [rect((0.5, 0.5), size=(70, 70)), flag], active=False)])
    separator = image(SEPARATOR)
    separator_node = obj("Separator", [rect((0.16, 0.05), (0.99, 0.05), size=(0, 10), pivot=(0.5, 0)), separator],
                         active=False)
    free_node, free = reward_card("Free", (0.4, 0.5))
    premium_node, premium = reward_card("Premium", (0.64, 0.5))
    price = label("", 44)
    unlock = obj("Unlock", [rect((0.88, 0.5), size=(220, 100)), image(rgba(0.2, 0.6, 0.3, 0.95), raycast=True),
                            {"type": "Engine.Button", "id": new_id(), "fields": {}}], [
        obj("Gem", [rect((0, 0.5), size=(44, 44), pos=(40, 0), parent=(220, 100)), image(rgba(0.3, 0.9, 1), DISC)]),
        obj("Price", [rect((0.2, 0), (1, 1)), price])], active=False)
    component = {"type": "Game.BattlePassCard", "id": new_id(), "fields": {
        "idLabel": ref(id_label), "flagIcon": ref(flag), "progressBar": ref(bar_component), "unlockButton": oref(unlock),
        "unlockPrice": ref(price), "separator": ref(separator), "freeCard": ref(free), "premiumCard": ref(premium)}}
    node = obj("Card", [rect((0.5, 1), size=CARD), component], [
        bar_node, obj("Panel", [rect((0.16, 0.05), (0.99, 0.95)), image(PANEL)]), number, separator_node, free_node,
        premium_node, unlock], active=False)
    return node, component


title = label("BATTLE_PASS_TITLE", 56, rgba(1, 0.9, 0.4), align="MiddleLeft")
countdown = label("BATTLE_PASS_ENDS_IN", 40, align="MiddleRight")
level = label("", 56)
flags = label("", 44)
flag_rect = rect((0.08, 0.4), size=(130, 130))
header_bar, header_bar_component = bar("ProgressBar", (0.14, 0.3), (0.6, 0.3), (0, 28), "LeftToRight", True)
shine = {"type": "Engine.ShineEffect", "id": new_id(), "fields": {
    "_duration": 0.8, "_width": 0.25, "_softness": 0.6, "_brightness": 1.2, "_shineColor": rgba(1, 1, 0.9),
    "_rotation": 20, "_loop": False, "_playOnEnable": False, "_ignoreTimeScale": True}}
flag_node = obj("FlagIcon", [flag_rect, image(rgba(1, 0.35, 0.3), DISC)], [obj("Level", [full(), level])])
header = obj("Header", [rect((0, HEADER_BOTTOM), (1, HEADER_TOP)), image(rgba(0.1, 0.12, 0.2, 1))], [
    obj("Title", [rect((0.3, 0.75), size=(700, 80)), title]),
    obj("Countdown", [rect((0.78, 0.75), size=(700, 70)), countdown]),
    flag_node,
    header_bar,
    obj("Flags", [rect((0.37, 0.55), size=(500, 60)), flags]),
    obj("Premium", [rect((0.8, 0.3), size=(500, 80)), image(rgba(0.95, 0.75, 0.2, 1)), shine])])

card_node, card_component = level_card()
content_rect = rect((0, 1), (1, 1), size=(0, CARD[1]), pivot=(0.5, 1))
scroll, helper = scroll_view(obj("Content", [content_rect]), content_rect, (0, 0), (1, HEADER_BOTTOM))
window_component = {"type": "Game.BattlePassWindow", "id": new_id(), "fields": {
    "key": "BattlePass", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "cardWidget": ref(card_component),
    "titleLabel": ref(title), "flagIcon": oref(flag_node), "levelLabel": ref(level), "flagsLabel": ref(flags),
    "progressBar": ref(header_bar_component), "scrollHelper": ref(helper), "content": ref(content_rect),
    "premiumShiny": ref(shine), "countdownLabel": ref(countdown)}}
fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
    "controlMode": "Transition", "effectTag": "fade", "data": {
        "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
        "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
window = obj("BattlePass", [full(), image(rgba(0.06, 0.08, 0.13, 1)), window_component, group(), fade],
             [header, scroll, card_node])
(CONTENT / "UI" / "BattlePass.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
