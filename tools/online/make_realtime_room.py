#!/usr/bin/env python3
"""Writes the realtime room screen's window template, content/UI/RealtimeRoom.prefab.json: under the menu's
top bar a header with the room's name and its id (a button that copies the id) and the host's edit button;
the room's map, its name and picture, on the left; the players' cards in a row (from an inactive card
template beside them); what the room waits for; and the race button, with its greyed twin in the same place
for whoever cannot start the race. Names come from the players, so their labels show text as typed (rich
text off). Run it from anywhere after changing the layout; the JSON it writes is what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, image, label, new_id, obj, oref, rect, ref, rgba, start_ids, group

start_ids(63001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
TOP_BAR = 110 / 1080  # the menu's top bar covers this share of the screen's height
TOP = round(1 - TOP_BAR, 4)
CARD = (300, 380)  # a player's card, as the row lays it out
ROW = ((0.3, 0.3), (0.97, round(0.3 + CARD[1] / 1080, 4)))  # the players' row, one card high
DARK = rgba(0.06, 0.08, 0.13, 1)
PANEL = rgba(0.13, 0.16, 0.24, 0.97)
GOLD = rgba(1, 0.8, 0.2)
PALE = rgba(0.85, 0.88, 0.95)
GREEN = rgba(0.2, 0.65, 0.3)
GREY = rgba(0.35, 0.37, 0.42)


def literal(size, color=rgba(1, 1, 1), align="MiddleCenter"):
    """A label for text from the players: shown as typed, tags included."""
    component = label("", size, color, align)
    component["fields"]["_richText"] = False
    return component


def button(name, anchor, size, colour, key, text_size=52, active=True):
    click = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    node = obj(name, [rect(anchor, size=size), image(colour, raycast=True), click],
               [obj("Label", [full(), label(key, text_size)])], active=active)
    return node, click


def player_card():
    """The template of a player's card: the car group (picture and stars) that pops in with its clip, the
    player's name, the car's potential and name; background, frame and highlight take the car's rarity
    colour."""
    background = image(rgba(0.12, 0.16, 0.25, 0.95))
    frame = image(rgba(1, 1, 1, 0.35), RING)
    highlight = image(rgba(1, 1, 1, 0.8))
    picture = image(rgba(1, 1, 1, 1))
    stars = [image(rgba(1, 0.85, 0.25, 1), DISC) for _ in range(3)]
    show = {"type": "Engine.Animation", "id": new_id(), "fields": {
        "_clip": {"resource": "Animations/PlayerCardShow"}, "_playAutomatically": False, "_updateMode": "UnscaledTime"}}
    name = literal(34)
    potential = label("", 34, rgba(1, 0.85, 0.2, 1))
    car_name = label("", 28, rgba(0.8, 0.85, 0.9, 1))
    car = obj("Car", [rect((0.1, 0.35), (0.9, 0.7)), image(rgba(0.3, 0.34, 0.42, 1)), show],
              [obj("Picture", [rect((0.1, 0.05), (0.9, 0.95)), picture])] +
              [obj(f"Star{i}", [rect((0.3 + 0.2 * i, 0.05), size=(30, 30)), star]) for i, star in enumerate(stars)])
    card = {"type": "Game.MatchPlayerCard", "id": new_id(), "fields": {
        "playerCar": oref(car), "playerLabel": ref(name), "potentialLabel": ref(potential), "carLabel": ref(car_name),
        "carImage": ref(picture), "starImages": [ref(star) for star in stars], "frameImage": ref(frame),
        "bgImage": ref(background), "highlightImage": ref(highlight), "showAnimation": ref(show)}}
    layout = {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredWidth": CARD[0], "_preferredHeight": CARD[1]}}
    # The template has the size the row gives its copies: its labels are placed for that size.
    node = obj("PlayerCard", [rect((0, 0), (0, 1), size=(CARD[0], 0), pivot=(0, 0.5)), background, card, layout], [
        obj("Frame", [full(), frame]),
        obj("Highlight", [rect((0, 0.97), (1, 1)), highlight]),
        car,
        obj("PlayerName", [rect((0.05, 0.75), (0.95, 0.95)), name]),
        obj("Potential", [rect((0.05, 0.05), (0.4, 0.3)), potential]),
        obj("CarName", [rect((0.4, 0.05), (0.95, 0.3)), car_name])], active=False)
    return node, card


def room_window():
    header_click = {"type": "Engine.Button", "id": new_id(), "fields": {}}
    room_name = literal(56, GOLD)
    room_id = label("", 36, PALE)
    header = obj("Header", [rect((0.5, round(TOP - 0.09, 4)), size=(1000, 150)), image(PANEL, raycast=True), header_click], [
        obj("RoomName", [rect((0.03, 0.45), (0.97, 0.95)), room_name]),
        obj("RoomId", [rect((0.03, 0.05), (0.97, 0.45)), room_id])])
    edit, _ = button("EditBtn", (0.86, round(TOP - 0.09, 4)), (260, 100), rgba(0.25, 0.45, 0.8), "ROOM_EDIT", 44)

    map_picture = image(rgba(1, 1, 1, 1))
    map_name = label("", 44, PALE)
    map_panel = obj("Map", [rect((0.03, ROW[0][1]), (0.27, ROW[1][1])), image(PANEL)], [
        obj("Picture", [rect((0.05, 0.25), (0.95, 0.95)), map_picture]),
        obj("MapName", [rect((0.05, 0.03), (0.95, 0.22)), map_name])])

    players_rect = rect(*ROW)
    players = obj("Players", [players_rect, {"type": "Engine.HorizontalLayoutGroup", "id": new_id(), "fields": {
        "_spacing": 24, "_childForceExpandWidth": False, "_childForceExpandHeight": True,
        "_childControlWidth": True, "_childControlHeight": True}}])
    card, card_component = player_card()
    template = obj("CardTemplate", [rect(*ROW)], [card])

    status = label("", 44, PALE)
    status_node = obj("StatusTip", [rect((0.5, 0.22), size=(1400, 70)), status])
    race, _ = button("RaceBtn", (0.5, 0.1), (460, 110), GREEN, "ROOM_RACE", active=False)
    greyed, _ = button("GrayscaleBtn", (0.5, 0.1), (460, 110), GREY, "ROOM_RACE")

    page = {"type": "Game.RealtimeRoomWindow", "id": new_id(), "fields": {
        "key": "RealtimeRoom", "showTransitionTime": 0.2, "hideTransitionTime": 0.2,
        "cardWidget": ref(card_component), "mapName": ref(map_name), "mapImage": ref(map_picture),
        "roomName": ref(room_name), "roomId": ref(room_id), "editButton": oref(edit), "playerList": oref(players),
        "statusTip": ref(status), "raceButton": oref(race), "grayscaleButton": oref(greyed),
        "headerButton": ref(header_click)}}
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    # The whole screen, its content below the menu's top bar, which stays over it as on the other screens.
    return obj("RealtimeRoom", [full(), image(DARK), page, group(), fade],
               [header, edit, map_panel, players, template, status_node, race, greyed])


(CONTENT / "UI" / "RealtimeRoom.prefab.json").write_text(
    json.dumps(room_window(), indent=1, ensure_ascii=False) + "\n")
