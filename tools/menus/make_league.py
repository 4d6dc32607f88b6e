#!/usr/bin/env python3
"""Writes the league page of the main menu, content/UI/League.prefab.json, and the league-ends popup,
content/UI/LeaguePopup.prefab.json.

The page holds the locked panel (the level at which the league opens and the player's level) and the
division view: the tier, rule and theme of the division at the top left, the members' list in a vertical
scroll view on the right (reward-band headers and member rows are copied from two inactive templates,
the separator above an untimed player's row lives in the list), the waiting indicator, and the race and
claim buttons at the bottom left. The popup reveals its title, the place and tier, the band's coins,
gems and keys one by one, then its close button.
Run it from anywhere after changing the layout; the files it writes are what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids, scroll_view

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PANEL = rgba(0.13, 0.16, 0.24, 0.95)
GOLD = rgba(1, 0.8, 0.25)
TEXT = rgba(0.85, 0.88, 0.95)
ROW = (1040, 104)
HEADER = (1040, 84)
# The reward bands' colours, best first, then the colour of members without a time.
RANKING_COLORS = [rgba(1, 0.78, 0.2), rgba(0.75, 0.78, 0.85), rgba(0.8, 0.5, 0.3), rgba(0.35, 0.38, 0.45)]
COIN = rgba(1, 0.85, 0.2)
GEM = rgba(0.3, 0.85, 1)
NORMAL_KEY = rgba(0.55, 0.8, 0.4)
SUPER_KEY = rgba(0.85, 0.4, 1)
TIER_UP = rgba(0.3, 0.95, 0.5)


def call(target, cls, method):
    """A designer event action calling a method of a component of this template."""
    return {"actionType": "Instance", "classType": cls, "classMethod": method, "parameterType": "Void",
            "actionComponent": ref(target)}


def effect_button(actions):
    return {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {"events": {"actions": actions}}}


def layout_element(size):
    return {"type": "Engine.LayoutElement", "id": new_id(), "fields": {
        "_preferredWidth": size[0], "_minWidth": size[0], "_preferredHeight": size[1], "_minHeight": size[1]}}


def at(anchor, size, pos=(0, 0), parent=ROW):
    return rect(anchor, size=size, pos=pos, parent=parent)


def text(name, place, key, size, colour=TEXT, align="MiddleCenter", rich=True):
    component = label(key, size, colour, align)
    if not rich:
        component["fields"]["_richText"] = False
    return obj(name, [place, component]), component


def locked_panel():
    unlock_node, unlock = text("UnlockTip", rect((0.1, 0.5), (0.9, 0.62)), "LEAGUE_UNLOCK_TIP", 64, GOLD)
    your_node, _ = text("YourLevel", rect((0.1, 0.36), (0.6, 0.46)), "LEAGUE_YOUR_LEVEL", 48, TEXT, "MiddleRight")
    level_node, level = text("CurrentLevel", rect((0.62, 0.34), (0.9, 0.48)), "", 64, GOLD, "MiddleLeft")
    title_node, _ = text("Title", rect((0.1, 0.66), (0.9, 0.78)), "TAB_LEAGUE", 72)
    panel = obj("LockedPanel", [rect((0.25, 0.12), (0.75, 0.82)), image(PANEL)],
                [title_node, unlock_node, your_node, level_node])
    return panel, unlock, level


def reward_widget():
    """A band's header: its coins and gems, its key icons and its promotion arrow."""
    coins_text = label("", 44, COIN, "MiddleLeft")
    coins = obj("Coins", [at((0, 0.5), (260, 70), (170, 0), HEADER)], [
        obj("Icon", [rect((0, 0.5), size=(56, 56), pos=(30, 0), parent=(260, 70)), image(COIN, DISC)]),
        obj("Amount", [rect((0.25, 0), (1, 1)), coins_text])])
    gems_text = label("", 44, GEM, "MiddleLeft")
    gems = obj("Gems", [at((0, 0.5), (260, 70), (450, 0), HEADER)], [
        obj("Icon", [rect((0, 0.5), size=(56, 56), pos=(30, 0), parent=(260, 70)), image(GEM, DISC)]),
        obj("Amount", [rect((0.25, 0), (1, 1)), gems_text])])
    normal = obj("NormalKey", [at((1, 0.5), (60, 60), (-230, 0), HEADER), image(NORMAL_KEY, RING)])
    super_key = obj("SuperKey", [at((1, 0.5), (60, 60), (-150, 0), HEADER), image(SUPER_KEY, RING)])
    tier = obj("TierUp", [at((1, 0.5), (60, 60), (-60, 0), HEADER), image(TIER_UP, DISC)])
    component = {"type": "Game.LeagueReward", "id": new_id(), "fields": {
        "coinsReward": None, "gemsReward": None, "coinsAmount": ref(coins_text), "gemsAmount": ref(gems_text),
        "normalKeyIcon": None, "superKeyIcon": None, "tierIcon": None}}
    node = obj("RewardWidget", [rect((0.5, 1), size=HEADER), image(rgba(0.2, 0.24, 0.36, 0.95)), layout_element(HEADER),
                                component], [coins, gems, normal, super_key, tier])
    component["fields"].update({"coinsReward": {"ref": coins["id"]}, "gemsReward": {"ref": gems["id"]},
                                "normalKeyIcon": {"ref": normal["id"]}, "superKeyIcon": {"ref": super_key["id"]},
                                "tierIcon": {"ref": tier["id"]}})
    return node, component


def player_widget():
    """A member row: place on a coloured disc, name, potential and time; the player's own row lit."""
    highlight = obj("Highlighter", [full(), image(rgba(1, 0.8, 0.25, 0.25))], active=False)
    icon = image(RANKING_COLORS[-1], DISC)
    rank_text = label("", 40, rgba(0.08, 0.08, 0.1))
    ranking = obj("Ranking", [at((0, 0.5), (80, 80), (60, 0)), icon], [obj("Text", [full(), rank_text])])
    name_node, name = text("Name", at((0, 0.5), (480, 80), (370, 0)), "", 44, TEXT, "MiddleLeft", rich=False)
    potential_node, potential = text("Potential", at((0.5, 0.5), (160, 80), (140, 0)), "", 40, GOLD)
    time_icon = image(TEXT, RING)
    time_node, time = text("Time", at((1, 0.5), (200, 80), (-110, 0)), "", 40, TEXT, "MiddleRight")
    clock = obj("TimeIcon", [at((1, 0.5), (48, 48), (-240, 0)), time_icon])
    component = {"type": "Game.LeaguePlayer", "id": new_id(), "fields": {}}
    component["fields"] = {
        "highlighter": {"ref": highlight["id"]}, "rankingIcon": ref(icon), "rankingLabel": ref(rank_text),
        "nameLabel": ref(name), "potentialLabel": ref(potential), "timeLabel": ref(time), "timeIcon": ref(time_icon),
        "rankingColors": RANKING_COLORS}
    button = effect_button([call(component, "Game.LeaguePlayer", "OnClick")])
    node = obj("PlayerWidget", [rect((0.5, 1), size=ROW), image(rgba(0.1, 0.12, 0.19, 0.95), raycast=True),
                                layout_element(ROW), component, button],
               [highlight, ranking, name_node, potential_node, clock, time_node])
    return node, component


def match_panel(page):
    tier_node, tier = text("TierName", rect((0.03, 0.72), (0.4, 0.8)), "", 60, GOLD)
    rule_node, rule = text("RuleName", rect((0.03, 0.64), (0.4, 0.71)), "", 44)
    countdown_node, countdown = text("Countdown", rect((0.03, 0.58), (0.4, 0.63)), "", 36)
    theme = image(rgba(1, 1, 1))
    theme_node = obj("Theme", [rect((0.06, 0.3), (0.37, 0.56)), theme])

    content_rect = rect((0, 1), (1, 1), pivot=(0.5, 1))
    layout = {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
        "_spacing": 8, "_childAlignment": "UpperCenter", "_childForceExpandWidth": False,
        "_childForceExpandHeight": False, "_childControlWidth": False, "_childControlHeight": False}}
    fitter = {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {"_verticalFit": "PreferredSize"}}
    separator = obj("Separator", [rect((0.5, 1), size=(1040, 10)), image(GOLD), layout_element((1040, 10))], active=False)
    content = obj("PlayerList", [content_rect, layout, fitter], [separator])
    scroll, helper = scroll_view(content, content_rect, (0.42, 0.03), (0.98, round(1 - 120 / 950, 4)))

    loading = obj("Loading", [rect((0.7, 0.45), size=(120, 120)), image(TEXT, RING)], active=False)
    race = obj("RaceButton", [rect((0.05, 0.06), (0.37, 0.2)), image(rgba(0.2, 0.65, 0.35), raycast=True),
                              effect_button([call(page, "Game.LeagueWindow", "OnRaceClick")])],
               [obj("Text", [full(), label("LEAGUE_RACE", 60)])])
    claim = obj("ClaimButton", [rect((0.05, 0.06), (0.37, 0.2)), image(rgba(0.9, 0.65, 0.15), raycast=True),
                                effect_button([call(page, "Game.LeagueWindow", "OnClaimClick")])],
                [obj("Text", [full(), label("LEAGUE_CLAIM", 60)])], active=False)
    reward_node, reward = reward_widget()
    player_node, player = player_widget()
    templates = obj("Templates", [rect()], [reward_node, player_node], active=False)
    panel = obj("MatchPanel", [full()], [tier_node, rule_node, countdown_node, theme_node, scroll, loading, race,
                                         claim, templates], active=False)
    fields = {"tierName": ref(tier), "ruleName": ref(rule), "countdown": ref(countdown), "themeImage": ref(theme),
              "scrollHelper": ref(helper), "playerList": {"ref": content["id"]}, "rewardWidget": ref(reward),
              "playerWidget": ref(player), "separator": {"ref": separator["id"]}, "loading": {"ref": loading["id"]},
              "raceButton": {"ref": race["id"]}, "claimButton": {"ref": claim["id"]}}
    return panel, fields


def write_page():
    start_ids(46001)
    page = {"type": "Game.LeagueWindow", "id": new_id(), "fields": {}}
    locked, unlock, level = locked_panel()
    panel, fields = match_panel(page)
    page["fields"] = {"lockedPanel": {"ref": locked["id"]}, "matchPanel": {"ref": panel["id"]},
                      "unlockTip": ref(unlock), "currentLevel": ref(level), **fields}
    root = obj("League", [full(), group(), page], [locked, panel])
    (CONTENT / "UI" / "League.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


def alpha(name, place, components=(), children=(), duration=0.25):
    anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": duration}}
    node = obj(name, [place, *components, group(0.0, False, False), anim], children, active=False)
    return node, anim


def alpha_tip(name, place, size, colour):
    info = label("", size, colour)
    info["fields"]["_richText"] = False
    anim = {"type": "Game.AlphaTip", "id": new_id(), "fields": {"duration": 0.25, "info": ref(info)}}
    node = obj(name, [place, info, group(0.0, False, False), anim], active=False)
    return node, anim


def reward_line(name, anchor, colour, counting):
    """One reward of the popup: its icon (where the flying counter starts) and, for currencies, its
    counting amount."""
    icon = obj("Icon", [rect((0, 0.5), size=(90, 90), pos=(60, 0), parent=(300, 120)),
                        image(colour, DISC if counting else RING)])
    children = [icon]
    animator = None
    if counting:
        amount = label("", 52, colour, "MiddleLeft")
        amount["fields"]["_richText"] = False
        animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
        children.append(obj("Amount", [rect((0.38, 0), (1, 1)), amount, animator]))
    node, anim = alpha(name, rect(anchor, size=(300, 120), parent=(1100, 760)), children=children)
    return node, anim, icon, animator


def write_popup():
    start_ids(47001)
    title_node, title = alpha("Title", rect((0.5, 0.9), size=(900, 110), parent=(1100, 760)),
                              [label("LEAGUE_ENDS_TITLE", 72, GOLD)])
    position_node, position = alpha_tip("Position", rect((0.3, 0.72), size=(300, 120), parent=(1100, 760)), 96, GOLD)
    tier_node, tier = alpha_tip("Tier", rect((0.66, 0.72), size=(500, 100), parent=(1100, 760)), 60, TEXT)
    tier_tip = label("", 44, TEXT)
    coins, coins_anim, coins_icon, coins_amount = reward_line("CoinsReward", (0.2, 0.5), COIN, True)
    gems, gems_anim, gems_icon, gems_amount = reward_line("GemsReward", (0.45, 0.5), GEM, True)
    normal, normal_anim, normal_icon, _ = reward_line("NormalKeyReward", (0.68, 0.5), NORMAL_KEY, False)
    super_key, super_anim, super_icon, _ = reward_line("SuperKeyReward", (0.84, 0.5), SUPER_KEY, False)
    rewards_node, rewards = alpha("Rewards", full(), children=[
        obj("Caption", [rect((0.5, 0.62), size=(800, 70), parent=(1100, 760)), label("LEAGUE_REWARDS", 44, TEXT)]),
        obj("TierTip", [rect((0.5, 0.3), size=(900, 70), parent=(1100, 760)), tier_tip]),
        coins, gems, normal, super_key])
    close = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    close_node = obj("CloseButton", [rect((0.5, 0.1), size=(380, 110), parent=(1100, 760)),
                                     image(rgba(0.2, 0.65, 0.35), raycast=True), close],
                     [obj("Text", [full(), label("core_close", 52)])])
    panel = obj("Panel", [rect((0.5, 0.5), size=(1100, 760)), image(PANEL)],
                [title_node, position_node, tier_node, rewards_node, close_node])
    popup = {"type": "Game.LeaguePopup", "id": new_id(), "fields": {
        "key": "LeaguePopup", "title": ref(title), "rewards": ref(rewards), "coinsReward": ref(coins_anim),
        "gemsReward": ref(gems_anim), "normalKeyReward": ref(normal_anim), "superKeyReward": ref(super_anim),
        "position": ref(position), "tier": ref(tier), "tierTip": ref(tier_tip), "coinsIcon": {"ref": coins_icon["id"]},
        "gemsIcon": {"ref": gems_icon["id"]}, "normalKeyIcon": {"ref": normal_icon["id"]},
        "superKeyIcon": {"ref": super_icon["id"]},
        "coinsAmount": ref(coins_amount), "gemsAmount": ref(gems_amount), "closeBtn": ref(close)}}
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    root = obj("LeaguePopup", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), popup, group(), fade], [panel])
    (CONTENT / "UI" / "LeaguePopup.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


write_page()
write_popup()
