#!/usr/bin/env python3
"""Writes the lobby page of the main menu, content/UI/Lobby.prefab.json, and its rank-up clip,
content/Animations/RankUp.anim.json. The page fills the main menu's slider below the top bar: the rank
area on the left (badge, tier name, cups with the reward tip beside them, the bar to the next rank, and
the promotion, tutorial, shine and firework of a rank-up), the battle-pass and quests buttons in the
upper middle and right, the current chapter in the lower middle (a tap opens the chapters window), the
big play button at the bottom right with its first-race tip and the modes button above them, and at the
bottom left the licences' button above the match button, which offers the qualifying match in the match
popup. The buttons reach the
page's handlers through their designer events.
Run it from anywhere after changing the layout; the files it writes are what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids
from rank_badge import rank_badge

start_ids(13001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PAGE = (1920, 950)    # the slider page above the tab bar; the top bar covers its top 110 units
PANEL = rgba(0.13, 0.16, 0.24, 0.95)
GOLD = rgba(1, 0.8, 0.25)
BAR_FILL = rgba(0.3, 0.85, 1)
RANK_UP_SECONDS = 4 / 3  # the rank-up clip lasts until the new badge comes

RANK = (0.03, 0.34, 0.36, 0.84)
BATTLE_PASS = (0.39, 0.62, 0.65, 0.84)
QUESTS = (0.69, 0.62, 0.95, 0.84)
CHAPTER = (0.38, 0.06, 0.69, 0.22)  # a strip under the garage stage, which shows the car
PLAY = (0.72, 0.08, 0.95, 0.3)
LICENSE = (0.03, 0.2, 0.34, 0.31)
MATCH = (0.03, 0.06, 0.34, 0.17)  # the qualifying offer, under the licences
MODES = (0.72, 0.47, 0.95, 0.57)  # above the play button's first-race tip


def size_of(box):
    return (PAGE[0] * (box[2] - box[0]), PAGE[1] * (box[3] - box[1]))


def area(box):
    return rect((box[0], box[1]), (box[2], box[3]))


def call(target, method):
    """A designer event action calling a method of the page."""
    return {"actionType": "Instance", "classType": "Game.LobbyWindow", "classMethod": method,
            "parameterType": "Void", "actionComponent": ref(target)}


def show_screen(name):
    """A designer event action showing a screen by name through the UI manager."""
    return {"actionType": "Static", "classType": "Game.UIManager", "classMethod": "ShowInterface",
            "parameterType": "String", "parameters": {"stringParameter": name}}


def effect_button(actions):
    return {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {"events": {"actions": actions}}}


def pointer_button(actions):
    """A button for the pointer only: the keyboard's Tab passes it by, so Tab from the play button still
    goes straight on to the tab bar."""
    button = effect_button(actions)
    button["fields"]["_navigation"] = {"mode": "None"}
    return button


def bar(name, place, cycled):
    """A progress bar: a dark track with a bright fill the bar's value stretches."""
    fill = image(BAR_FILL)
    component = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {
        "fillImage": ref(fill), "direction": "LeftToRight", "cycledValue": cycled}}
    node = obj(name, [place, image(rgba(0.05, 0.06, 0.1, 0.9)), component], [obj("Fill", [full(), fill])])
    return node, component


def fading_tip(name, place, key, colour=GOLD):
    """A tip that fades in and out, hidden at first."""
    anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    node = obj(name, [place, image(colour), group(0.0, False, False), anim],
               [obj("Text", [rect((0.04, 0), (0.96, 1)), label(key, 40, rgba(0.1, 0.1, 0.12))])], active=False)
    return node, anim


def firework(place):
    """A burst of sparks over the badge when the new tier arrives; it keeps moving at time scale 0."""
    system = {"type": "Engine.ParticleSystem", "id": new_id(), "fields": {
        "_main": {"duration": 0.6, "loop": False, "playOnAwake": False, "useUnscaledTime": True,
                  "startLifetime": {"constant": 0.7, "constantMin": 0.7, "constantMax": 0.7},
                  "startSpeed": {"constant": 420, "constantMin": 420, "constantMax": 420},
                  "startSize": {"constant": 18, "constantMin": 18, "constantMax": 18},
                  "startColor": {"color": rgba(1, 0.85, 0.3, 1)}, "simulationSpace": "World", "maxParticles": 120},
        "_emission": {"enabled": True, "rateOverTime": {"constant": 0, "constantMin": 0, "constantMax": 0},
                      "bursts": [{"time": 0, "count": {"constant": 40, "constantMin": 40, "constantMax": 40}}]},
        "_shape": {"enabled": True, "shapeType": "Circle", "radius": 30}}}
    node = obj("Firework", [place, system, {"type": "Engine.ParticleSystemRenderer", "fields": {}},
                            {"type": "Engine.ParticleSystemGraphic", "id": new_id(), "fields": {"_raycastTarget": False}}])
    return node, system


def rank_area(page):
    parent = size_of(RANK)
    rank_up = {"type": "Engine.Animation", "id": new_id(), "fields": {
        "_clip": {"resource": "Animations/RankUp"}, "_playAutomatically": False}}
    badge_place = rect((0, 1), size=(200, 200), pos=(150, -150), parent=parent)
    badge_node, badge, shine = rank_badge("Badge", badge_place, [rank_up])
    fire_node, fire = firework(rect((0, 1), size=(10, 10), pos=(150, -150), parent=parent))

    name = label("", 56, GOLD, "MiddleLeft")
    name_node = obj("TierName", [rect((0, 1), (1, 1), size=(-320, 80), pos=(150, -100), parent=parent), name])

    # The cups and the reward tip share a row; the page puts the cups first while a reward waits.
    cups_label = label("", 52, rgba(0.9, 0.92, 0.98), "MiddleLeft")
    cups = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
    cups_node = obj("Cups", [rect((0, 0.5), size=(140, 70), pivot=(0, 0.5)), cups_label, cups], [
        obj("Cup", [rect((0, 0.5), size=(40, 40), pos=(-26, 0), parent=(140, 70)), image(GOLD, DISC)])])
    reward_tip = obj("RewardTip", [rect((0, 0.5), size=(140, 56), pivot=(0, 0.5)), image(rgba(0.3, 0.9, 0.45))],
                     [obj("Text", [full(), label("LOBBY_RANK_REWARD", 32, rgba(0.05, 0.1, 0.05))])], active=False)
    row = obj("CupsRow", [rect((0, 1), (1, 1), size=(-320, 80), pos=(150, -190), parent=parent),
                          {"type": "Engine.HorizontalLayoutGroup", "id": new_id(), "fields": {
                              "_childAlignment": "MiddleLeft", "_spacing": 30, "_childForceExpandWidth": False,
                              "_childForceExpandHeight": False, "_childControlWidth": False,
                              "_childControlHeight": False}}],
              [cups_node, reward_tip])
    # Fresh ladder ranks are bar units: each whole number is one rank.
    bar_node, progress = bar("ProgressBar", rect((0.06, 0.2), (0.94, 0.2), size=(0, 30)), True)
    promotion_node, promotion = fading_tip("PromotionTip", rect((0.5, 0.42), (0.5, 0.42), size=(440, 80)),
                                           "LOBBY_PROMOTED")
    tutorial_node, tutorial = fading_tip("RankTutorialTip", rect((0.5, 0), size=(560, 90), pos=(0, -60),
                                                                 parent=parent), "LOBBY_RANK_TUTORIAL")
    button = effect_button([call(page, "OnRankClick")])
    node = obj("Rank", [area(RANK), image(PANEL, raycast=True), button],
               [badge_node, name_node, row, bar_node, fire_node, promotion_node, tutorial_node])
    page["fields"].update({
        "rank": oref(node), "rankBadge": ref(badge), "rankName": ref(name), "rankCups": ref(cups),
        "rankProgress": ref(progress), "rankRewardTip": oref(reward_tip), "rankShiny": ref(shine),
        "rankFirework": ref(fire), "rankButton": ref(button), "promotionTip": ref(promotion),
        "rankUpAnimation": ref(rank_up), "rankTutorialTip": ref(tutorial)})
    return node


def battle_pass_area(page):
    parent = size_of(BATTLE_PASS)
    bg = obj("Bg", [full(), image(PANEL)])
    highlight = obj("Highlight", [full(), image(rgba(0.45, 0.3, 0.6, 0.95))], active=False)
    level = label("", 52)
    flag = obj("Flag", [rect((0, 0.5), size=(130, 130), pos=(90, 10), parent=parent), image(rgba(1, 0.35, 0.3), DISC)],
               [obj("Level", [full(), level])])
    title = label("LOBBY_BATTLE_PASS", 44, align="MiddleLeft")
    flags = label("", 40, rgba(0.85, 0.88, 0.95), "MiddleLeft")
    bar_node, progress = bar("ProgressBar", rect((0.36, 0.2), (0.94, 0.2), size=(0, 26)), True)
    pointer = obj("Pointer", [rect((0.5, 0), size=(90, 90), pos=(0, -60), parent=parent), image(GOLD, RING)],
                  active=False)
    anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.25}}
    node = obj("BattlePass", [area(BATTLE_PASS), image(rgba(1, 1, 1, 0.01), raycast=True), group(0.0), anim,
                              effect_button([show_screen("BattlePass")])], [
        bg, highlight, flag,
        obj("Title", [rect((0.36, 0.62), (0.96, 0.9)), title]),
        obj("Flags", [rect((0.36, 0.34), (0.96, 0.58)), flags]),
        bar_node, pointer], active=False)
    page["fields"].update({
        "battlePassBtn": ref(anim), "battlePassLevel": ref(level), "battlePassFlags": ref(flags),
        "battlePassProgress": ref(progress), "battlePassBg": oref(bg), "battlePassHighlight": oref(highlight),
        "battlePassPointer": oref(pointer)})
    return node


def quests_area(page):
    parent = size_of(QUESTS)
    bg = obj("Bg", [full(), image(PANEL)])
    highlight = obj("Highlight", [full(), image(rgba(0.25, 0.55, 0.35, 0.95))], active=False)
    progress = label("", 52)
    node = obj("Quests", [area(QUESTS), image(rgba(1, 1, 1, 0.01), raycast=True),
                          effect_button([call(page, "OnQuestsClick")])], [
        bg, highlight,
        obj("Icon", [rect((0, 0.5), size=(110, 110), pos=(90, 0), parent=parent), image(rgba(0.4, 0.8, 1), RING)]),
        obj("Title", [rect((0.32, 0.52), (0.96, 0.9)), label("LOBBY_QUESTS", 44, align="MiddleLeft")]),
        obj("Progress", [rect((0.32, 0.12), (0.96, 0.5)), progress])])
    page["fields"].update({"questsBg": oref(bg), "questsHighlight": oref(highlight), "questsProgress": ref(progress)})
    return node


def chapter_area(page):
    theme = image(rgba(1, 1, 1), enabled=False)  # on once the chapter's map has a picture
    name = label("", 56, GOLD, "MiddleLeft")
    stages = label("LOBBY_CHAPTER_STAGES", 44, align="MiddleLeft")
    stages["fields"]["labelController"]["parameters"] = [""]
    reward_tip = obj("RewardTip", [rect((1, 1), size=(300, 70), pos=(-170, -55), parent=size_of(CHAPTER)),
                                   image(rgba(0.3, 0.9, 0.45))],
                     [obj("Text", [full(), label("LOBBY_CHAPTER_REWARD", 34, rgba(0.05, 0.1, 0.05))])], active=False)
    # A tap on the chapter opens the chapters window.
    node = obj("Chapter", [area(CHAPTER), image(PANEL, raycast=True), pointer_button([show_screen("Chapters")])], [
        obj("Theme", [rect((0.02, 0.08), (0.3, 0.92)), theme]),
        obj("Name", [rect((0.33, 0.5), (0.97, 0.95)), name]),
        obj("Stages", [rect((0.33, 0.05), (0.97, 0.5)), stages]),
        reward_tip])
    page["fields"].update({"chapterName": ref(name), "chapterLevel": ref(stages), "chapterTheme": ref(theme),
                           "chapterRewardTip": oref(reward_tip)})
    return node


def license_area():
    """The button to the driving licences."""
    button = pointer_button([show_screen("License")])
    return obj("License", [area(LICENSE), image(PANEL, raycast=True), button], [
        obj("Icon", [rect((0.04, 0.15), (0.3, 0.85)), image(rgba(0.3, 0.75, 0.95), {"resource": "UI/Licenses/License0"})]),
        obj("Text", [rect((0.32, 0), (0.97, 1)), label("LICENSES_TITLE", 44, align="MiddleLeft")])])


def play_area(page):
    button = effect_button([call(page, "OnRaceClick")])
    node = obj("Play", [area(PLAY), image(rgba(0.2, 0.65, 0.3), raycast=True), button],
               [obj("Text", [full(), label("LOBBY_PLAY", 80)])])
    tip_node, tip = fading_tip("PlayTutorialTip", rect((0.835, 0.39), (0.835, 0.39), size=(560, 90)),
                               "LOBBY_PLAY_TUTORIAL")
    page["fields"].update({"playButton": ref(button), "playTutorialTip": ref(tip)})
    return [node, tip_node]


def match_area():
    """The match button: the qualifying offer in the match popup."""
    offer = {"actionType": "Static", "classType": "Game.Qualifying", "classMethod": "ShowOffer",
             "parameterType": "Void"}
    return obj("Match", [area(MATCH), image(rgba(0.25, 0.35, 0.7), raycast=True), pointer_button([offer])],
               [obj("Text", [full(), label("LOBBY_MATCH", 56)])])


def modes_area():
    """The button to the modes screen."""
    # The arrows reach it from the play button below (Up), so the modes screen opens by keyboard too.
    return obj("Modes", [area(MODES), image(rgba(0.45, 0.3, 0.75), raycast=True), effect_button([show_screen("Modes")])],
               [obj("Text", [full(), label("LOBBY_MODES", 52)])])


def write_page():
    page = {"type": "Game.LobbyWindow", "id": new_id(), "fields": {}}
    children = [rank_area(page), battle_pass_area(page), quests_area(page), chapter_area(page), license_area()]
    children += play_area(page)
    children.append(match_area())
    children.append(modes_area())
    root = obj("Lobby", [full(), group(), page], children)
    (CONTENT / "UI" / "Lobby.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


def write_rank_up_clip():
    """The badge swells and settles while the promotion shows, ending as the new badge arrives."""
    keys = [(0, 1), (0.25, 1.35), (0.55, 0.85), (0.85, 1.15), (1.1, 0.95), (RANK_UP_SECONDS, 1)]
    curves = [{"path": "", "type": "Transform", "property": "localScale." + axis,
               "keys": [{"time": round(t, 4), "value": v} for t, v in keys]} for axis in ("x", "y")]
    clip = {"name": "RankUp", "length": round(RANK_UP_SECONDS, 4), "frameRate": 60, "wrapMode": "Once",
            "curves": curves}
    folder = CONTENT / "Animations"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "RankUp.anim.json").write_text(json.dumps(clip, indent=1) + "\n")


write_page()
write_rank_up_clip()
