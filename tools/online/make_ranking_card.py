#!/usr/bin/env python3
"""Writes the ranking card, content/UI/RankingCard.prefab.json: one row of a ghost leaderboard with the
place, the player's name (rich text off: names show as typed; a tap shows the ghost's car), the car
potential and the time, then the buttons that watch the ghost's run and race against it. The player's
own row takes the gold highlight colour. Run it from anywhere after changing the layout; the JSON it
writes is what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import full, image, label, new_id, obj, oref, rect, ref, rgba, start_ids

start_ids(48101)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
ROW = (1120, 110)
PANEL = rgba(0.1, 0.12, 0.19, 0.95)
TEXT = rgba(1, 1, 1)
GOLD = rgba(1, 0.8, 0.25)
WATCH = rgba(0.25, 0.5, 0.9)
RACE = rgba(0.2, 0.65, 0.3)


def at(centre_x, size):
    """A rectangle centred `centre_x` units from the row's left edge."""
    return rect((0, 0.5), size=size, pos=(centre_x, 0), parent=ROW)


def call(target, method):
    """A designer event action calling a method of the card."""
    return {"actionType": "Instance", "classType": "Game.RankingCard", "classMethod": method,
            "parameterType": "Void", "actionComponent": ref(target)}


def effect_button(actions):
    return {"type": "Game.AnimatedEffectButton", "id": new_id(), "fields": {"events": {"actions": actions}}}


def text(key, size, colour=TEXT, align="MiddleCenter", rich=True):
    component = label(key, size, colour, align)
    if not rich:
        component["fields"]["_richText"] = False
    return component


def ranking_card():
    card = {"type": "Game.RankingCard", "id": new_id(), "fields": {}}
    ranking = text("", 48)
    name = text("", 44, align="MiddleLeft", rich=False)
    potential = text("", 40, GOLD)
    time = text("", 40, align="MiddleRight")
    name_node = obj("Name", [at(310, (380, 90)), image(rgba(1, 1, 1, 0), raycast=True),
                             effect_button([call(card, "OnNameClick")])],
                    [obj("Text", [full(), name])])
    play = obj("PlayBtn", [at(880, (150, 80)), image(WATCH, raycast=True), effect_button([call(card, "OnPlayClick")])],
               [obj("Label", [full(), text("SUMMARY_REPLAY", 34)])])
    race = obj("RaceBtn", [at(1035, (150, 80)), image(RACE, raycast=True), effect_button([call(card, "OnRaceClick")])],
               [obj("Label", [full(), text("LOBBY_PLAY", 34)])])
    card["fields"] = {"rankingLabel": ref(ranking), "nameLabel": ref(name), "timeLabel": ref(time),
                      "potentialLabel": ref(potential), "playButton": oref(play), "raceButton": oref(race),
                      "highlightColor": GOLD}
    return obj("RankingCard", [rect(size=ROW), image(PANEL), card], [
        obj("Ranking", [at(55, (90, 90)), ranking]), name_node,
        obj("Potential", [at(565, (110, 90)), potential]),
        obj("Time", [at(705, (170, 90)), time]), play, race])


(CONTENT / "UI" / "RankingCard.prefab.json").write_text(
    json.dumps(ranking_card(), indent=1, ensure_ascii=False) + "\n")
