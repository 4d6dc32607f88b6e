#!/usr/bin/env python3
"""Writes the modify page and the part screens: content/UI/Modify.prefab.json (the main menu's Modify
page: the car on the garage stage with its header and stars, the category tabs, and the upgrade panel
with the performance numbers, the four part slots, the blueprint bar and the upgrade and max buttons,
the part tutorial's two tips and the flying star), content/UI/PartsPopup.prefab.json (the parts of one
type as detail cards) and content/UI/PartPopup.prefab.json (one part's upgrade screen), and the page's
pictures under content/UI/Garage (the gem and the two upgrade button faces). The buttons reach the
components through their designer events. Run it from anywhere after changing a layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "menus"))

import item_cards
from parts import (DISC, RING, full, group, image, label, new_id, obj, oref, rect, ref, rgba, scroll_view,
                   start_ids, write_white_png)

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
GARAGE = CONTENT / "UI" / "Garage"
PAGE = (1920, 950)  # the slider page above the tab bar; the top bar covers its top 110 units
PANEL = rgba(0.13, 0.16, 0.24, 0.95)
GOLD = rgba(1, 0.8, 0.25)
# The performance numbers: field prefix and the colour of its mark.
STATS = [("speed", rgba(0.35, 0.8, 1)), ("hp", rgba(0.4, 0.95, 0.45)), ("melee", rgba(1, 0.6, 0.25)),
         ("ranged", rgba(0.95, 0.35, 0.4))]
# The part slots in their order: field prefix, slot handler and the type's key.
SLOTS = [("engine", "OnEngineSlotClick", "PART_ENGINE"), ("armor", "OnArmorSlotClick", "PART_ARMOR"),
         ("melee", "OnMeleeSlotClick", "PART_MELEE"), ("ranged", "OnRangedSlotClick", "PART_RANGED")]
TABS = ["MODIFY_UPGRADE", "MODIFY_PAINTS", "RIMS"]
# The looks categories in card order: object name, title key and field.
LOOKS = [("Colors", "BODY_COLOR", "colorCategory"), ("Stickers", "DECAL", "stickerCategory"),
         ("Rims", "RIMS", "rimsCategory"), ("RimColors", "RIMS_COLOR", "rimsColorCategory")]
PICTURE = 64


def sprite(name):
    return {"resource": f"UI/Garage/{name}"}


def call(kind, target, method):
    """A designer event action calling a method of a component."""
    return {"actionType": "Instance", "classType": kind, "classMethod": method, "parameterType": "Void",
            "actionComponent": ref(target)}


def effect_button(actions):
    return {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {"events": {"actions": actions}}}


def button(name, place, colour, key, actions, text_size=36, text_colour=rgba(1, 1, 1)):
    text = label(key, text_size, text_colour)
    btn = effect_button(actions)
    node = obj(name, [place, image(colour, raycast=True), btn], [obj("Label", [full(), text])])
    return node, btn, text


def plain_button(name, place, colour, key, text_size=36):
    """A button the component subscribes to itself (close buttons, the backdrop)."""
    btn = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [place, image(colour, raycast=True), btn], [obj("Label", [full(), label(key, text_size)])])
    return node, btn


def fading_tip(name, place, key, children=()):
    """A tip that fades in and out, hidden at first."""
    anim = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.2}}
    node = obj(name, [place, image(GOLD), group(0.0, False, False), anim],
               [obj("Text", [rect((0.04, 0.3), (0.96, 1)), label(key, 32, rgba(0.1, 0.1, 0.12))])] + list(children),
               active=False)
    return node, anim


def bar(name, place, fill_colour=rgba(0.3, 0.6, 1, 0.95)):
    fill = image(fill_colour)
    component = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {
        "fillImage": ref(fill), "direction": "LeftToRight", "cycledValue": False}}
    node = obj(name, [place, image(rgba(0.05, 0.06, 0.1, 0.9)), component], [obj("Fill", [full(), fill])])
    return node, component, fill


def write_pictures():
    """The gem (a diamond) and the upgrade button's faces: filled when the upgrade is possible, a frame
    when it is not."""
    def diamond():
        half = PICTURE / 2 - 0.5
        return [[255 if abs(x - half) / half + abs(y - half) / half <= 1.0 else 0 for x in range(PICTURE)]
                for y in range(PICTURE)]

    def face(filled):
        return [[255 if filled or min(x, y, PICTURE - 1 - x, PICTURE - 1 - y) < 6 else 60 for x in range(PICTURE)]
                for y in range(PICTURE)]

    GARAGE.mkdir(parents=True, exist_ok=True)
    for name, rows in (("Gem", diamond()), ("UpgradeOn", face(True)), ("UpgradeOff", face(False))):
        write_white_png(GARAGE / f"{name}.png", rows)
        (GARAGE / f"{name}.sprite.json").write_text(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100},
                                                               indent=1))


# ---- the modify page ------------------------------------------------------------------------------------


def header(fields):
    name = label("", 56, GOLD, "MiddleLeft")
    tag = image(rgba(1, 1, 1))
    rarity = label("", 30, rgba(0.1, 0.1, 0.12))
    kind = label("", 30, rgba(0.85, 0.88, 0.95), "MiddleLeft")
    stars = [image(GOLD, DISC, enabled=False) for _ in range(5)]
    star_row = obj("Stars", [rect((0, 0), (0.6, 0.32))],
                   [obj(f"Star{i}", [rect((0.08 + 0.16 * i, 0.5), size=(48, 48)), image(rgba(1, 1, 1, 0.2), DISC)],
                        [obj("Fill", [full(), star])]) for i, star in enumerate(stars)])
    node = obj("Header", [rect((0.02, 0.7), (0.45, 0.87))], [
        obj("Name", [rect((0, 0.6), (1, 1)), name]),
        obj("Rarity", [rect((0, 0.34), (0.3, 0.58)), tag], [obj("Label", [full(), rarity])]),
        obj("Type", [rect((0.33, 0.34), (1, 0.58)), kind]), star_row])
    fields.update({"nameLabel": ref(name), "rarityTag": ref(tag), "rarityLabel": ref(rarity), "typeLabel": ref(kind),
                   "starIcons": [ref(star) for star in stars]})
    return node


def preview(fields):
    raw = {"type": "Engine.RawImage", "id": new_id(), "enabled": False,
           "fields": {"_color": rgba(1, 1, 1), "_raycastTarget": True}}
    component = {"type": "Game.CarPreview", "id": new_id(), "enabled": False, "fields": {"carImage": ref(raw)}}
    shine = item_cards.shine()
    shine["fields"].update({"_loop": False, "_width": 0.3})
    grey = {"type": "Engine.GrayscaleEffect", "id": new_id(), "enabled": False, "fields": {"_effectFactor": 1}}
    # Square, as the stage's picture is: the car keeps its proportions.
    node = obj("Preview", [rect((0.26, 0.4), size=(640, 640)), raw, component, shine, grey])
    fields.update({"carPreview": ref(component), "carShiny": ref(shine), "useGrayScale": ref(grey)})
    return node


def tabs(fields):
    elements, nodes = [], []
    for index, key in enumerate(TABS):
        text = label(key, 34)
        btn = {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {}}
        nodes.append(obj(f"Tab{index}", [rect((index / 3 + 0.005, 0), ((index + 1) / 3 - 0.005, 1)),
                                         image(rgba(0.16, 0.19, 0.27), raycast=True), btn],
                         [obj("Label", [full(), text])]))
        elements.append({"button": ref(btn), "label": ref(text), "highlightColor": rgba(0.95, 0.87, 0.14)})
    tab = {"type": "Game.TabHighlighter", "id": new_id(), "fields": {"elements": elements, "defaultIndex": 0}}
    fields["tab"] = ref(tab)
    return obj("Tabs", [rect((0.52, 0.8), (0.98, 0.87)), tab], nodes)


def perf_panel(fields):
    stats = []
    for index, (name, colour) in enumerate(STATS):
        value = label("0", 44)
        animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {}}
        arrow = image(rgba(1, 1, 1), {"resource": "UI/Cards/ArrowFull"}, enabled=False)
        stats.append(obj(name.capitalize(), [rect((0.125 + 0.25 * index, 0.5), size=(200, 90))], [
            obj("Mark", [rect((0, 0.5), size=(40, 40), pos=(30, 0), parent=(200, 90)), image(colour, DISC)]),
            obj("Value", [rect((0.5, 0.5), size=(110, 80)), value, animator]),
            obj("Arrow", [rect((1, 0.5), size=(36, 36), pos=(-22, 0), parent=(200, 90)), arrow])]))
        fields[name + "Label"] = ref(animator)
        fields[name + "Arrow"] = ref(arrow)
    node = obj("Perf", [rect((0, 0.8), (1, 1)), image(PANEL)], stats)
    fields["perfPanel"] = oref(node)
    return node


def part_slots(page, fields):
    slots = []
    for index, (name, handler, key) in enumerate(SLOTS):
        empty = obj("Slot", [full(), image(rgba(0.1, 0.12, 0.2, 0.9))], [
            obj("Plus", [rect((0.5, 0.6), size=(90, 90)), image(rgba(1, 1, 1, 0.5), RING)]),
            obj("Type", [rect((0, 0.05), (1, 0.3)), label(key, 26)])])
        card_node, card = item_cards.item_card(f"{name.capitalize()}Card", active=False)
        card_node["components"][0] = full()
        tip = obj("Tip", [rect((1, 1), size=(40, 40), pos=(-24, -24), parent=(200, 240)),
                          image(rgba(0.3, 1, 0.5), DISC)], active=False)
        slot = obj(name.capitalize(), [rect((0.02 + 0.245 * index, 0.38), (0.235 + 0.245 * index, 0.76)),
                                       image(rgba(1, 1, 1, 0.01), raycast=True),
                                       effect_button([call("Game.ModifyWindow", page, handler)])],
                   [empty, card_node, tip])
        slots.append(slot)
        fields.update({f"{name}PartSlot": oref(empty), f"{name}PartCard": ref(card), f"{name}PartTip": oref(tip)})
    return slots


def upgrade_area(page, fields):
    bar_node, progress, fill = bar("ProgressBar", rect((0.06, 0.27), (0.94, 0.33)))
    shine = item_cards.shine()
    fill_node = bar_node["children"][0]
    fill_node["components"].append(shine)
    count = label("", 30)
    icon = image(rgba(1, 1, 1), {"resource": "UI/Cards/Arrow"})
    arrow = item_cards.clip("CardArrow")
    bar_node["children"] += [obj("Count", [full(), count]),
                             obj("Icon", [rect((0, 0.5), size=(56, 56)), icon, arrow])]
    face = image(rgba(0.2, 0.6, 0.3), sprite("UpgradeOff"), raycast=True)
    price_icon = image(GOLD, DISC)
    price = label("", 40, align="MiddleLeft")
    upgrade = obj("Upgrade", [rect((0.2, 0.05), (0.8, 0.22)), face,
                              effect_button([call("Game.ModifyWindow", page, "OnUpgradeClick")])], [
        obj("Text", [rect((0, 0.5), (0.55, 1)), label("MODIFY_UPGRADE", 36)]),
        obj("Icon", [rect((0.3, 0.25), size=(44, 44)), price_icon]),
        obj("Price", [rect((0.38, 0), (1, 0.5)), price])])
    max_button = obj("Max", [rect((0.2, 0.05), (0.8, 0.22)), image(rgba(0.35, 0.35, 0.4))],
                     [obj("Label", [full(), label("MAX", 44)])], active=False)
    fields.update({
        "progressBar": ref(progress), "blueprints": ref(count), "progressIcon": ref(icon),
        "arrowSprite": {"resource": "UI/Cards/Arrow"}, "arrowSpriteFull": {"resource": "UI/Cards/ArrowFull"},
        "arrowAnimation": ref(arrow), "shinyEffect": ref(shine), "coinSprite": DISC, "gemSprite": sprite("Gem"),
        "upgradeButton": oref(upgrade), "upgradeButtonImage": ref(face), "upgradeButtonIcon": ref(price_icon),
        "upgradeButtonPrice": ref(price), "maxButton": oref(max_button),
        "availableBtnSprite": sprite("UpgradeOn"), "unavailableBtnSprite": sprite("UpgradeOff")})
    return [bar_node, upgrade, max_button]


def looks(page, fields):
    """The Paints and Rims categories: titled groups of look cards in one scroll view (laid under the
    upgrade panel, which covers it in Upgrade), the card template, and the two unlock buttons with their
    gem prices and the unlock-all discount badge. Every group and button starts hidden."""
    template, card = item_cards.item_card("VisualCardTemplate", active=False)
    fields["cardWidget"] = ref(card)
    sections = []
    for name, key, field in LOOKS:
        cards_rect = rect((0, 1), size=(0, 0), pivot=(0, 1))
        grid = {"type": "Engine.GridLayoutGroup", "id": new_id(), "fields": {
            "_childAlignment": "UpperLeft", "_cellSize": {"x": item_cards.CARD[0], "y": item_cards.CARD[1]},
            "_spacing": {"x": 24, "y": 24}, "_constraint": "FixedColumnCount", "_constraintCount": 3,
            "_padding": {"left": 20, "right": 20, "top": 0, "bottom": 20}}}
        category = {"type": "Game.CardCategory", "id": new_id(), "fields": {"content": ref(cards_rect)}}
        column = {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
            "_spacing": 8, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
            "_childControlWidth": True, "_childControlHeight": True}}
        title = obj("Title", [rect(), label(key, 44, rgba(1, 0.9, 0.4), "MiddleLeft"),
                              {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredHeight": 64}}])
        sections.append(obj(name, [rect(), column, category], [title, obj("Cards", [cards_rect, grid])],
                            active=False))
        fields[field] = ref(category)
    content_rect = rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))
    content = obj("Content", [content_rect,
                              {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
                                  "_spacing": 24, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
                                  "_childControlWidth": True, "_childControlHeight": True}},
                              {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                  "_verticalFit": "PreferredSize"}}], sections)
    scroll, helper = scroll_view(content, content_rect, (0.52, 0.16), (0.98, 0.78))
    fields["scrollHelper"] = ref(helper)

    def priced(name, place, colour, key, method):
        node, _, _ = button(name, place, colour, key, [call("Game.ModifyWindow", page, method)], 34)
        node["children"][0]["components"][0] = rect((0, 0), (0.55, 1))
        price = label("", 36, align="MiddleLeft")
        node["children"] += [obj("Gem", [rect((0.6, 0.5), size=(44, 44)), image(rgba(0.45, 0.85, 1), sprite("Gem"))]),
                             obj("Price", [rect((0.66, 0), (1, 1)), price])]
        node["active"] = False
        return node, price

    unlock, unlock_price = priced("UnlockSelected", rect((0.52, 0.04), (0.74, 0.13)), rgba(0.15, 0.6, 0.3),
                                  "UNLOCK_SELECTED", "OnUnlockSelectedVisualsClick")
    unlock_all, all_price = priced("UnlockAll", rect((0.76, 0.04), (0.98, 0.13)), rgba(0.55, 0.3, 0.7),
                                   "UNLOCK_ALL", "OnUnlockAllVisualsClick")
    badge = label("UNLOCK_ALL_DISCOUNT", 26, rgba(0.1, 0.1, 0.12))
    badge["fields"]["labelController"]["parameters"] = [""]
    unlock_all["children"].append(obj("Discount", [rect((1, 1), size=(110, 50), pos=(-40, 10), parent=(420, 85)),
                                                   image(GOLD)], [obj("Label", [full(), badge])]))
    fields.update({"unlockVisualBtn": oref(unlock), "unlockVisualPrice": ref(unlock_price),
                   "unlockAllVisualsBtn": oref(unlock_all), "unlockAllVisualsPrice": ref(all_price),
                   "discountBadge": ref(badge)})
    return [scroll, unlock, unlock_all, template]


def modify_page():
    start_ids(14001)
    page = {"type": "Game.ModifyWindow", "id": new_id(), "fields": {}}
    fields = page["fields"]
    panel = obj("UpgradePanel", [rect((0.52, 0.04), (0.98, 0.78)), image(rgba(0.08, 0.1, 0.15, 0.9))],
                [perf_panel(fields)] + part_slots(page, fields) + upgrade_area(page, fields))
    fields["upgradePanel"] = oref(panel)
    part_tip, part_anim = fading_tip("PartTutorialTip", rect((0.63, 0.82), (0.63, 0.82), size=(520, 90)),
                                     "PART_TUTORIAL_TIP")
    ok, _, _ = button("Ok", rect((0.5, 0.15), size=(160, 44), parent=(560, 140)), rgba(0.2, 0.55, 0.3), "OK",
                      [call("Game.ModifyWindow", page, "OnHpTutorialOkClick")], 28)
    hp_tip, hp_anim = fading_tip("HpTutorialTip", rect((0.75, 0.55), (0.75, 0.55), size=(560, 140)),
                                 "HP_TUTORIAL_TIP", [ok])
    fields.update({"partTutorialTip": ref(part_anim), "hpTutorialTip": ref(hp_anim)})
    use, _, _ = button("Use", rect((0.05, 0.04), (0.2, 0.13)), rgba(0.15, 0.6, 0.3), "OK",
                       [call("Game.ModifyWindow", page, "OnUseClick")], 44)
    back, _, _ = button("Back", rect((0.21, 0.04), (0.3, 0.13)), rgba(0.25, 0.3, 0.45), "BACK",
                        [call("Game.ModifyWindow", page, "OnBackClick")], 36)
    star = image(rgba(1, 1, 1, 0), DISC, enabled=False)
    fields["animatedStar"] = ref(star)
    children = [preview(fields), header(fields), tabs(fields)] + looks(page, fields) + [
        panel, use, back, part_tip, hp_tip, obj("AnimatedStar", [rect(size=(56, 56)), star])]
    return obj("Modify", [full(), group(), page], children)


# ---- the parts list ----------------------------------------------------------------------------------------

DETAIL = (260, 620)


def perf_rows(parent, numbers=False):
    """The four perf rows: a panel each with its value (a label, or a counting number) and combo label;
    returns the nodes and, per field, the components."""
    nodes, made = [], {}
    for index, (name, colour) in enumerate(STATS):
        value = label("", 28, align="MiddleLeft")
        row_fields = {"panel": None, "value": value}
        children = [obj("Mark", [rect((0, 0.5), size=(28, 28), pos=(20, 0), parent=(parent[0], 40)),
                                 image(colour, DISC)])]
        value_components = [value]
        if numbers:
            animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {"format": "+{0:N0}"}}
            value_components.append(animator)
            row_fields["value"] = animator
        children.append(obj("Value", [rect((0.15, 0), (0.5, 1))] + value_components))
        combo = label("", 24, GOLD)
        children.append(obj("Combo", [rect((0.78, 0), (1, 1)), combo], active=False))
        row_fields["combo"] = combo
        if numbers:
            arrow = obj("Arrow", [rect((0.53, 0.5), size=(26, 26)), image(rgba(0.3, 1, 0.5),
                                                                           {"resource": "UI/Cards/ArrowFull"})],
                        active=False)
            preview = label("", 28, rgba(0.3, 1, 0.5), "MiddleLeft")
            preview_animator = {"type": "Game.NumberAnimator", "id": new_id(), "fields": {"format": "+{0:N0}"}}
            children += [arrow, obj("New", [rect((0.57, 0), (0.8, 1)), preview, preview_animator], active=False)]
            row_fields.update({"arrow": arrow, "preview": preview_animator})
        node = obj(name.capitalize(), [rect((0.03, 1 - (index + 1) * 0.25), (0.97, 1 - index * 0.25))], children)
        row_fields["panel"] = node
        nodes.append(node)
        made[name] = row_fields
    return nodes, made


def detail_card():
    card = {"type": "Game.PartDetailCard", "id": new_id(), "fields": {}}
    fields = card["fields"]
    face_node = item_cards.part_face()
    face = face_node["components"][1]
    face_node["components"][0] = rect((0.5, 1), size=item_cards.CARD, pos=(0, -item_cards.CARD[1] / 2 - 10),
                                      parent=DETAIL)
    highlight = obj("Highlight", [rect(size=(DETAIL[0] + 24, DETAIL[1] + 24)), image(rgba(1, 0.85, 0.3, 0.9))],
                    active=False)
    back = obj("Back", [full(), image(rgba(0.14, 0.17, 0.26, 0.97), raycast=True),
                        effect_button([call("Game.PartDetailCard", card, "OnCardClick")])])
    stage = label("STAGE_NO", 28)
    stage["fields"]["labelController"]["parameters"] = [""]
    badge, rarity = image(rgba(1, 1, 1)), label("", 26, rgba(0.1, 0.1, 0.12))
    rows, made = perf_rows(DETAIL)
    perf = obj("Perf", [rect((0, 0.12), (1, 0.42))], rows)
    for name, row in made.items():
        fields.update({f"{name}Panel": oref(row["panel"]), f"{name}Label": ref(row["value"]),
                       f"{name}ComboLabel": ref(row["combo"])})
    buttons = {}
    for name, key, method, place, colour in (
            ("Install", "PART_INSTALL", "OnInstallClick", (0.04, 0.02, 0.48, 0.1), rgba(0.15, 0.6, 0.3)),
            ("Uninstall", "PART_UNINSTALL", "OnUninstallClick", (0.04, 0.02, 0.48, 0.1), rgba(0.55, 0.25, 0.25)),
            ("Upgrade", "MODIFY_UPGRADE", "OnUpgradeClick", (0.52, 0.02, 0.96, 0.1), rgba(0.25, 0.3, 0.5)),
            ("UpgradeCurrent", "MODIFY_UPGRADE", "OnUpgradeClick", (0.52, 0.02, 0.96, 0.1), rgba(0.3, 0.45, 0.7))):
        node, _, _ = button(name, rect((place[0], place[1]), (place[2], place[3])), colour, key,
                            [call("Game.PartDetailCard", card, method)], 24)
        buttons[name] = node
    installed = obj("InstalledTip", [rect((0.5, 1), size=(140, 40), pos=(0, 10), parent=DETAIL),
                                     image(rgba(0.3, 1, 0.45))],
                    [obj("Text", [full(), label("PART_INSTALLED", 22, rgba(0.1, 0.1, 0.12))])], active=False)
    tutorial = obj("InstallTutorialTip", [rect((0.26, 0), size=(70, 70), pos=(0, -40), parent=DETAIL),
                                          image(GOLD, RING)], active=False)
    fields.update({
        "partCard": ref(face), "stageLabel": ref(stage), "rarityLabel": ref(rarity), "rarityBadge": ref(badge),
        "upgradeButton": oref(buttons["Upgrade"]), "upgradeCurrentButton": oref(buttons["UpgradeCurrent"]),
        "installButton": oref(buttons["Install"]), "uninstallButton": oref(buttons["Uninstall"]),
        "installedTip": oref(installed), "highlighter": oref(highlight), "installTutorialTip": oref(tutorial)})
    node = obj("PartDetailCardTemplate", [rect(size=DETAIL), card], [
        highlight, back, face_node,
        obj("Stage", [rect((0.04, 0.43), (0.5, 0.49)), stage]),
        obj("Rarity", [rect((0.52, 0.43), (0.96, 0.49)), badge], [obj("Label", [full(), rarity])]),
        perf] + list(buttons.values()) + [installed, tutorial], active=False)
    return node, card


def popup_frame(kind, key, fields, title_key, panel_children, size=(1560, 840)):
    """A modal popup: the dimmed backdrop (a click beside the panel), the panel with its title and close
    button."""
    title = label(title_key, 52)
    close, close_button = plain_button("Close", rect((0.96, 0.93), size=(80, 80)), rgba(0.35, 0.2, 0.25), "")
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    panel = obj("Panel", [rect(size=size), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)],
                [obj("Title", [rect((0.5, 0.93), size=(1100, 80)), title]), close] + panel_children)
    fields.update({"key": key, "groupIdentifier": "Popups", "titleLabel": ref(title), "closeBtn": ref(close_button),
                   "backdropBtn": ref(backdrop)})
    return obj(key, [full(), {"type": kind, "id": new_id(), "fields": fields}, group()], [dim, panel])


def parts_popup():
    start_ids(14601)
    template, card = detail_card()
    content_rect = rect((0, 0), (0, 1), pivot=(0, 0.5))
    content = obj("Content", [content_rect,
                              {"type": "Engine.HorizontalLayoutGroup", "id": new_id(), "fields": {
                                  "_spacing": 28, "_childForceExpandWidth": False, "_childForceExpandHeight": False,
                                  "_childControlWidth": False, "_childControlHeight": False,
                                  "_childAlignment": "MiddleLeft",
                                  "_padding": {"left": 30, "right": 30, "top": 0, "bottom": 0}}},
                              {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                  "_horizontalFit": "PreferredSize"}}])
    scroll, helper = scroll_view(content, content_rect, (0.02, 0.03), (0.98, 0.86), horizontal=True)
    empty = obj("EmptyTip", [rect((0.5, 0.45), size=(1100, 160)), label("PARTS_EMPTY", 44)], active=False)
    fields = {"cardWidget": ref(card), "scrollHelper": ref(helper), "content": oref(content), "emptyTip": oref(empty)}
    return popup_frame("Game.PartsPopup", "PartsPopup", fields, "", [scroll, empty, template])


# ---- the part upgrade screen ------------------------------------------------------------------------------


def part_popup():
    start_ids(15201)
    fields = {}
    info_size = (620, 720)
    face_node = item_cards.part_face()
    face = face_node["components"][1]
    face_node["components"][0] = rect((0.5, 1), size=item_cards.CARD, pos=(0, -item_cards.CARD[1] / 2 - 10),
                                      parent=info_size)
    stage = label("STAGE_NO", 30)
    stage["fields"]["labelController"]["parameters"] = [""]
    new_stage = label("", 30, rgba(0.3, 1, 0.5))
    stage_arrow = obj("StageArrow", [rect((0.6, 0.5), size=(30, 30)),
                                     image(rgba(0.3, 1, 0.5), {"resource": "UI/Cards/ArrowFull"})], active=False)
    badge, rarity = image(rgba(1, 1, 1)), label("", 26, rgba(0.1, 0.1, 0.12))
    stage_row = obj("StageRow", [rect((0.05, 0.5), (0.95, 0.56))], [
        obj("Stage", [rect((0, 0), (0.55, 1)), stage]), stage_arrow,
        obj("NewStage", [rect((0.65, 0), (0.8, 1)), new_stage], active=False)])
    rarity_node = obj("Rarity", [rect((0.05, 0.43), (0.45, 0.49)), badge], [obj("Label", [full(), rarity])])
    # The combo: a detail button opening the explanation, with the check or wrong mark.
    wrong = obj("Wrong", [rect((0, 0.5), size=(36, 36), pos=(24, 0), parent=(260, 50)),
                          image(rgba(0.95, 0.35, 0.4), RING)], active=False)
    check = obj("Check", [rect((0, 0.5), size=(36, 36), pos=(24, 0), parent=(260, 50)),
                          image(rgba(0.3, 1, 0.45), DISC)], active=False)
    combo = label("PART_COMBO_DESC", 26, rgba(0.1, 0.1, 0.12))
    combo["fields"]["labelController"]["parameters"] = ["", ""]
    combo_tip = obj("ComboTip", [rect((0.5, 0.3), size=(560, 110)), image(GOLD)],
                    [obj("Text", [rect((0.04, 0), (0.96, 1)), combo])], active=False)
    detail, _, _ = button("Detail", rect((0.55, 0.43), (0.95, 0.49)), rgba(0.25, 0.3, 0.45), "PART_COMBO", [], 24)
    rows, made = perf_rows(info_size, numbers=True)
    perf = obj("Perf", [rect((0, 0.18), (1, 0.42))], rows)
    for name, row in made.items():
        capital = name[0].upper() + name[1:]
        fields.update({f"{name}Panel": oref(row["panel"]), f"{name}Label": ref(row["value"]),
                       f"new{capital}Label": ref(row["preview"]), f"{name}Arrow": oref(row["arrow"]),
                       f"{name}ComboLabel": ref(row["combo"])})
    bar_node, progress, _ = bar("ProgressBar", rect((0.05, 0.1), (0.95, 0.16)), rgba(0.4, 0.9, 0.5, 0.95))
    progress_label = label("", 26)
    progress_icon = obj("Icon", [rect((0, 0.5), size=(44, 44)), image(rgba(1, 1, 1), {"resource": "UI/Cards/Arrow"})])
    full_icon = obj("FullIcon", [rect((0, 0.5), size=(44, 44)), image(rgba(1, 1, 1),
                                                                      {"resource": "UI/Cards/ArrowFull"})],
                    active=False)
    bar_node["children"] += [obj("Count", [full(), progress_label]), progress_icon, full_icon]
    info = obj("Part", [rect((0.03, 0.04), (0.4, 0.88)), image(rgba(0.12, 0.14, 0.22, 0.95))],
               [face_node, stage_row, rarity_node, detail, wrong, check, perf, bar_node, combo_tip])
    # The parts to feed in.
    card_node, card = item_cards.item_card("CandidateCardTemplate", active=False)
    content_rect = rect((0, 1), (1, 1), pivot=(0.5, 1))
    content = obj("Content", [content_rect,
                              {"type": "Engine.GridLayoutGroup", "id": new_id(), "fields": {
                                  "_childAlignment": "UpperLeft", "_cellSize": {"x": item_cards.CARD[0],
                                                                                "y": item_cards.CARD[1]},
                                  "_spacing": {"x": 20, "y": 20}, "_constraint": "FixedColumnCount",
                                  "_constraintCount": 3,
                                  "_padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}}},
                              {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                  "_verticalFit": "PreferredSize"}}])
    scroll, _ = scroll_view(content, content_rect, (0.42, 0.18), (0.98, 0.88))
    empty = obj("EmptyTip", [rect((0.7, 0.55), size=(800, 120)), label("PARTS_EMPTY", 40)], active=False)
    price = label("", 36, align="MiddleLeft")
    fields.update({
        "cardWidget": ref(card), "content": oref(content), "emptyTip": oref(empty), "partCard": ref(face),
        "comboTip": oref(combo_tip), "comboWrongIcon": oref(wrong), "comboCheckIcon": oref(check),
        "comboLabel": ref(combo), "stageLabel": ref(stage), "newStageLabel": ref(new_stage),
        "stageArrow": oref(stage_arrow), "rarityBadge": ref(badge), "rarityLabel": ref(rarity),
        "progressBar": ref(progress), "progressLabel": ref(progress_label), "progressIcon": oref(progress_icon),
        "progressFullIcon": oref(full_icon), "priceLabel": ref(price)})
    root = popup_frame("Game.PartPopup", "PartPopup", fields, "", [info, scroll, empty, card_node])
    component = root["components"][1]
    detail["components"][2]["fields"]["events"]["actions"] = [call("Game.PartPopup", component, "OnDetailClick")]
    auto, _, _ = button("AutoSelect", rect((0.44, 0.04), (0.64, 0.14)), rgba(0.25, 0.3, 0.5), "PART_AUTO_SELECT",
                        [call("Game.PartPopup", component, "OnAutoSelectClick")], 30)
    upgrade, _, _ = button("Upgrade", rect((0.68, 0.04), (0.96, 0.14)), rgba(0.15, 0.6, 0.3), "MODIFY_UPGRADE",
                           [call("Game.PartPopup", component, "OnUpgradeClick")], 30)
    upgrade["children"][0]["components"][0] = rect((0, 0), (0.5, 1))
    upgrade["children"] += [obj("Coin", [rect((0.55, 0.5), size=(40, 40)), image(GOLD, DISC)]),
                            obj("Price", [rect((0.62, 0), (1, 1)), price])]
    panel = root["children"][1]
    panel["children"] += [auto, upgrade]
    return root


def write(name, node):
    (CONTENT / "UI" / f"{name}.prefab.json").write_text(json.dumps(node, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    write_pictures()
    write("Modify", modify_page())
    write("PartsPopup", parts_popup())
    write("PartPopup", part_popup())
