#!/usr/bin/env python3
"""Writes the settings page of the main menu and what it opens: content/UI/Settings.prefab.json (the
page: the player's name with the name change beside it, the music, sound and vibration switches and
the graphics quality as two-tab bars, the language, the gift code, the privacy settings and the
version, in a list that scrolls under the top bar), Languages.prefab.json (the language list, with the
template of a LanguageButton), CdKeyPopup.prefab.json and ChangeNamePopup.prefab.json. The buttons
reach the page's handlers through their designer events; the popups wire theirs in code. Run it from
anywhere after changing a layout; the files it writes are what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
from parts import full, group, image, label, new_id, obj, oref, rect, ref, rgba, scroll_view, start_ids  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PANEL = rgba(0.13, 0.16, 0.24, 0.95)
TAB = rgba(0.2, 0.24, 0.34)
GOLD = rgba(1, 0.8, 0.25)
ROW = (1500, 96)  # one row of the page's list
TOP_BAR = 110 / 950  # the share of the page the top bar covers


def call(component, cls, method):
    return {"actionType": "Instance", "classType": cls, "classMethod": method, "parameterType": "Void",
            "actionComponent": ref(component)}


def show_screen(name):
    return {"actionType": "Static", "classType": "Game.UIManager", "classMethod": "ShowInterface",
            "parameterType": "String", "parameters": {"stringParameter": name}}


def effect_button(actions):
    return {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {"events": {"actions": actions}}}


def layout_element(height):
    return {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredHeight": height}}


def fade():
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def row(name, title_key, children):
    title = obj("Title", [rect((0, 0), (0.4, 1)), label(title_key, 48, align="MiddleLeft")])
    return obj(name, [rect(), image(PANEL), layout_element(ROW[1])], [title] + children)


def button_in_row(name, place, key, actions, color=TAB):
    text = label(key, 40)
    return obj(name, [place, image(color, raycast=True), effect_button(actions)], [obj("Label", [full(), text])])


def option(page, name, title_key, keys, methods):
    """A row with a tab bar of two tabs (index 0 and 1), each calling its handler of the page."""
    tabs, elements = [], []
    for index, (key, method) in enumerate(zip(keys, methods)):
        text = label(key, 40)
        button = effect_button([call(page, "Game.SettingsWindow", method)])
        tabs.append(obj(f"{name}{index}", [rect((0.45 + 0.27 * index, 0.12), (0.71 + 0.27 * index, 0.88)),
                                           image(TAB, raycast=True), button], [obj("Label", [full(), text])]))
        elements.append({"button": ref(button), "label": ref(text), "highlightColor": rgba(0.95, 0.87, 0.14)})
    bar = {"type": "Game.TabHighlighter", "id": new_id(), "fields": {"elements": elements, "defaultIndex": -1}}
    node = row(name, title_key, [obj("Tabs", [full(), bar], tabs)])
    return node, bar


def write_settings_page():
    start_ids(40001)
    page = {"type": "Game.SettingsWindow", "id": new_id(), "fields": {}}
    rows = []

    name = label("", 48, GOLD, "MiddleLeft")
    name["fields"]["_richText"] = False
    name_button = obj("Name", [rect((0.4, 0.1), (0.7, 0.9)), image(rgba(1, 1, 1, 0.01), raycast=True),
                               effect_button([call(page, "Game.SettingsWindow", "OnNameClick")])],
                      [obj("Text", [full(), name])])
    change = button_in_row("ChangeName", rect((0.73, 0.12), (0.98, 0.88)), "SETTINGS_CHANGE_NAME",
                           [call(page, "Game.SettingsWindow", "OnChangeNameClick")])
    rows.append(row("Player", "SETTINGS_NAME", [name_button, change]))

    options = {}
    for field, node_name, key, keys, methods in [
            ("musicOption", "Music", "MUSIC", ("OFF", "ON"), ("OnMusicOffClick", "OnMusicOnClick")),
            ("soundOption", "Sound", "SOUND", ("OFF", "ON"), ("OnSfxOffClick", "OnSfxOnClick")),
            ("vibrationOption", "Vibration", "SETTINGS_VIBRATION", ("OFF", "ON"),
             ("OnVibrationOffClick", "OnVibrationOnClick")),
            ("qualityOption", "Quality", "SETTINGS_QUALITY", ("SETTINGS_QUALITY_LOW", "SETTINGS_QUALITY_HIGH"),
             ("OnLowQualityClick", "OnHighQualityClick"))]:
        node, bar = option(page, node_name, key, keys, methods)
        rows.append(node)
        options[field] = ref(bar)

    language = label("", 44, GOLD)
    language["fields"]["_richText"] = False
    language_button = obj("LanguageButton", [rect((0.45, 0.12), (0.98, 0.88)), image(TAB, raycast=True),
                                             effect_button([show_screen("Languages")])],
                          [obj("Label", [full(), language])])
    rows.append(row("Language", "SETTINGS_LANGUAGE", [language_button]))
    rows.append(row("CdKey", "SETTINGS_CD_KEY", [button_in_row(
        "CdKeyButton", rect((0.45, 0.12), (0.98, 0.88)), "SETTINGS_CD_KEY_ENTER",
        [call(page, "Game.SettingsWindow", "OnCdKeyClick")])]))
    rows.append(row("Privacy", "SETTINGS_PRIVACY", [button_in_row(
        "ConsentButton", rect((0.45, 0.12), (0.98, 0.88)), "SETTINGS_PRIVACY_OPEN",
        [call(page, "Game.SettingsWindow", "OnConsentClick")])]))
    version = label("", 36, rgba(0.7, 0.74, 0.82))
    version["fields"]["_richText"] = False
    rows.append(obj("Version", [rect(), version, layout_element(70)]))

    content_rect = rect((0, 1), (1, 1), pivot=(0.5, 1))
    content = obj("Content", [content_rect,
                              {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
                                  "_spacing": 12, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
                                  "_childControlWidth": True, "_childControlHeight": True,
                                  "_padding": {"left": 0, "right": 0, "top": 20, "bottom": 20}}},
                              {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                                  "_verticalFit": "PreferredSize"}}], rows)
    scroll, helper = scroll_view(content, content_rect, (0.1, 0.02), (0.9, round(1 - TOP_BAR - 0.02, 4)))
    page["fields"].update({"scrollHelper": ref(helper), "nameLabel": ref(name), "languageLabel": ref(language),
                           "versionLabel": ref(version), **options})
    root = obj("Settings", [full(), group(), page], [scroll])
    (CONTENT / "UI" / "Settings.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


def write_languages_window():
    start_ids(41001)
    text = label("", 48)
    text["fields"]["_richText"] = False
    bg = obj("Bg", [full(), image(TAB)])
    active_bg = obj("ActiveBg", [full(), image(rgba(0.95, 0.75, 0.2))], active=False)
    button = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    widget = {"type": "Game.LanguageButton", "id": new_id(), "fields": {}}
    template = obj("LanguageButton", [rect(), image(rgba(1, 1, 1, 0.01), raycast=True), button, widget,
                                      layout_element(110)], [bg, active_bg, obj("Label", [full(), text])],
                   active=False)
    widget["fields"].update({"bg": oref(bg), "activeBg": oref(active_bg), "label": ref(text), "button": ref(button)})
    content_rect = rect((0.3, 0.1), (0.7, round(1 - 110 / 1080 - 0.12, 4)))
    content = obj("Content", [content_rect, {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
        "_spacing": 20, "_childAlignment": "UpperCenter", "_childForceExpandWidth": True,
        "_childForceExpandHeight": False, "_childControlWidth": True, "_childControlHeight": True}}], [template])
    title = obj("Title", [rect((0.2, round(1 - 110 / 1080 - 0.1, 4)), (0.8, round(1 - 110 / 1080 - 0.01, 4))),
                          label("SETTINGS_LANGUAGE", 60, GOLD)])
    window_component = {"type": "Game.LanguagesWindow", "id": new_id(), "fields": {
        "key": "Languages", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "buttonWidget": ref(widget),
        "content": ref(content_rect)}}
    window = obj("Languages", [full(), image(rgba(0.06, 0.08, 0.13, 1), raycast=True), window_component, group(),
                               fade()], [title, content])
    (CONTENT / "UI" / "Languages.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


def input_field(owner=None, method=None, limit=0):
    text = label("", 48, align="MiddleLeft")
    text["fields"]["_richText"] = False
    placeholder = image(rgba(1, 1, 1, 0.0))
    fields = {"m_TextComponent": ref(text), "m_CharacterLimit": limit}
    if owner is not None:
        fields["m_OnValueChange"] = {"actions": [call(owner, "Game.ChangeNamePopup", method)]}
    field = {"type": "Vantrel.UI.InputField", "id": new_id(), "fields": fields}
    node = obj("Input", [rect((0.08, 0.45), (0.92, 0.65)), image(rgba(0.03, 0.04, 0.07), raycast=True), field],
               [obj("Text", [rect((0.03, 0), (0.97, 1)), text]), obj("Placeholder", [full(), placeholder])])
    return node, field


def popup_button(name, place, key, color, active=True):
    button = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [place, image(color, raycast=True), button], [obj("Label", [full(), label(key, 44)])],
               active=active)
    return node, button


def popup_root(name, component, panel_children, backdrop):
    panel = obj("Panel", [rect((0.5, 0.5), size=(1000, 560)), image(rgba(0.08, 0.1, 0.15, 0.98))], panel_children)
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    return obj(name, [full(), component, group()], [dim, panel])


def write_cd_key_popup():
    start_ids(42001)
    popup = {"type": "Game.CdKeyPopup", "id": new_id(), "fields": {"key": "CdKeyPopup", "groupIdentifier": "Popups"}}
    title = obj("Title", [rect((0.05, 0.8), (0.95, 0.95)), label("CD_KEY_TITLE", 52)])
    field_node, field = input_field(limit=32)
    ok_node, ok = popup_button("Ok", rect((0.55, 0.08), (0.9, 0.28)), "CD_KEY_REDEEM", rgba(0.1, 0.6, 0.3))
    cancel_node, cancel = popup_button("Cancel", rect((0.1, 0.08), (0.45, 0.28)), "CANCEL", rgba(0.3, 0.3, 0.35))
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    popup["fields"].update({"inputField": ref(field), "okBtn": ref(ok), "cancelBtn": ref(cancel),
                            "backdropBtn": ref(backdrop)})
    root = popup_root("CdKeyPopup", popup, [title, field_node, ok_node, cancel_node], backdrop)
    (CONTENT / "UI" / "CdKeyPopup.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


def write_change_name_popup():
    start_ids(43001)
    popup = {"type": "Game.ChangeNamePopup", "id": new_id(), "fields": {
        "key": "ChangeNamePopup", "groupIdentifier": "Popups", "price": 100}}
    title = obj("Title", [rect((0.05, 0.8), (0.95, 0.95)), label("CHANGE_NAME_TITLE", 52)])
    field_node, field = input_field(popup, "OnValueChange", 24)
    random_node, random_button = popup_button("Random", rect((0.72, 0.68), (0.92, 0.8)), "CHANGE_NAME_RANDOM",
                                              rgba(0.3, 0.3, 0.45))
    place = rect((0.55, 0.08), (0.9, 0.28))
    ok_node, _ = popup_button("OkButton", place, "OK", rgba(0.1, 0.6, 0.3), active=False)
    free_node, _ = popup_button("FreeButton", rect((0.55, 0.08), (0.9, 0.28)), "FREE", rgba(0.1, 0.6, 0.3),
                                active=False)
    price = label("", 44)
    change_button = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    change_node = obj("ChangeButton", [rect((0.55, 0.08), (0.9, 0.28)), image(rgba(0.1, 0.45, 0.7), raycast=True),
                                       change_button],
                      [obj("Gem", [rect((0.18, 0.5), size=(56, 56)), image(rgba(0.3, 0.8, 1.0))]),
                       obj("Price", [rect((0.3, 0), (1, 1)), price])], active=False)
    loading_node = obj("LoadingButton", [rect((0.55, 0.08), (0.9, 0.28)), image(rgba(0.25, 0.25, 0.3))],
                       [obj("Label", [full(), label("LOADING", 40)])], active=False)
    cancel_node, cancel = popup_button("Cancel", rect((0.1, 0.08), (0.45, 0.28)), "CANCEL", rgba(0.3, 0.3, 0.35))
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    popup["fields"].update({"inputField": ref(field), "okButton": oref(ok_node), "freeButton": oref(free_node),
                            "changeButton": oref(change_node), "loadingButton": oref(loading_node),
                            "priceLabel": ref(price), "randomBtn": ref(random_button), "cancelBtn": ref(cancel),
                            "backdropBtn": ref(backdrop)})
    root = popup_root("ChangeNamePopup", popup, [title, field_node, random_node, ok_node, free_node, change_node,
                                                 loading_node, cancel_node], backdrop)
    (CONTENT / "UI" / "ChangeNamePopup.prefab.json").write_text(json.dumps(root, indent=1, ensure_ascii=False) + "\n")


write_settings_page()
write_languages_window()
write_cd_key_popup()
write_change_name_popup()
