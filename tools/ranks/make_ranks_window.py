#!/usr/bin/env python3
"""Writes the ranks window's template, content/UI/Ranks.prefab.json: a vertical scroll view whose content
holds one inactive rank card (the window clones it once per rank, 400 units apart, the highest rank on
top) and the middle cup marker beside the ladder; the bottom cup marker is pinned to the list's bottom
edge, and the countdown sits in a box at the top right, under the menu's top bar and clear of the ladder and
the rewards. Run it from anywhere after changing the layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "menus"))

import item_cards
from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, oref, rgba, start_ids, scroll_view
from rank_badge import rank_badge

start_ids(12001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
CARD = (1200, 400)     # one rank; the cards are a card's height apart
LADDER_X = -330        # the ladder's line, from the card's centre
POINT_Y = -150         # a rank's point on the ladder, from the card's centre (50 above its bottom)
REWARD = (280, 280)
TIP = (190, 76)


def at(x, y, size, parent=CARD, anchor=(0.5, 0.5)):
    return rect(anchor, size=size, pos=(x, y), parent=parent)


def button():
    return {"type": "Engine.Button", "id": new_id(), "fields": {}}


def card_widget():
    # The ladder segment leading up to this rank, from the point of the rank below.
    fill = image(rgba(1, 0.78, 0.2))
    bar = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {"fillImage": ref(fill), "direction": "BottomToTop"}}
    progress = obj("ProgressBar", [at(LADDER_X, POINT_Y - 200, (26, 400)), image(rgba(0.2, 0.23, 0.32)), bar],
                   [obj("Fill", [rect((0, 0), (1, 0)), fill])])
    cups_label = label("", 44, rgba(0.85, 0.88, 0.95))
    cups = obj("CupsLabel", [at(LADDER_X + 170, POINT_Y, (240, 60)), cups_label],
               [obj("Point", [rect((0, 0.5), size=(34, 34), pos=(-60, 0), parent=(240, 60)),
                              image(rgba(0.85, 0.88, 0.95), DISC)])])

    name_label = label("", 52, rgba(1, 0.9, 0.4), "MiddleLeft")
    tier_cups_label = label("", 40, rgba(0.85, 0.88, 0.95), "MiddleLeft")
    badge_node, badge, _ = rank_badge("Badge", at(LADDER_X, 0, (150, 150), parent=(CARD[0], 200)))
    tier = obj("RankCard", [at(0, POINT_Y, (CARD[0], 200))], [
        badge_node,
        obj("Name", [at(LADDER_X + 330, 25, (420, 70), parent=(CARD[0], 200)), name_label]),
        obj("Cups", [at(LADDER_X + 330, -35, (420, 56), parent=(CARD[0], 200)), tier_cups_label])])

    reward_node, reward = item_cards.reward_item_card("Reward", REWARD, at(330, POINT_Y, REWARD))

    component = {"type": "Game.RankCard", "id": new_id(), "fields": {}}
    node = obj("RankCardWidget", [rect((0.5, 1), size=CARD, pivot=(0.5, 0.5)), component],
               [progress, cups, tier, reward_node], active=False)
    component["fields"] = {"progressBar": ref(bar), "cupsLabel": ref(cups_label), "rankCard": oref(tier),
                           "rankBadge": ref(badge), "rankName": ref(name_label), "rankCups": ref(tier_cups_label),
                           "rewardCard": ref(reward)}
    return node, component


def cup_tip(name, place):
    info = label("", 44, rgba(0.1, 0.1, 0.12))
    anim = {"type": "Game.AlphaTip", "id": new_id(), "fields": {"duration": 0.2, "info": ref(info)}}
    node = obj(name, [place, image(rgba(1, 0.8, 0.2), raycast=True), group(0, True, True), button(), anim], [
        obj("Cup", [rect((0, 0.5), size=(56, 56), pos=(40, 0), parent=TIP), image(rgba(0.55, 0.35, 0.05), DISC)]),
        obj("Info", [rect((0.3, 0), (1, 1)), info])], active=False)
    return node, anim


card, card_component = card_widget()
middle, middle_tip = cup_tip("MiddleCupsTip", rect((0.5, 1), size=TIP, pos=(LADDER_X - 210, 0), parent=CARD))
content_rect = rect((0.5, 1), size=(CARD[0], CARD[1]), pivot=(0.5, 1))
content = obj("Content", [content_rect], [card, middle])
# The list stops under the menu's top bar (110 of the canvas's 1080 units).
scroll, helper = scroll_view(content, content_rect, (0, 0), (1, round(1 - 110 / 1080, 4)))
bottom, bottom_tip = cup_tip("BottomCupsTip", rect((0.5, 0), size=TIP, pos=(LADDER_X - 210, 60)))

countdown = label("", 44, rgba(0.85, 0.88, 0.95), "MiddleLeft")
# Just under the top bar, which is drawn over the screens.
header = obj("Header", [rect((0.76, 0.81), (0.99, 0.89)), image(rgba(0.1, 0.12, 0.2, 0.92))], [
    obj("Clock", [rect((0, 0.5), size=(56, 56), pos=(50, 0), parent=(442, 86)), image(rgba(0.85, 0.88, 0.95), RING)]),
    obj("Countdown", [rect((0.2, 0), (1, 1)), countdown])])
page = {"type": "Game.RanksWindow", "id": new_id(), "fields": {
    "key": "Ranks", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "scrollHelper": ref(helper),
    "cardWidget": ref(card_component), "content": ref(content_rect), "countdownLabel": ref(countdown),
    "middleCupsTip": ref(middle_tip), "bottomCupsTip": ref(bottom_tip)}}
fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
    "controlMode": "Transition", "effectTag": "fade", "data": {
        "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
        "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
window = obj("Ranks", [full(), image(rgba(0.06, 0.08, 0.13, 1)), page, group(), fade], [scroll, header, bottom])
(CONTENT / "UI" / "Ranks.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
