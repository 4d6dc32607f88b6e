#!/usr/bin/env python3
"""Writes the menu's top bar, the HUD window content/UI/TopMenu.prefab.json: a strip along the top edge with,
on the left, the experience level on its disc and the level bar with the experience points, and on the right
the coins and the gems, each a button (its currency's disc, the counting number and a plus mark) that opens
the shop on its section. Run it from anywhere after changing the layout; the file it writes is what the game
loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
BAR = (1920, 110)  # the strip, as wide as the reference canvas
COUNTER = (340, 74)
# The colours of the experience, the coins and the gems, as their flying icons and the shop's cards have them.
EXP_COLOUR = rgba(0.3, 0.9, 0.4)
COIN_COLOUR = rgba(1, 0.8, 0.2)
GEM_COLOUR = rgba(0.3, 0.9, 1)
PANEL = rgba(0.1, 0.12, 0.2, 0.92)


def number(size):
    """A label that counts (Game.NumberAnimator beside it)."""
    text = label("", size)
    animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
    return text, animator


def press_effect():
    """The button's press: it shrinks a little, and grows back on release."""
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Independent", "durationTime": 0.08, "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.ScaleEffectorData",
                              "floatValues": [1, 0.92], "intValues": [1, 0],
                              "vectorValues": [{"x": 1, "y": 1, "z": 1}, {"x": 0.92, "y": 0.92, "z": 0.92}]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def counter(name, colour, x, window, method):
    """A currency's counter at `x` from the bar's right edge; a tap calls the window's `method`."""
    text, animator = number(40)
    effect = press_effect()
    button = {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {
        "btnEffects": [ref(effect)],
        "events": {"actions": [{"actionType": "Instance", "classType": window["type"], "classMethod": method,
                                "parameterType": "Void", "actionComponent": ref(window)}]}}}
    plus = obj("Plus", [rect((1, 0.5), size=(50, 50), pos=(-38, 0), parent=COUNTER), image(rgba(0.2, 0.65, 0.3), DISC)], [
        obj("Across", [rect(size=(28, 8)), image(rgba(1, 1, 1))]),
        obj("Down", [rect(size=(8, 28)), image(rgba(1, 1, 1))])])
    node = obj(name, [rect((1, 0.5), size=COUNTER, pos=(x, 0), parent=BAR), image(PANEL, raycast=True), button, effect], [
        obj("Icon", [rect((0, 0.5), size=(62, 62), pos=(38, 0), parent=COUNTER), image(colour, DISC)]),
        obj("Amount", [rect((0.2, 0), (0.83, 1)), text, animator]),
        plus])
    return node, animator


def write_top_menu():
    start_ids(21501)
    window = {"type": "Game.TopMenu", "id": new_id(), "fields": {}}

    level_text = label("", 48)
    level = obj("Level", [rect((0, 0.5), size=(96, 96), pos=(75, 0), parent=BAR), image(EXP_COLOUR, DISC)],
                [obj("Number", [full(), level_text])])
    fill = image(EXP_COLOUR)
    progress = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {
        "fillImage": ref(fill), "direction": "LeftToRight", "cycledValue": True}}
    exps_text, exps = number(28)
    bar = obj("ExpProgress", [rect((0, 0.5), size=(360, 36), pos=(320, 0), parent=BAR),
                              image(rgba(0.05, 0.06, 0.1, 0.9)), progress], [
        obj("Fill", [full(), fill]),
        obj("Amount", [full(), exps_text, exps])])

    coins_node, coins = counter("Coins", COIN_COLOUR, -600, window, "OnCoinsClick")
    gems_node, gems = counter("Gems", GEM_COLOUR, -220, window, "OnGemsClick")

    window["fields"] = {"key": "TopMenu", "groupIdentifier": "MainMenu", "hudLayer": "OverStandard",
                        "expLevel": ref(level_text), "expsAmount": ref(exps), "coinsAmount": ref(coins),
                        "gemsAmount": ref(gems), "expProgress": ref(progress)}
    strip = obj("Bar", [rect((0, 1), (1, 1), size=(0, BAR[1]), pivot=(0.5, 1)), image(rgba(0.05, 0.06, 0.1, 0.55))],
                [level, bar, coins_node, gems_node])
    root = obj("TopMenu", [full(), window, group()], [strip])
    (CONTENT / "UI" / "TopMenu.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


write_top_menu()
