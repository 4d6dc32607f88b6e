#!/usr/bin/env python3
"""Writes the tournament screen's template, content/UI/Tournament.prefab.json, and the tour card's star
clip, content/Animations/TourStar.anim.json.

The screen: a header under the menu's top bar with the title, the countdown to the next board, the paid
refresh button and the rebuilding indicator; the star ladder's bar across the screen (the reward cards
sit on it, the last at its end, and the star total rides along it); and a horizontal scroll view of tour
cards. The two card templates (`TourCard`, `TourRewardCard`) are inactive children the window clones.
Run it from anywhere after changing the layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, oref, rgba, start_ids, scroll_view

start_ids(30001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
CARD = (420, 600)
TAB_BAR = 0.12  # the share of the screen's height under the main menu's pages: its tab bar
REWARD = (150, 150)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)
# The star's pop when it lights: up to 1.4 times its size and back.
STAR_KEYS = [(0, 0.2), (0.15, 1.4), (0.3, 0.9), (0.45, 1.1), (0.6, 1)]


def button_node(name, place, colour, key, text_size=40):
    text = label(key, text_size)
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [place, image(colour, raycast=True), btn], [obj("Label", [full(), text])])
    return node, btn, text


def at(x, y, size, parent=CARD, anchor=(0.5, 0.5)):
    return rect(anchor, size=size, pos=(x, y), parent=parent)


def tour_card():
    map_image = image(rgba(1, 1, 1))
    theme_image = image(rgba(1, 1, 1, 0.9), DISC)
    name = label("", 40, rgba(1, 1, 1))
    require = label("", 32, PALE)
    potential = label("", 40, GOLD)
    stars, clips, star_nodes = [], [], []
    for k in range(3):
        star = image(GOLD, DISC, enabled=False)
        clip = {"type": "Engine.Animation", "id": new_id(), "fields": {
            "_clip": {"resource": "Animations/TourStar"}, "_playAutomatically": False, "_updateMode": "UnscaledTime"}}
        slot = obj(f"StarSlot{k}", [at(-100 + 100 * k, -95, (80, 80)), image(rgba(0.2, 0.22, 0.3), DISC)],
                   [obj(f"Star{k}", [full(), star, clip])])
        stars.append(ref(star))
        clips.append(ref(clip))
        star_nodes.append(slot)
    play, play_button, _ = button_node("Play", at(0, -220, (300, 90)), rgba(0.15, 0.6, 0.3), "MAIN_MENU_START", 40)
    match_panel = obj("MatchPanel", [full()], [
        obj("Map", [at(0, 150, (390, 230)), map_image],
            [obj("Theme", [rect((1, 1), size=(70, 70), pos=(-45, -45), parent=(390, 230)), theme_image])]),
        obj("Name", [at(0, 5, (400, 56)), name]),
        obj("Require", [at(-95, -35, (200, 44)), require]),
        obj("Potential", [at(105, -35, (180, 44)), potential]),
        *star_nodes, play])
    level = label("", 72, PALE)
    locked_panel = obj("LockedPanel", [full(), image(rgba(0, 0, 0, 0.55))], [
        obj("Lock", [at(0, 90, (150, 150)), image(PALE, RING)]),
        obj("LevelTitle", [at(0, -40, (360, 56)), label("LEVEL", 40, PALE)]),
        obj("Level", [at(0, -110, (200, 90)), level])], active=False)
    tip_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    tip = obj("PlayTip", [at(0, -300, (120, 60)), image(GOLD, DISC), group(0, False, False), tip_anim], active=False)
    component = {"type": "Game.TourCard", "id": new_id(), "fields": {
        "matchPanel": oref(match_panel), "lockedPanel": oref(locked_panel), "levelLabel": ref(level),
        "mapImage": ref(map_image), "themeImage": ref(theme_image), "nameLabel": ref(name),
        "requireLabel": ref(require), "potentialLabel": ref(potential), "stars": stars, "starAnimations": clips,
        "tutorialTip": ref(tip_anim), "playButton": oref(play)}}
    node = obj("TourCard", [rect(size=CARD), image(rgba(0.13, 0.16, 0.24, 0.97)), component],
               [match_panel, locked_panel, tip], active=False)
    return node, component


def reward_card():
    coins = image(GOLD, DISC)
    gems = image(rgba(0.4, 0.85, 1), DISC)
    box = image(rgba(0.8, 0.55, 0.3))
    coins_label = label("", 32)
    gems_label = label("", 32)
    check = obj("Check", [rect((1, 1), size=(50, 50), pos=(-20, -20), parent=REWARD), image(rgba(0.3, 1, 0.5), DISC)],
                active=False)
    canvas = group()
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    component = {"type": "Game.TourRewardCard", "id": new_id(), "fields": {
        "canvasGroup": ref(canvas), "coinsImage": ref(coins), "gemsImage": ref(gems), "boxImage": ref(box),
        "coinsLabel": ref(coins_label), "gemsLabel": ref(gems_label), "checkIcon": oref(check)}}
    node = obj("TourRewardCard", [rect(size=REWARD), image(rgba(0.13, 0.16, 0.24, 0.97), raycast=True), canvas, btn,
                                  component], [
        obj("Coins", [rect((0.5, 0.6), size=(80, 80)), coins],
            [obj("Amount", [rect((0.5, -0.4), size=(150, 40), parent=(80, 80)), coins_label])]),
        obj("Gems", [rect((0.5, 0.6), size=(80, 80)), gems],
            [obj("Amount", [rect((0.5, -0.4), size=(150, 40), parent=(80, 80)), gems_label])]),
        obj("Box", [rect((0.5, 0.55), size=(100, 100)), box]), check], active=False)
    return node, component


def write_star_clip():
    curves = [{"path": "", "type": "Transform", "property": f"localScale.{axis}",
               "keys": [{"time": t, "value": v} for t, v in STAR_KEYS]} for axis in ("x", "y")]
    clip = {"name": "TourStar", "length": STAR_KEYS[-1][0], "frameRate": 60, "wrapMode": "Once", "curves": curves}
    folder = CONTENT / "Animations"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "TourStar.anim.json").write_text(json.dumps(clip, indent=1) + "\n")


def window():
    card, card_component = tour_card()
    reward, reward_component = reward_card()

    content_rect = rect((0, 0), (0, 1), pivot=(0, 0.5))
    content = obj("Tours", [content_rect,
                            {"type": "Engine.HorizontalLayoutGroup", "id": new_id(), "fields": {
                                "_spacing": 30, "_childForceExpandWidth": False, "_childForceExpandHeight": False,
                                "_childControlWidth": False, "_childControlHeight": False,
                                "_childAlignment": "MiddleLeft",
                                "_padding": {"left": 40, "right": 40, "top": 0, "bottom": 0}}},
                            {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                "_horizontalFit": "PreferredSize"}}], [card])
    scroll, helper = scroll_view(content, content_rect, (0.0, TAB_BAR), (1.0, 0.665), horizontal=True)

    fill = image(GOLD)
    bar = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {"fillImage": ref(fill), "direction": "LeftToRight"}}
    total = label("", 34, rgba(1, 1, 1))
    rewards_rect = full()
    rewards = obj("Rewards", [rewards_rect], [reward])
    # The window anchors the total itself along the bar, at the middle of the step it fills.
    progress_label = obj("Total", [rect((0, 0.5), size=(150, 44)), total])
    bar_node = obj("Ladder", [rect((0.1, 0.72), (0.86, 0.75)), image(rgba(0.2, 0.23, 0.32)), bar],
                   [obj("Fill", [rect((0, 0), (0, 1)), fill]), rewards, progress_label])
    ladder_tip_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    ladder_tip = obj("RewardsTip", [rect((0.5, 0.66), size=(120, 60)), image(GOLD, DISC), group(0, False, False),
                                    ladder_tip_anim], active=False)

    countdown_text = label("TOURNAMENT_COUNTDOWN", 40, PALE, "MiddleLeft")
    countdown = obj("Countdown", [rect((0.4, 0.2), (0.72, 0.8))], [
        obj("Clock", [rect((0, 0.5), size=(56, 56), pos=(30, 0), parent=(614, 60)), image(PALE, RING)]),
        obj("Text", [rect((0.1, 0), (1, 1)), countdown_text])])
    countdown_tip_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    countdown_tip = obj("CountdownTip", [rect((0.5, 0.78), size=(120, 60)), image(GOLD, DISC), group(0, False, False),
                                         countdown_tip_anim], active=False)
    refresh, refresh_button, _ = button_node("Refresh", rect((0.74, 0.15), (0.98, 0.85)), rgba(0.25, 0.35, 0.7),
                                             "TOURNAMENT_REFRESH_TITLE", 36)
    price = label("", 34, rgba(0.4, 0.85, 1))
    refresh["children"].append(obj("Price", [rect((0.5, -0.3), size=(200, 40), parent=(460, 80)), price]))
    refresh["active"] = False
    refreshing = obj("Refreshing", [rect((0.5, 0.33), size=(120, 120)), image(PALE, RING)], active=False)
    header = obj("Header", [rect((0, 0.79), (1, 0.895)), image(rgba(0.1, 0.12, 0.2, 0.92))], [
        obj("Title", [rect((0.02, 0), (0.38, 1)), label("TOURNAMENT", 56, rgba(1, 1, 1), "MiddleLeft")]),
        countdown, refresh])

    page = {"type": "Game.TournamentWindow", "id": new_id(), "fields": {
        # Over the main menu's pages, under the top bar (whose gems pay the refresh).
        "key": "Tournament", "hudLayer": "OverStandard", "renderOffset": -1,
        "showTransitionTime": 0.2, "hideTransitionTime": 0.2,
        "cardWidget": ref(card_component), "tourList": ref(content_rect), "scrollHelper": ref(helper),
        "rewardCardWidget": ref(reward_component), "rewardsTrans": ref(rewards_rect), "rewardsProgress": ref(bar),
        "rewardsProgressLabel": ref(total), "countdownLabel": ref(countdown_text), "countdown": oref(countdown),
        "refreshing": oref(refreshing), "refreshButton": oref(refresh), "refreshPriceLabel": ref(price),
        "rewardsTutorialTip": ref(ladder_tip_anim), "countdownTutorialTip": ref(countdown_tip_anim)}}
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    # The menu's tab bar stays in sight and takes taps: a tab closes the board.
    backdrop = obj("Backdrop", [rect((0, TAB_BAR), (1, 1)), image(rgba(0.06, 0.08, 0.13, 1), raycast=True)])
    return obj("Tournament", [full(), page, group(), fade],
               [backdrop, header, bar_node, ladder_tip, countdown_tip, scroll, refreshing])


write_star_clip()
(CONTENT / "UI" / "Tournament.prefab.json").write_text(json.dumps(window(), indent=1, ensure_ascii=False) + "\n")
