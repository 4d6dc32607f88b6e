#!/usr/bin/env python3
"""Writes the realtime room list and the room popup, content/UI/RealtimeRooms.prefab.json (key
"RealtimeRooms") and content/UI/RealtimeRoomPopup.prefab.json (a popup of the group "Popups", key
"RealtimeRoomPopup").

The list screen: its header with the title and the refresh button under the menu's top bar, the rows of
the open rooms in a scroll view (the row template "RoomCard" waits inactive beside them: the map picture,
the room's name as typed, the player count), the no-room tip, and the join, create and quick-start
buttons. The popup: its title, the join panel with the room id field, the edit panel with the room name
field and the map list, and the OK and cancel buttons. Run it from anywhere after changing the layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, full, group, image, label, new_id, obj, oref, rect, ref, rgba, scroll_view, start_ids

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
TOP_BAR = 110 / 1080  # the menu's top bar covers this share of the screen's height
HEADER_TOP = round(1 - TOP_BAR, 4)
HEADER_BOTTOM = 0.8  # the list's header sits under the top bar, down to here
ROW_HEIGHT = 130
DARK = rgba(0.06, 0.08, 0.13, 1)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)
FADE = {"controlMode": "Transition", "effectTag": "fade", "data": {
    "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
    "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}


def literal(size, colour=rgba(1, 1, 1), align="MiddleCenter"):
    """A label for text from other players: shown as typed, its tags never read as markup."""
    text = label("", size, colour, align)
    text["fields"]["_richText"] = False
    return text


def button(name, place, colour, key, size=40):
    component = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [place, image(colour, raycast=True), component], [obj("Label", [full(), label(key, size)])])
    return node, component


def call(component, method):
    return {"actionType": "Instance", "classType": "Game.RealtimeRoomPopup", "classMethod": method,
            "parameterType": "Void", "actionComponent": ref(component)}


def room_card():
    map_image = image(rgba(1, 1, 1))
    name = literal(44, rgba(1, 1, 1), "MiddleLeft")
    count = literal(44, GOLD, "MiddleRight")
    click = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    card = {"type": "Game.RoomCard", "id": new_id(), "fields": {
        "mapImage": ref(map_image), "roomName": ref(name), "playerCount": ref(count), "button": ref(click)}}
    height = {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredHeight": ROW_HEIGHT}}
    node = obj("RoomCard", [rect(), image(rgba(0.13, 0.16, 0.24, 0.97), raycast=True), click, card, height], [
        obj("Map", [rect((0.01, 0.08), (0.13, 0.92)), map_image]),
        obj("Name", [rect((0.16, 0), (0.8, 1)), name]),
        obj("Players", [rect((0.82, 0.5), size=(48, 48), pos=(0, 0)), image(PALE, DISC)]),
        obj("Count", [rect((0.84, 0), (0.97, 1)), count])], active=False)
    return node, card


def rooms_window():
    start_ids(63001)
    card_node, card = room_card()
    content_rect = rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))
    content = obj("Rows", [content_rect,
                           {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
                               "_spacing": 16, "_childForceExpandWidth": True, "_childForceExpandHeight": False,
                               "_childControlWidth": True, "_childControlHeight": True,
                               "_padding": {"left": 0, "right": 0, "top": 8, "bottom": 8}}},
                           {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {
                               "_verticalFit": "PreferredSize"}}])
    scroll, _ = scroll_view(content, content_rect, (0.06, 0.19), (0.94, HEADER_BOTTOM - 0.02))
    refresh, refresh_button = button("Refresh", rect((0.88, 0.5), size=(300, 80)), rgba(0.2, 0.3, 0.5),
                                     "ROOM_REFRESH")
    header = obj("Header", [rect((0, HEADER_BOTTOM), (1, HEADER_TOP)), image(rgba(0.1, 0.12, 0.2, 1))], [
        obj("Title", [rect((0.06, 0), (0.6, 1)), label("REALTIME_ROOMS_TITLE", 56, rgba(1, 1, 1), "MiddleLeft")]),
        refresh])
    tip = obj("NoRoomTip", [rect((0.5, 0.5), size=(1200, 120)), label("REALTIME_NO_ROOM", 44, PALE)], active=False)
    join, join_button = button("Join", rect((0.25, 0.085), size=(440, 110)), rgba(0.25, 0.35, 0.7), "ROOM_JOIN", 44)
    create, create_button = button("Create", rect((0.5, 0.085), size=(440, 110)), rgba(0.9, 0.55, 0.2),
                                   "ROOM_CREATE", 44)
    start, start_button = button("QuickStart", rect((0.75, 0.085), size=(440, 110)), rgba(0.15, 0.6, 0.3),
                                 "ROOM_QUICK_START", 44)
    page = {"type": "Game.RealtimeRoomsWindow", "id": new_id(), "fields": {
        "key": "RealtimeRooms", "showTransitionTime": 0.2, "hideTransitionTime": 0.2, "refreshInterval": 10,
        "cardWidget": ref(card), "roomList": ref(content_rect), "noRoomTip": oref(tip),
        "refreshButton": ref(refresh_button), "joinButton": ref(join_button), "createButton": ref(create_button),
        "startButton": ref(start_button)}}
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": FADE}
    return obj("RealtimeRooms", [full(), image(DARK, raycast=True), page, group(), fade],
               [header, scroll, tip, join, create, start, card_node])


def input_field(name, place, owner, method, limit):
    text = literal(48, align="MiddleLeft")
    placeholder = image(rgba(1, 1, 1, 0.0))
    field = {"type": "Vantrel.UI.InputField", "id": new_id(), "fields": {
        "m_TextComponent": ref(text), "m_CharacterLimit": limit,
        "m_OnValueChange": {"actions": [call(owner, method)]}}}
    node = obj(name, [place, image(rgba(0.03, 0.04, 0.07), raycast=True), field],
               [obj("Text", [rect((0.03, 0), (0.97, 1)), text]), obj("Placeholder", [full(), placeholder])])
    return node, field


def dropdown(place):
    caption = label("", 44, align="MiddleLeft")
    item_text = label("", 40, rgba(0.05, 0.06, 0.1), "MiddleLeft")
    item_style = obj("ItemStyle", [rect((0, 0), (1, 1)), item_text], active=False)
    list_rect = rect((0, 0), (1, 0), size=(0, 0), pivot=(0.5, 1))
    template = obj("List", [list_rect, image(rgba(0.9, 0.92, 0.96))], active=False)
    component = {"type": "Engine.Dropdown", "id": new_id(), "fields": {
        "_template": ref(list_rect), "_captionText": ref(caption), "_itemText": ref(item_text), "_itemHeight": 64}}
    node = obj("Map", [place, image(rgba(0.03, 0.04, 0.07), raycast=True), component], [
        obj("Caption", [rect((0.04, 0), (0.86, 1)), caption]),
        obj("Arrow", [rect((0.93, 0.5), size=(36, 36)), image(PALE, DISC)]), item_style, template])
    return node, component


def room_popup():
    start_ids(64001)
    popup = {"type": "Game.RealtimeRoomPopup", "id": new_id(), "fields": {
        "key": "RealtimeRoomPopup", "groupIdentifier": "Popups"}}
    title = label("JOIN_ROOM_TITLE", 52, GOLD)
    room_node, room_field = input_field("RoomInput", rect((0.08, 0.2), (0.92, 0.8)), popup, "OnRoomChange", 16)
    join_panel = obj("JoinPanel", [rect((0, 0.38), (1, 0.72))], [
        obj("Hint", [rect((0.08, 0.8), (0.92, 1.15)), label("ROOM_ID_HINT", 34, PALE, "MiddleLeft")]), room_node])
    name_node, name_field = input_field("NameInput", rect((0.08, 0.56), (0.92, 0.86)), popup, "OnNameChange", 24)
    map_node, map_dropdown = dropdown(rect((0.08, 0.12), (0.92, 0.42)))
    edit_panel = obj("EditPanel", [rect((0, 0.3), (1, 0.78))], [name_node, map_node], active=False)
    ok_node, ok = button("Ok", rect((0.55, 0.06), (0.9, 0.24)), rgba(0.1, 0.6, 0.3), "OK", 44)
    cancel_node, cancel = button("Cancel", rect((0.1, 0.06), (0.45, 0.24)), rgba(0.3, 0.3, 0.35), "CANCEL", 44)
    backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    popup["fields"].update({"titleLabel": ref(title), "joinPanel": oref(join_panel), "editPanel": oref(edit_panel),
                            "roomInput": ref(room_field), "nameInput": ref(name_field),
                            "mapDropdown": ref(map_dropdown), "okBtn": ref(ok), "cancelBtn": ref(cancel),
                            "backdropBtn": ref(backdrop)})
    panel = obj("Panel", [rect((0.5, 0.5), size=(1000, 600)), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)], [
        obj("Title", [rect((0.05, 0.8), (0.95, 0.95)), title]), join_panel, edit_panel, ok_node, cancel_node])
    dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
    return obj("RealtimeRoomPopup", [full(), popup, group()], [dim, panel])


def write(name, node):
    (CONTENT / "UI" / (name + ".prefab.json")).write_text(json.dumps(node, indent=1, ensure_ascii=False) + "\n")


write("RealtimeRooms", rooms_window())
write("RealtimeRoomPopup", room_popup())
