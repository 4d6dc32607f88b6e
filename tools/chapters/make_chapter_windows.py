#!/usr/bin/env python3
"""Writes the chapter and licence screens' templates: content/UI/Chapters.prefab.json (the chapters
window: a paged slider of chapter cards, each with its theme picture, a details band with the name and
stages, a scrolling list of goal rows, the locked tip and the coming-soon card's rating and community
buttons; the card and the goal row are inactive children the window clones), LevelPopup.prefab.json (a
licence level's name, three goal rows, the car strip and OK), License.prefab.json (the licence chapters
as a horizontal list of cards), LicenseChapter.prefab.json (one licence chapter's levels, its licence
and box rewards and the play button) and LicenseGrantedPopup.prefab.json (the licence just earned), and
the licences' pictures content/UI/Licenses/License<N>.png. Run it from anywhere after changing a layout;
the files it writes are what the game loads."""
import json
import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "menus"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "garage"))

from make_car_windows import car_selection
from parts import DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids, scroll_view

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PANEL = rgba(0.13, 0.16, 0.24, 0.97)
DARK = rgba(0.06, 0.08, 0.13, 1)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)
CLAIM = rgba(0.15, 0.75, 0.3)  # the claim button's face, which the checks look for
COIN = rgba(0.95, 0.8, 0.2)
GEM = rgba(0.3, 0.8, 1.0)
NORMAL_KEY = rgba(0.7, 0.7, 0.75)
SUPER_KEY = rgba(0.55, 0.35, 0.95)
TOP_BAR = 110 / 1080  # the menu's top bar covers this share of the screen's height


def write(name, node):
    (CONTENT / "UI" / (name + ".prefab.json")).write_text(json.dumps(node, indent=1, ensure_ascii=False) + "\n")


def at(x, y, size, parent, anchor=(0.5, 0.5)):
    return rect(anchor, size=size, pos=(x, y), parent=parent)


def button_node(name, place, colour, key, text_size=40, active=True):
    text = label(key, text_size)
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [place, image(colour, raycast=True), btn], [obj("Label", [full(), text])], active=active)
    return node, btn, text


def fade():
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def vertical_list(spacing, horizontal=False):
    """A list content that grows with its rows: anchored at the viewport's top (or left) edge."""
    if horizontal:
        content_rect = rect((0, 0), (0, 1), pivot=(0, 0.5))
        layout = {"type": "Engine.HorizontalLayoutGroup", "id": new_id(), "fields": {
            "_spacing": spacing, "_childAlignment": "MiddleLeft", "_childForceExpandWidth": False,
            "_childForceExpandHeight": False, "_childControlWidth": False, "_childControlHeight": False}}
        fitter = {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {"_horizontalFit": "PreferredSize"}}
    else:
        content_rect = rect((0, 1), (1, 1), pivot=(0.5, 1))
        layout = {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
            "_spacing": spacing, "_childAlignment": "UpperCenter", "_childForceExpandWidth": False,
            "_childForceExpandHeight": False, "_childControlWidth": False, "_childControlHeight": False}}
        fitter = {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {"_verticalFit": "PreferredSize"}}
    return content_rect, [content_rect, layout, fitter]


def layout_element(size):
    return {"type": "Engine.LayoutElement", "id": new_id(), "fields": {
        "_preferredWidth": size[0], "_minWidth": size[0], "_preferredHeight": size[1], "_minHeight": size[1]}}


# ---- the chapters window ----

CARD = (1100, 740)
ROW = (1040, 110)


def goal_row():
    name = label("", 38, align="MiddleLeft")
    coins_label = label("", 36, COIN)
    gems_label = label("", 36, GEM)
    box_icon = image(rgba(1, 1, 1))
    icon_size = (70, 70)

    def reward(name_, colour, amount=None):
        children = [obj("Icon", [at(-45 if amount else 0, 0, icon_size, (200, 100)), image(colour, DISC)])]
        if amount:
            children.append(obj("Amount", [at(45, 0, (110, 70), (200, 100)), amount]))
        return obj(name_, [rect((0.63, 0.5), size=(200, 100))], children, active=False)

    coins = reward("RewardCoins", COIN, coins_label)
    gems = reward("RewardGems", GEM, gems_label)
    normal = reward("RewardNormalKey", NORMAL_KEY)
    super_ = reward("RewardSuperKey", SUPER_KEY)
    box = obj("RewardBox", [rect((0.63, 0.5), size=(100, 100))], [obj("Icon", [full(), box_icon])], active=False)
    place = lambda: rect((1, 0.5), size=(230, 90), pos=(-130, 0), parent=ROW)
    ongoing = obj("OngoingBtn", [place(), image(rgba(0.25, 0.27, 0.33))],
                  [obj("Label", [full(), label("CHAPTER_GOAL_ONGOING", 32, PALE)])])
    claim, _, _ = button_node("ClaimBtn", place(), CLAIM, "QUEST_CLAIM", 38, active=False)
    claimed = obj("ClaimedTip", [place(), image(rgba(0.2, 0.22, 0.28))],
                  [obj("Label", [full(), label("QUEST_CLAIMED", 32, PALE)])], active=False)
    component = {"type": "Game.ChapterGoalCard", "id": new_id(), "fields": {
        "rewardCoins": oref(coins), "rewardGems": oref(gems), "rewardNormalKey": oref(normal),
        "rewardSuperKey": oref(super_), "rewardBox": oref(box), "coinsLabel": ref(coins_label),
        "gemsLabel": ref(gems_label), "boxIcon": ref(box_icon), "nameLabel": ref(name), "ongoingBtn": oref(ongoing),
        "claimBtn": oref(claim), "claimedTip": oref(claimed)}}
    node = obj("GoalRow", [rect((0.5, 1), size=ROW), image(rgba(0.18, 0.21, 0.3, 0.98)), layout_element(ROW), component],
               [obj("Name", [rect((0.03, 0), (0.6, 1)), name]), coins, gems, normal, super_, box, ongoing, claim,
                claimed], active=False)
    return node, component


def chapter_card():
    row, row_component = goal_row()
    theme = image(rgba(1, 1, 1))
    name = label("", 52, GOLD, "MiddleLeft")
    stages = label("LOBBY_CHAPTER_STAGES", 40, PALE, "MiddleRight")
    stages["fields"]["labelController"]["parameters"] = [""]
    details_anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    details = obj("Details", [rect((0, 0.57), (1, 0.72)), image(rgba(0.04, 0.05, 0.09, 0.85)), group(), details_anim], [
        obj("Name", [rect((0.03, 0), (0.68, 1)), name]),
        obj("Stages", [rect((0.68, 0), (0.97, 1)), stages])])
    content_rect, content_components = vertical_list(12)
    content = obj("Content", content_components)
    goal_list, helper = scroll_view(content, content_rect, (0.03, 0.03), (0.97, 0.55))
    goal_list["name"] = "GoalList"
    locked = obj("LockedTip", [rect((0.03, 0.03), (0.97, 0.55)), image(rgba(0.05, 0.06, 0.1, 0.9))], [
        obj("Lock", [rect((0.5, 0.62), size=(130, 130)), image(PALE, RING)]),
        obj("Text", [rect((0.05, 0.1), (0.95, 0.4)), label("CHAPTER_LOCKED", 40, PALE)])], active=False)
    rate, _, _ = button_node("RateBtn", rect((0.28, 0.25), size=(440, 110)), rgba(0.85, 0.55, 0.1), "CHAPTER_RATE",
                             active=False)
    discord, _, _ = button_node("DiscordBtn", rect((0.72, 0.25), size=(440, 110)), rgba(0.35, 0.4, 0.9),
                                "CHAPTER_COMMUNITY", active=False)
    component = {"type": "Game.ChapterCard", "id": new_id(), "fields": {
        "nameLabel": ref(name), "theme": ref(theme), "stageLabel": ref(stages), "details": ref(details_anim),
        "goalList": oref(goal_list), "scrollHelper": ref(helper), "goalsContent": ref(content_rect),
        "goalCardWidget": ref(row_component), "rateBtn": oref(rate), "discordBtn": oref(discord),
        "lockedTip": oref(locked)}}
    node = obj("ChapterCard", [full(), image(PANEL), group(), component], [
        obj("Theme", [rect((0, 0.57), (1, 1)), theme]), details, goal_list, locked, rate, discord, row], active=False)
    return node, component


def chapters_window():
    start_ids(41001)
    card, card_component = chapter_card()
    content_rect = rect(size=CARD)
    content = obj("Content", [content_rect], [card])
    slider = {"type": "Game.ContentSlider", "id": new_id(), "fields": {"content": ref(content_rect), "gapScale": 0.5}}
    slider_node = obj("Slider", [rect((0, 0.15), (1, round(1 - TOP_BAR - 0.02, 4))),
                                 image(rgba(1, 1, 1, 0.0), raycast=True), slider], [content])
    play, _, _ = button_node("PlayBtn", rect((0.5, 0.075), size=(460, 110)), rgba(0.2, 0.65, 0.3), "LOBBY_PLAY", 56,
                             active=False)
    page = {"type": "Game.ChaptersWindow", "id": new_id(), "fields": {
        "key": "Chapters", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "slider": ref(slider),
        "content": ref(content_rect), "cardWidget": ref(card_component), "playBtn": oref(play)}}
    write("Chapters", obj("Chapters", [full(), image(DARK), page, group(), fade()], [slider_node, play]))


# ---- the level popup ----

POPUP = (1300, 1040)
GOAL_ROW = (1160, 100)


def level_goal_row(index):
    full_label = label("", 38, align="MiddleLeft")
    desc_label = label("", 38, align="MiddleLeft")
    param_label = label("", 38, GOLD)
    full_bg = obj("FullBg", [rect((0.1, 0.05), (1, 0.95)), image(rgba(0.18, 0.21, 0.3))])
    desc_bg = obj("DescBg", [rect((0.1, 0.05), (0.72, 0.95)), image(rgba(0.18, 0.21, 0.3))], active=False)
    param_bg = obj("ParamBg", [rect((0.74, 0.05), (1, 0.95)), image(rgba(0.12, 0.14, 0.2))], active=False)
    star = obj("Star", [rect((0.045, 0.5), size=(76, 76)), image(GOLD, DISC)], active=False)
    empty = obj("EmptyStar", [rect((0.045, 0.5), size=(76, 76)), image(rgba(0.3, 0.32, 0.4), RING)])
    full_node = obj("FullLabel", [rect((0.13, 0), (0.98, 1)), full_label])
    desc_node = obj("DescLabel", [rect((0.13, 0), (0.71, 1)), desc_label], active=False)
    param_node = obj("ParamLabel", [rect((0.74, 0), (1, 1)), param_label], active=False)
    component = {"type": "Game.LevelGoalWidget", "id": new_id(), "fields": {
        "fullBg": oref(full_bg), "descBg": oref(desc_bg), "paramBg": oref(param_bg), "fullLabel": ref(full_label),
        "descLabel": ref(desc_label), "paramLabel": ref(param_label), "star": oref(star), "emptyStar": oref(empty)}}
    node = obj("Goal%d" % index, [at(0, 280 - 112 * index, GOAL_ROW, POPUP), component],
               [full_bg, desc_bg, param_bg, full_node, desc_node, param_node, star, empty])
    return node, component


def level_popup():
    start_ids(42001)
    title = label("", 60, GOLD)
    rows = [level_goal_row(i) for i in range(3)]
    strip, selection = car_selection(4)
    strip["components"][0] = at(0, -170, (4 * 280 + 20, 340), POPUP)
    strip["active"] = False
    ok, ok_button, _ = button_node("OkButton", at(0, -430, (400, 110), POPUP), rgba(0.2, 0.65, 0.3), "OK", 52)
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    close, close_button, _ = button_node("CloseButton", rect((1, 1), size=(90, 90), pos=(-60, -60), parent=POPUP),
                                         rgba(0.5, 0.2, 0.2), "", 40)
    panel = obj("Panel", [rect(size=POPUP), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)], [
        obj("Title", [at(0, 430, (1100, 90), POPUP), title]), *[r[0] for r in rows], strip, ok, close])
    popup = {"type": "Game.LevelPopup", "id": new_id(), "fields": {
        "key": "LevelPopup", "groupIdentifier": "Popups", "title": ref(title),
        "goalWidgets": [ref(r[1]) for r in rows], "carSelection": ref(selection), "okButton": ref(ok_button),
        "closeButton": ref(close_button), "backdropBtn": ref(backdrop)}}
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    write("LevelPopup", obj("LevelPopup", [full(), popup, group()], [dim, panel]))


# ---- the licence pictures ----

# One colour per licence chapter, in chapter order.
LICENSE_COLOURS = [(0.3, 0.75, 0.95), (0.95, 0.6, 0.2), (0.9, 0.3, 0.35)]
PICTURE = 64


def png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(c for px in pixels[y * PICTURE:(y + 1) * PICTURE] for c in px)
                   for y in range(PICTURE))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", PICTURE, PICTURE, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def license_picture(colour, stripes):
    """A licence card: a rounded card in the licence's colour with a photo square and `stripes` lines."""
    def shade(x, y):
        r, g, b = colour
        inside = 4 <= x < 60 and 12 <= y < 52 and not ((x in (4, 59)) and (y in (12, 51)))
        if not inside:
            return (0, 0, 0, 0)
        if 10 <= x < 26 and 20 <= y < 44:
            return (240, 240, 245, 255)
        if 32 <= x < 54 and any(22 + 8 * k <= y < 25 + 8 * k for k in range(stripes)):
            return (250, 250, 250, 255)
        return (int(255 * r), int(255 * g), int(255 * b), 255)
    return [shade(x, y) for y in range(PICTURE) for x in range(PICTURE)]


def license_resources():
    folder = CONTENT / "UI" / "Licenses"
    folder.mkdir(parents=True, exist_ok=True)
    names = []
    for n, colour in enumerate(LICENSE_COLOURS):
        png(folder / f"License{n}.png", license_picture(colour, n + 1))
        (folder / f"License{n}.sprite.json").write_text(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, indent=1))
        names.append(f"UI/Licenses/License{n}")
    return names


# ---- the licence window ----

LICENSE_CARD = (460, 620)


def license_card(pictures):
    name = label("", 44, GOLD)
    icon = image(rgba(1, 1, 1), {"resource": pictures[0]})
    default_bg = obj("DefaultBg", [full(), image(PANEL)])
    locked_bg = obj("LockedBg", [full(), image(rgba(0.1, 0.11, 0.15, 0.97))], active=False)
    finished_bg = obj("FinishedBg", [full(), image(rgba(0.35, 0.28, 0.1, 0.97))], active=False)
    fill = image(rgba(0.3, 0.85, 1))
    bar = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {"fillImage": ref(fill), "direction": "LeftToRight"}}
    progress = obj("Progress", [at(0, -230, (360, 30), LICENSE_CARD), image(rgba(0.05, 0.06, 0.1, 0.9)), bar],
                   [obj("Fill", [full(), fill])])
    transition = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    component = {"type": "Game.LicenseChapterCard", "id": new_id(), "fields": {
        "transition": ref(transition), "defaultBg": oref(default_bg), "lockedBg": oref(locked_bg),
        "finishedBg": oref(finished_bg), "licenseName": ref(name), "progressSlider": ref(bar), "tierIcon": ref(icon),
        "tierIcons": [{"sprite": {"resource": pic}, "chapter": n} for n, pic in enumerate(pictures)]}}
    button = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj("LicenseCard", [rect(size=LICENSE_CARD), layout_element(LICENSE_CARD),
                               image(rgba(1, 1, 1, 0.01), raycast=True), button, group(), transition, component], [
        default_bg, locked_bg, finished_bg,
        obj("Icon", [at(0, 80, (300, 300), LICENSE_CARD), icon]),
        obj("Name", [at(0, -130, (420, 80), LICENSE_CARD), name]), progress], active=False)
    return node, component


def license_window(pictures):
    start_ids(43001)
    card, card_component = license_card(pictures)
    content_rect, content_components = vertical_list(40, horizontal=True)
    layout = content_components[1]
    layout["fields"]["_padding"] = {"left": 60, "right": 60, "top": 0, "bottom": 0}
    content = obj("Content", content_components)
    scroll, helper = scroll_view(content, content_rect, (0, 0.12), (1, 0.78), horizontal=True)
    page = {"type": "Game.LicenseWindow", "id": new_id(), "fields": {
        "key": "License", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "cardWidget": ref(card_component),
        "content": ref(content_rect), "scrollHelper": ref(helper)}}
    title = obj("Title", [rect((0.5, 0.83), size=(1200, 90)), label("LICENSES_TITLE", 60, GOLD)])
    write("License", obj("License", [full(), image(DARK), page, group(), fade()], [title, scroll, card]))


# ---- the licence chapter window ----

LEVEL_CARD = (300, 420)


def level_card():
    number = label("", 64, PALE)
    name = label("", 32, rgba(1, 1, 1))
    desc = label("", 26, PALE)
    desc["fields"]["labelController"]["wrapMode"] = "Allowed"
    lock = image(PALE, RING, enabled=False)
    default_bg = obj("DefaultBg", [full(), image(PANEL)])
    locked_bg = obj("LockedBg", [full(), image(rgba(0.1, 0.11, 0.15, 0.97))], active=False)
    finished_bg = obj("FinishedBg", [full(), image(rgba(0.3, 0.25, 0.1, 0.97))], active=False)
    stars, star_nodes = [], []
    for k in range(3):
        star = image(GOLD, DISC, enabled=False)
        star_nodes.append(obj(f"Star{k}", [at(-80 + 80 * k, 0, (64, 64), (300, 80)), image(rgba(0.25, 0.27, 0.33), DISC)],
                              [obj("Fill", [full(), star])]))
        stars.append(ref(star))
    stars_parent = obj("Stars", [at(0, -160, (300, 80), LEVEL_CARD)], star_nodes)
    transition = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    component = {"type": "Game.LicenseLevelCard", "id": new_id(), "fields": {
        "label": ref(number), "defaultBg": oref(default_bg), "lockedBg": oref(locked_bg),
        "finishedBg": oref(finished_bg), "starsParent": oref(stars_parent), "stars": stars, "levelName": ref(name),
        "levelDesc": ref(desc), "lockedIcon": ref(lock), "transition": ref(transition)}}
    button = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj("LevelCard", [rect(size=LEVEL_CARD), layout_element(LEVEL_CARD), image(rgba(1, 1, 1, 0.01), raycast=True),
                             button, group(), transition, component], [
        default_bg, locked_bg, finished_bg,
        obj("Number", [at(0, 140, (200, 90), LEVEL_CARD), number]),
        obj("Name", [at(0, 60, (280, 60), LEVEL_CARD), name]),
        obj("Desc", [at(0, -40, (270, 130), LEVEL_CARD), desc]),
        obj("Lock", [at(0, 40, (120, 120), LEVEL_CARD), lock]), stars_parent], active=False)
    return node, component


def reward_slot(name, place, locked_child, claimed_child):
    size = (260, 260)
    locked = obj("Locked", [full(), image(rgba(0.12, 0.13, 0.18))], [locked_child])
    claimed = obj("Claimed", [full(), image(rgba(0.35, 0.28, 0.1))], [claimed_child], active=False)
    return obj(name, [place, image(rgba(0, 0, 0, 0))], [locked, claimed]), locked, claimed


def license_chapter_window(pictures):
    start_ids(44001)
    card, card_component = level_card()
    content_rect, content_components = vertical_list(30, horizontal=True)
    content_components[1]["fields"]["_padding"] = {"left": 40, "right": 40, "top": 0, "bottom": 0}
    content = obj("Content", content_components)
    scroll, helper = scroll_view(content, content_rect, (0, 0.16), (0.72, 0.78), horizontal=True)
    name = label("", 60, GOLD)
    license_slot, license_locked, license_claimed = reward_slot(
        "LicenseReward", rect((0.86, 0.62), size=(260, 260)),
        obj("Icon", [rect(size=(200, 200)), image(rgba(1, 1, 1, 0.35), {"resource": pictures[0]})]),
        obj("Icon", [rect(size=(200, 200)), image(rgba(1, 1, 1), {"resource": pictures[0]})]))
    box_locked_image = obj("BoxLocked", [rect(size=(200, 200)), image(rgba(1, 1, 1), {"resource": "UI/Boxes/Box1"})])
    box_opened_image = obj("BoxOpened", [rect(size=(200, 200)), image(rgba(1, 1, 1), {"resource": "UI/Boxes/Opened1"})],
                           active=False)
    box_slot = obj("BoxReward", [rect((0.86, 0.3), size=(260, 260)), image(rgba(0, 0, 0, 0))], [
        obj("Locked", [full(), image(rgba(0.12, 0.13, 0.18))]),
        obj("Claimed", [full(), image(rgba(0.35, 0.28, 0.1))], active=False),
        box_locked_image, box_opened_image])
    box_locked, box_claimed = box_slot["children"][0], box_slot["children"][1]
    play, play_button, _ = button_node("PlayBtn", rect((0.36, 0.075), size=(460, 110)), rgba(0.2, 0.65, 0.3),
                                       "LOBBY_PLAY", 56)
    page = {"type": "Game.LicenseChapterWindow", "id": new_id(), "fields": {
        "key": "LicenseChapter", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "cardWidget": ref(card_component),
        "licenseLockedButton": oref(license_locked), "licenseClaimedButton": oref(license_claimed),
        "boxLockedButton": oref(box_locked), "boxClaimedButton": oref(box_claimed),
        "boxLockedImage": oref(box_locked_image), "boxOpenedImage": oref(box_opened_image), "chapterName": ref(name),
        "content": ref(content_rect), "scrollHelper": ref(helper), "playButton": ref(play_button)}}
    title = obj("Title", [rect((0.36, 0.83), size=(1200, 90)), name])
    write("LicenseChapter", obj("LicenseChapter", [full(), image(DARK), page, group(), fade()],
                                [title, scroll, license_slot, box_slot, play, card]))


# ---- the licence-granted popup ----

GRANTED = (1000, 760)


def license_granted_popup():
    start_ids(45001)
    icon = image(rgba(1, 1, 1))
    desc = label("REWARD_GRANTED", 48, GOLD)
    desc["fields"]["labelController"]["parameters"] = [""]
    ok, ok_button, _ = button_node("OkButton", at(0, -280, (400, 110), GRANTED), rgba(0.2, 0.65, 0.3), "OK", 52)
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    panel = obj("Panel", [rect(size=GRANTED), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)], [
        obj("Icon", [at(0, 90, (360, 360), GRANTED), icon]),
        obj("Desc", [at(0, -160, (900, 100), GRANTED), desc]), ok])
    popup = {"type": "Game.LicenseGrantedPopup", "id": new_id(), "fields": {
        "key": "LicenseGrantedPopup", "groupIdentifier": "Popups", "licenseIcon": ref(icon), "descLabel": ref(desc),
        "okButton": ref(ok_button), "backdropBtn": ref(backdrop)}}
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    write("LicenseGrantedPopup", obj("LicenseGrantedPopup", [full(), popup, group()], [dim, panel]))


chapters_window()
level_popup()
PICTURES = license_resources()
license_window(PICTURES)
license_chapter_window(PICTURES)
license_granted_popup()
