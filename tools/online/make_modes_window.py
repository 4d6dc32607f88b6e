#!/usr/bin/env python3
"""Writes the modes screen's window template, content/UI/Modes.prefab.json: the screen's title under the
menu's top bar, a paged slider of mode cards (the chapters, the licences, the qualifying match, the
tournament and the realtime rooms), each a button whose designer events open its mode, the play button
under them, which runs the current card's events, and a button that asks for a realtime room's id. Each
card fades in when the screen opens. Run it from anywhere after
changing the layout; the JSON it writes is what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids

start_ids(46001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
TOP_BAR = 110 / 1080  # the menu's top bar covers this share of the screen's height
CARD = (620, 640)
DARK = rgba(0.06, 0.08, 0.13, 1)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)


def show_screen(name):
    return {"actionType": "Static", "classType": "Game.UIManager", "classMethod": "ShowInterface",
            "parameterType": "String", "parameters": {"stringParameter": name}}


QUALIFYING_OFFER = {"actionType": "Static", "classType": "Game.Qualifying", "classMethod": "ShowOffer",
                    "parameterType": "Void"}

# Object name, title key, description key, face colour, the designer events.
MODES = [("Chapters", "MODE_CHAPTERS", "MODE_CHAPTERS_DESC", rgba(0.25, 0.55, 0.95), [show_screen("Chapters")]),
         ("License", "MODE_LICENSE", "MODE_LICENSE_DESC", rgba(0.2, 0.7, 0.55), [show_screen("License")]),
         ("Qualifying", "MODE_QUALIFYING", "MODE_QUALIFYING_DESC", rgba(0.9, 0.55, 0.2), [QUALIFYING_OFFER]),
         ("Tournament", "MODE_TOURNAMENT", "MODE_TOURNAMENT_DESC", rgba(0.75, 0.3, 0.85), [show_screen("Tournament")]),
         ("Realtime", "MODE_REALTIME", "MODE_REALTIME_DESC", rgba(0.85, 0.3, 0.35), [show_screen("RealtimeRooms")])]


def mode_card(name, title_key, desc_key, colour, actions):
    button = {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {
        "events": {"actions": actions}, "_navigation": {"mode": "None"}}}
    page = {"type": "Game.ContentSliderItem", "id": new_id(), "fields": {}}
    fade = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    node = obj(name, [full(), image(rgba(0.13, 0.16, 0.24, 0.97), raycast=True), group(), page, fade, button], [
        obj("Face", [rect((0.05, 0.42), (0.95, 0.95)), image(colour)], [
            obj("Emblem", [rect((0.5, 0.5), size=(220, 220)), image(rgba(1, 1, 1, 0.85), DISC)])]),
        obj("Title", [rect((0.05, 0.25), (0.95, 0.4)), label(title_key, 56, GOLD)]),
        obj("Description", [rect((0.07, 0.04), (0.93, 0.25)), label(desc_key, 36, PALE)])])
    return node, page


def modes_window():
    cards = [mode_card(*mode) for mode in MODES]
    content_rect = rect(size=CARD)
    content = obj("Content", [content_rect], [card for card, _ in cards])
    slider = {"type": "Game.ContentSlider", "id": new_id(), "fields": {
        "content": ref(content_rect), "gapScale": 0.15, "items": [ref(page) for _, page in cards]}}
    slider_node = obj("Slider", [rect((0, 0.2), (1, round(1 - TOP_BAR - 0.12, 4))),
                                 image(rgba(1, 1, 1, 0.0), raycast=True), slider], [content])
    # Up and down move between the two buttons; left and right turn the slider's pages.
    play_button = {"type": "Engine.Button", "id": new_id(), "fields": {"_navigation": {"mode": "Vertical"}}}
    play = obj("PlayBtn", [rect((0.5, 0.1), size=(460, 110)), image(rgba(0.2, 0.65, 0.3), raycast=True),
                           play_button], [obj("Label", [full(), label("LOBBY_PLAY", 56)])])
    join_button = {"type": "Engine.Button", "id": new_id(), "fields": {"_navigation": {"mode": "Vertical"}}}
    join = obj("JoinRoomBtn", [rect((0.86, 0.1), size=(380, 90)), image(rgba(0.85, 0.3, 0.35), raycast=True),
                               join_button], [obj("Label", [full(), label("MODES_JOIN_ROOM", 40)])])
    title = obj("Title", [rect((0.5, round(1 - TOP_BAR - 0.06, 4)), size=(900, 90)), label("MODES_TITLE", 60)])
    tip = obj("FlyingCarLockedTip", [rect((0.5, 0.2), size=(900, 60))], active=False)
    page = {"type": "Game.ModesWindow", "id": new_id(), "fields": {
        "key": "Modes", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "slider": ref(slider),
        "flyingCarLockedTip": oref(tip), "playButton": ref(play_button),
        "realtimeButton": ref(join_button)}}
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    return obj("Modes", [full(), image(DARK), page, group(), fade], [title, slider_node, play, join, tip])


(CONTENT / "UI" / "Modes.prefab.json").write_text(json.dumps(modes_window(), indent=1, ensure_ascii=False) + "\n")
