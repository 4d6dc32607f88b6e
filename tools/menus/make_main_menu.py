#!/usr/bin/env python3
"""Writes the main menu's window template (content/UI/MainMenu.prefab.json): the page slider with the
shop, garage, lobby, league and settings pages (the garage, the lobby, the league and the settings page are templates
of their own, UI/Modify, UI/Lobby, UI/League and UI/Settings), the tab bar under it, and the menu's badges. A page
whose screen is not built yet shows its title. The menu scene holds the template."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
from parts import full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PAGES = ["Shop", "Modify", "Lobby", "League", "Settings"]
TAB_KEYS = {"Shop": "TAB_SHOP", "Modify": "TAB_MODIFY", "Lobby": "TAB_LOBBY", "League": "TAB_LEAGUE",
            "Settings": "TAB_SETTINGS"}
# The pages that are templates of their own (UI/<name>).
OWN_TEMPLATES = ("Modify", "Lobby", "League", "Settings")
TAB_BAR = 0.12  # the share of the screen's height under the pages
# The badges in the order of their positions, each on the tab of its page (the dot's place on the tab).
BADGES = [("ShopBoxTip", "Shop", 0), ("NewCarTip", "Modify", 0), ("ChooseCarTip", "Modify", 1),
          ("PartTutorialArrow", "Modify", 2), ("PartAvailableTip", "Modify", 3),
          ("LeagueUnlockedTip", "League", 0), ("LeagueEndsTip", "League", 1)]


def title_page(name):
    title = obj("Title", [rect((0.5, 0.5), size=(900, 120)), label(TAB_KEYS[name], 72)])
    return obj(name, [full(), {"type": "Game.ContentSliderItem", "id": new_id(), "fields": {}}, group()], [title])


def tab_button(index, name):
    width = 1.0 / len(PAGES)
    face = image(rgba(0.16, 0.19, 0.27), raycast=True)
    icon = image(rgba(1, 1, 1, 0.0))
    text = label(TAB_KEYS[name], 40)
    button = {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {}}
    dots = []
    for badge, page, slot in BADGES:
        if page != name:
            continue
        dots.append(obj(badge, [rect((1, 1), size=(34, 34), pos=(-30 - 40 * slot, -26)),
                                image(rgba(0.95, 0.2, 0.2), {"resource": "UI/GameControls/Disc"})], active=False))
    node = obj(f"{name}Tab", [rect((index * width + 0.004, 0.08), ((index + 1) * width - 0.004, 0.92)), face, button],
               [obj("Icon", [full(), icon]), obj("Label", [full(), text])] + dots)
    element = {"button": ref(button), "label": ref(text), "highlightColor": rgba(0.95, 0.87, 0.14)}
    return node, element, {d["name"]: d for d in dots}


def write_main_menu():
    start_ids(20001)
    pages = []
    for name in PAGES:
        pages.append({"name": name, "prefab": f"UI/{name}"} if name in OWN_TEMPLATES else title_page(name))
    content_rect = full()
    content = obj("Content", [content_rect], pages)
    slider = {"type": "Game.ContentSlider", "id": new_id(), "fields": {
        "content": ref(content_rect), "defaultIndex": PAGES.index("Lobby"), "gapScale": 0.0}}
    slider_node = obj("Slider", [rect((0, TAB_BAR), (1, 1)), image(rgba(1, 1, 1, 0.0), raycast=True), slider],
                      [content])
    tabs, elements, dots = [], [], {}
    for index, name in enumerate(PAGES):
        node, element, badge_dots = tab_button(index, name)
        tabs.append(node)
        elements.append(element)
        dots.update(badge_dots)
    tab = {"type": "Game.TabHighlighter", "id": new_id(), "fields": {
        "elements": elements, "defaultIndex": PAGES.index("Lobby")}}
    bar = obj("Tabs", [rect((0, 0), (1, TAB_BAR)), image(rgba(0.07, 0.09, 0.14, 0.96), raycast=True), tab], tabs)
    badges = {"type": "Game.BadgeManager", "id": new_id(), "fields": {
        "badges": [{"badge": oref(dots[name]), "mainTabIndex": -1} for name, _, _ in BADGES]}}
    menu = {"type": "Game.MainMenu", "id": new_id(), "fields": {
        "key": "MainMenu", "showTransitionTime": 0.2, "slider": ref(slider), "tab": ref(tab)}}
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    window = obj("MainMenu", [full(), menu, group(), fade],
                 [slider_node, bar, obj("BadgeManager", [rect(), badges])])
    (CONTENT / "UI" / "MainMenu.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


def write_menu_background():
    """The window the menu is shown with and the loading hides: it holds nothing yet, so the garage
    stage behind the menu stays in view."""
    start_ids(20901)
    window = obj("MenuBg", [full(), {"type": "Vantrel.UI.HudWindow", "id": new_id(), "fields": {
        "key": "MenuBg"}}, group(1.0, False, False)])
    (CONTENT / "UI" / "MenuBg.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


write_main_menu()
write_menu_background()
