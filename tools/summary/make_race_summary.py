#!/usr/bin/env python3
"""Writes the race summary's template, content/UI/RaceSummary.prefab.json (a HUD window, key
"RaceSummary", over the screens), the ranking row's reveal and the big stars' clip,
content/Animations/SummaryStar.anim.json.

The window dims the screen behind one centred panel holding the three result panels, of which the
summary shows the one that fits the race: the chapter panel (title, the reason of a failure with its
tip, the stages reached, the rewards, the buttons), the licence level panel (title, three big stars,
three goal rows, the rewards, the buttons) and the match panel (title with the place, the tournament's
stars or the league's ranking, the ranking rows from a row template, the rewards with cups, the
buttons). Run it from anywhere after changing the layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, oref, rgba, start_ids

start_ids(40001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PANEL = (1200, 880)
ROW = (1000, 70)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)
GREEN = rgba(0.35, 0.95, 0.45)
RED = rgba(1, 0.4, 0.35)
GREY = rgba(0.35, 0.37, 0.45)
# The big star's pop as it lights: up to 1.4 times its size and back.
STAR_KEYS = [(0, 0.2), (0.15, 1.4), (0.3, 0.9), (0.45, 1.1), (0.6, 1)]


def at(x, y, size, parent=PANEL, anchor=(0.5, 0.5)):
    return rect(anchor, size=size, pos=(x, y), parent=parent)


def plain_label(key, size, color=rgba(1, 1, 1), align="MiddleCenter"):
    """A label for text that is not ours (names): rich text off, so it shows exactly as typed."""
    text = label(key, size, color, align)
    text["fields"]["_richText"] = False
    return text


def fade(duration=0.25):
    return {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": duration}}


def faded(name, place, children=(), extra=()):
    """A group that fades in (a Game.AlphaAnim on a canvas group), hidden to begin with. The fade only
    changes its alpha, so the group lets its buttons be pressed: hidden, its object is off."""
    anim = fade()
    node = obj(name, [place, group(0), anim, *extra], children, active=False)
    return node, anim


def button(name, place, colour, key):
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    return obj(name, [place, image(colour, raycast=True), btn], [obj("Label", [full(), label(key, 40)])])


def buttons_row():
    replay = button("Replay", at(-330, 0, (280, 90), parent=(1100, 100)), rgba(0.25, 0.35, 0.7), "SUMMARY_REPLAY")
    restart = button("Restart", at(0, 0, (280, 90), parent=(1100, 100)), rgba(0.45, 0.3, 0.6), "RESTART")
    ok = button("Ok", at(330, 0, (280, 90), parent=(1100, 100)), rgba(0.15, 0.6, 0.3), "OK")
    node, anim = faded("Buttons", at(0, -370, (1100, 100)), [replay, restart, ok])
    return node, anim, replay, restart, ok


def number(size, color=rgba(1, 1, 1)):
    text = label("", size, color)
    animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
    return text, animator


def reward_row(name, y, colour, icon_sprite=DISC):
    """One reward line: its icon (where the flying icons start) and its counting number."""
    icon = obj("Icon", [at(-90, 0, (70, 70), parent=(400, 80)), image(colour, icon_sprite)])
    text, animator = number(48, colour)
    amount = obj("Amount", [at(60, 0, (220, 70), parent=(400, 80)), text, animator])
    node, anim = faded(name, at(0, y, (400, 80), parent=(1100, 300)), [icon, amount])
    return node, anim, icon, animator


def rewards_group(y, rows, title_key="SUMMARY_REWARDS", pos_label=None):
    kids = [obj("Title", [at(-320, 110, (400, 60), parent=(1100, 300)), label(title_key, 40, PALE)])]
    if pos_label is not None:
        kids.append(obj("Position", [at(320, 110, (400, 60), parent=(1100, 300)), pos_label]))
    kids += rows
    return faded("Rewards", at(0, y, (1100, 300)), kids)


def chapter_panel():
    success = obj("TitleSuccess", [at(0, 370, (1000, 100)), label("SUMMARY_SUCCESS", 72, GOLD)], active=False)
    fail = obj("TitleFail", [at(0, 370, (1000, 100)), label("SUMMARY_FAILED", 72, RED)], active=False)
    damaged = obj("Damaged", [at(0, 0, (1000, 60), parent=(1100, 260)), label("SUMMARY_DAMAGED", 44)], active=False)
    timeout = obj("Timeout", [at(0, 0, (1000, 60), parent=(1100, 260)), label("SUMMARY_TIMEOUT", 44)], active=False)
    quited = obj("Quited", [at(0, 0, (1000, 60), parent=(1100, 260)), label("QUITED", 44)], active=False)
    damaged_tip = obj("DamagedTip", [at(0, -60, (1000, 50), parent=(1100, 260)),
                                     label("SUMMARY_DAMAGED_TIP", 32, PALE)], active=False)
    timeout_tip = obj("TimeoutTip", [at(0, -60, (1000, 50), parent=(1100, 260)),
                                     label("SUMMARY_TIMEOUT_TIP", 32, PALE)], active=False)
    stage = label("", 64, GOLD, "MiddleRight")
    total = label("SUMMARY_TOTAL_STAGES", 64, PALE, "MiddleLeft")
    stages = obj("Stages", [at(0, 70, (1000, 90), parent=(1100, 260))], [
        obj("Title", [rect((0, 0), (0.45, 1)), label("SUMMARY_STAGES", 40, PALE, "MiddleRight")]),
        obj("Stage", [rect((0.47, 0), (0.62, 1)), stage]),
        obj("Total", [rect((0.62, 0), (0.8, 1)), total])])
    result, result_anim = faded("Result", at(0, 170, (1100, 260)), [stages, damaged, timeout, quited, damaged_tip,
                                                                   timeout_tip])
    exps, exps_anim, exps_icon, exps_amount = reward_row("Exps", 20, rgba(0.5, 0.8, 1))
    coins, coins_anim, coins_icon, coins_amount = reward_row("Coins", -70, GOLD)
    rewards, rewards_anim = rewards_group(-150, [exps, coins])
    buttons, buttons_anim, replay, restart, ok = buttons_row()
    component = {"type": "Game.ChapterSummary", "id": new_id(), "fields": {
        "titleSuccess": oref(success), "titleFail": oref(fail), "damagedLabel": oref(damaged),
        "timeoutLabel": oref(timeout), "quitedLabel": oref(quited), "damagedTip": oref(damaged_tip),
        "timeoutTip": oref(timeout_tip), "result": ref(result_anim), "stageLabel": ref(stage),
        "totalStageLabel": ref(total), "rewards": ref(rewards_anim), "expsReward": ref(exps_anim),
        "coinsReward": ref(coins_anim), "buttons": ref(buttons_anim), "expsIcon": oref(exps_icon),
        "coinsIcon": oref(coins_icon), "expsAmount": ref(exps_amount), "coinsAmount": ref(coins_amount),
        "playbackBtn": oref(replay), "restartBtn": oref(restart), "okBtn": oref(ok)}}
    return obj("Chapter", [full(), component], [success, fail, result, rewards, buttons], active=False)


def big_star(name, x, y, size):
    clip = {"type": "Engine.Animation", "id": new_id(), "fields": {
        "_clip": {"resource": "Animations/SummaryStar"}, "_playAutomatically": False, "_updateMode": "UnscaledTime"}}
    slot = obj(name + "Slot", [at(x, y, (size, size)), image(GREY, DISC)],
               [obj(name, [full(), image(GOLD, DISC), clip], active=False)])
    return slot, clip


def goal_row(k):
    size = (1000, 70)
    full_bg = obj("FullBg", [full(), image(rgba(0.16, 0.19, 0.27))], active=False)
    desc_bg = obj("DescBg", [rect((0, 0), (0.7, 1)), image(rgba(0.16, 0.19, 0.27))], active=False)
    param_bg = obj("ParamBg", [rect((0.71, 0), (1, 1)), image(rgba(0.2, 0.24, 0.34))], active=False)
    full_label = label("", 34, align="MiddleLeft")
    desc_label = label("", 34, align="MiddleLeft")
    param_label = label("", 34, GOLD)
    star = obj("Star", [at(-530, 0, (56, 56), parent=size), image(GOLD, DISC)], active=False)
    empty = obj("EmptyStar", [at(-530, 0, (56, 56), parent=size), image(GREY, RING)])
    component = {"type": "Game.LevelGoalWidget", "id": new_id(), "fields": {
        "fullBg": oref(full_bg), "descBg": oref(desc_bg), "paramBg": oref(param_bg), "fullLabel": ref(full_label),
        "descLabel": ref(desc_label), "paramLabel": ref(param_label), "star": oref(star), "emptyStar": oref(empty)}}
    node = obj(f"Goal{k}", [at(40, 130 - 85 * k, size), component], [
        full_bg, desc_bg, param_bg,
        obj("FullLabel", [rect((0.02, 0), (0.98, 1)), full_label], active=False),
        obj("DescLabel", [rect((0.02, 0), (0.69, 1)), desc_label], active=False),
        obj("ParamLabel", [rect((0.71, 0), (1, 1)), param_label], active=False), star, empty])
    return node, component


def level_panel():
    success = obj("TitleSuccess", [at(0, 370, (1000, 100)), label("LEVEL_PASSED", 72, GOLD)], active=False)
    fail = obj("TitleFail", [at(0, 370, (1000, 100)), label("SUMMARY_FAILED", 72, RED)], active=False)
    left, left_clip = big_star("StarLeft", -170, 240, 120)
    centre, centre_clip = big_star("StarCenter", 0, 260, 160)
    right, right_clip = big_star("StarRight", 170, 240, 120)
    rows = [goal_row(k) for k in range(3)]
    exps, exps_anim, exps_icon, exps_amount = reward_row("Exps", 20, rgba(0.5, 0.8, 1))
    coins, coins_anim, coins_icon, coins_amount = reward_row("Coins", -70, GOLD)
    rewards, rewards_anim = rewards_group(-215, [exps, coins])
    buttons, buttons_anim, replay, restart, ok = buttons_row()
    component = {"type": "Game.LevelSummary", "id": new_id(), "fields": {
        "titleSuccess": oref(success), "titleFail": oref(fail), "fullStarCenter": ref(centre_clip),
        "fullStarLeft": ref(left_clip), "fullStarRight": ref(right_clip),
        "goalWidgets": [ref(component) for _, component in rows], "rewards": ref(rewards_anim),
        "expsReward": ref(exps_anim), "expsIcon": oref(exps_icon), "expsAmount": ref(exps_amount),
        "coinsReward": ref(coins_anim), "coinsIcon": oref(coins_icon), "coinsAmount": ref(coins_amount),
        "buttons": ref(buttons_anim), "playbackBtn": oref(replay), "restartBtn": oref(restart), "okBtn": oref(ok)}}
    return obj("Level", [full(), component], [success, fail, left, centre, right, *[n for n, _ in rows], rewards,
                                              buttons], active=False)


def ranking_card():
    canvas = group()
    ranking = label("", 40, GOLD)
    name = plain_label("", 36, align="MiddleLeft")
    car = image(rgba(1, 1, 1))
    potential = label("", 34, PALE)
    time = label("", 34)
    time_icon = obj("TimeIcon", [at(250, 0, (44, 44), parent=ROW), image(PALE, RING)], active=False)
    unfinished = obj("Unfinished", [at(380, 0, (240, 60), parent=ROW), label("UNFINISHED", 30, PALE)])
    highlighter = image(rgba(1, 0.8, 0.2, 0.25), enabled=False)
    flash_effect = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Independent", "durationTime": 0.3, "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData",
                              "floatValues": [0.8, 0]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    flash = obj("Reveal", [full(), image(rgba(1, 1, 1, 0.8)), group(0.8, False, False), flash_effect], active=False)
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    component = {"type": "Game.SummaryRankingCard", "id": new_id(), "fields": {
        "canvasGroup": ref(canvas), "rankingLabel": ref(ranking), "nameLabel": ref(name), "carIcon": ref(car),
        "potentialLabel": ref(potential), "timeIcon": oref(time_icon), "timeLabel": ref(time),
        "unfinishedLabel": oref(unfinished), "highlighter": ref(highlighter), "effect": ref(flash_effect)}}
    node = obj("SummaryRankingCard", [rect(size=ROW), image(rgba(0.13, 0.16, 0.24, 0.97), raycast=True), canvas, btn,
                                      component], [
        obj("Highlight", [full(), highlighter]),
        obj("Ranking", [at(-450, 0, (80, 60), parent=ROW), ranking]),
        obj("Car", [at(-350, 0, (90, 56), parent=ROW), car]),
        obj("Name", [at(-120, 0, (340, 60), parent=ROW), name]),
        obj("Potential", [at(120, 0, (120, 60), parent=ROW), potential]),
        time_icon, obj("Time", [at(380, 0, (220, 60), parent=ROW), time], active=False), unfinished, flash],
        active=False)
    return node, component


def match_panel():
    ranking_win = label("", 44, GOLD)
    ranking_lose = label("", 44, PALE)
    for sized in (ranking_win, ranking_lose):  # the place's number is drawn larger through a size tag
        sized["fields"]["_richText"] = True
    win, win_anim = faded("TitleWin", at(0, 370, (1000, 110)), [
        obj("Title", [rect((0, 0), (0.6, 1)), label("SUMMARY_WIN", 72, GOLD, "MiddleRight")]),
        obj("Ranking", [rect((0.62, 0), (1, 1)), ranking_win])])
    lose, lose_anim = faded("TitleLose", at(0, 370, (1000, 110)), [
        obj("Title", [rect((0, 0), (0.6, 1)), label("SUMMARY_LOSE", 72, RED, "MiddleRight")]),
        obj("Ranking", [rect((0.62, 0), (1, 1)), ranking_lose])])
    cancel, cancel_anim = faded("TitleCancel", at(0, 370, (1000, 110)), [
        obj("Title", [full(), label("SUMMARY_CANCEL", 72, RED)])])
    stars, grays, star_nodes = [], [], []
    for k in range(3):
        lit = image(GOLD, DISC)
        gray = image(GREY, DISC, enabled=False)
        star_nodes.append(obj(f"Star{k}", [at(-90 + 90 * k, 0, (70, 70), parent=(400, 80))], [
            obj("Gray", [full(), gray]), obj("Lit", [full(), lit])]))
        stars.append(ref(lit))
        grays.append(ref(gray))
    tour_stars = obj("TourStars", [at(0, 290, (400, 80))], star_nodes, active=False)
    old_ranking = label("", 40, PALE)
    new_ranking = label("", 40, GOLD)
    league = obj("LeagueRankings", [at(0, 290, (600, 80))], [
        obj("Title", [rect((0, 0), (0.5, 1)), label("SUMMARY_LEAGUE_RANKING", 34, PALE, "MiddleRight")]),
        obj("Old", [rect((0.52, 0), (0.7, 1)), old_ranking]),
        obj("Arrow", [rect((0.7, 0), (0.78, 1)), label("", 40)]),
        obj("New", [rect((0.78, 0), (1, 1)), new_ranking])], active=False)
    card, card_component = ranking_card()
    list_rect = rect((0.5, 1), size=(ROW[0], 0), pivot=(0.5, 1))
    rows = obj("Rows", [list_rect, {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
        "_spacing": 8, "_childForceExpandWidth": False, "_childForceExpandHeight": False,
        "_childControlWidth": False, "_childControlHeight": False, "_childAlignment": "UpperCenter"}}], [card])
    rankings, rankings_anim = faded("Rankings", at(0, 40, (1100, 480)), [rows])
    pos = label("", 40, PALE)
    exps, exps_anim, exps_icon, exps_amount = reward_row("Exps", 30, rgba(0.5, 0.8, 1))
    coins, coins_anim, coins_icon, coins_amount = reward_row("Coins", -40, GOLD)
    cups, cups_anim, cups_icon, cups_amount = reward_row("Cups", -110, rgba(1, 0.6, 0.3), RING)
    rewards, rewards_anim = rewards_group(-250, [exps, coins, cups], pos_label=pos)
    buttons, buttons_anim, replay, restart, ok = buttons_row()
    component = {"type": "Game.MatchSummary", "id": new_id(), "fields": {
        "titleWin": ref(win_anim), "titleLose": ref(lose_anim), "titleCancel": ref(cancel_anim),
        "rankings": ref(rankings_anim), "rewards": ref(rewards_anim), "expsReward": ref(exps_anim),
        "coinsReward": ref(coins_anim), "cupsReward": ref(cups_anim), "buttons": ref(buttons_anim),
        "rankingWin": ref(ranking_win), "rankingLose": ref(ranking_lose), "posLabel": ref(pos),
        "oldRanking": ref(old_ranking), "newRanking": ref(new_ranking), "tourStars": oref(tour_stars),
        "stars": stars, "grayStars": grays, "leagueRankings": oref(league),
        "summaryRankingWidget": ref(card_component), "rankingsList": ref(list_rect), "expsIcon": oref(exps_icon),
        "coinsIcon": oref(coins_icon), "cupsIcon": oref(cups_icon), "expsAmount": ref(exps_amount),
        "coinsAmount": ref(coins_amount), "cupsAmount": ref(cups_amount), "playbackBtn": oref(replay),
        "restartBtn": oref(restart), "okBtn": oref(ok)}}
    return obj("Match", [full(), component], [win, lose, cancel, tour_stars, league, rankings, rewards, buttons],
               active=False)


def write_star_clip():
    curves = [{"path": "", "type": "Transform", "property": f"localScale.{axis}",
               "keys": [{"time": t, "value": v} for t, v in STAR_KEYS]} for axis in ("x", "y")]
    clip = {"name": "SummaryStar", "length": STAR_KEYS[-1][0], "frameRate": 60, "wrapMode": "Once", "curves": curves}
    folder = CONTENT / "Animations"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "SummaryStar.anim.json").write_text(json.dumps(clip, indent=1) + "\n")


def window():
    chapter = chapter_panel()
    level = level_panel()
    match = match_panel()
    panel = obj("Panel", [rect(size=PANEL), image(rgba(0.08, 0.1, 0.15, 0.97))], [chapter, level, match])
    component = {"type": "Game.RaceSummaryWindow", "id": new_id(), "fields": {
        "key": "RaceSummary", "hudLayer": "OverStandard",
        "chapterSummary": ref(chapter["components"][1]), "levelSummary": ref(level["components"][1]),
        "matchSummary": ref(match["components"][1])}}
    fade_effect = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    # Behind the panel the race stands still and blurred, as dark as the dim (numbered apart, so that the
    # rest keeps its numbers).
    start_ids(40901)
    backdrop = obj("Backdrop", [full(), {"type": "Engine.RawImage", "id": new_id(), "enabled": False, "fields": {
        "_color": rgba(0.4, 0.4, 0.4), "_raycastTarget": False}}, {"type": "Game.CapturedImage", "id": new_id(),
        "fields": {"type": "Gameplay", "downsample": 1, "blurSize": 3, "blurIterations": 2,
                   "blurType": "StandardGauss"}}])
    return obj("RaceSummary", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), component, group(), fade_effect],
               [backdrop, panel])


write_star_clip()
(CONTENT / "UI" / "RaceSummary.prefab.json").write_text(json.dumps(window(), indent=1, ensure_ascii=False) + "\n")
