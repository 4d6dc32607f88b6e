#!/usr/bin/env python3
"""Writes the quests popup's window template, content/UI/QuestsPopup.prefab.json: a panel with the title,
the countdown to the next set and a vertical scroll list that the popup fills with copies of its quest
card (an inactive child of the panel). Each card holds the quest's text, its flags, a progress bar with
its text, the go, claim and claim-twice buttons and the claimed mark. Run it from anywhere after
changing the layout; every reference it writes names an object or component of the same file."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, full, group, image, label, new_id, obj, oref, rect, ref, rgba, start_ids, scroll_view

start_ids(12001)
CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
PANEL = (1300, 900)
CARD = (1180, 190)
FLAG_COLOUR = rgba(0.95, 0.3, 0.25)


def button(name, key, colour, pos, active=True):
    text = label(key, 40)
    return obj(name, [rect((1, 0.5), size=(230, 100), pos=pos, parent=CARD), image(colour, raycast=True),
                      {"type": "Engine.Button", "id": new_id(), "fields": {}}],
               [obj("Label", [full(), text])], active=active)


def card():
    name_label = label("", 42, align="MiddleLeft")
    flags_label = label("", 40)
    progress_label = label("", 32)
    rewards_rect = rect((0.66, 0.5), size=(160, 120))
    rewards = obj("Rewards", [rewards_rect], [
        obj("Flag", [rect((0.3, 0.5), size=(64, 64)), image(FLAG_COLOUR, DISC)]),
        obj("Flags", [rect((0.72, 0.5), size=(90, 70)), flags_label])])
    fill = image(rgba(0.35, 0.85, 0.4))
    bar = {"type": "Game.UIProgressBar", "id": new_id(), "fields": {"fillImage": ref(fill)}}
    progress = obj("ProgressBar", [rect((0.05, 0.2), (0.55, 0.2), size=(0, 28), pos=(0, 0), parent=CARD),
                                   image(rgba(0.2, 0.22, 0.3)), bar],
                   [obj("Fill", [rect((0, 0), (0, 1)), fill]),
                    obj("ProgressText", [rect((0, 0), (1, 1), size=(0, 10)), progress_label])])
    go = button("GoButton", "QUEST_GO", rgba(0.15, 0.45, 0.8), (-140, 0))
    claim = button("ClaimButton", "QUEST_CLAIM", rgba(0.15, 0.65, 0.3), (-140, 0), active=False)
    double = button("DoubleButton", "QUEST_CLAIM", rgba(0.8, 0.55, 0.1), (-390, 0), active=False)
    claimed = obj("ClaimedTip", [rect((1, 0.5), size=(230, 100), pos=(-140, 0), parent=CARD),
                                 image(rgba(0.25, 0.27, 0.33))], [obj("Label", [full(), label("QUEST_CLAIMED", 36)])],
                  active=False)
    component = {"type": "Game.QuestCard", "id": new_id(), "fields": {
        "rewards": ref(rewards_rect), "nameLabel": ref(name_label), "flagsLabel": ref(flags_label),
        "progressLabel": ref(progress_label), "progressBar": ref(bar), "goButton": oref(go),
        "doubleButton": oref(double), "claimButton": oref(claim), "claimedTip": oref(claimed)}}
    layout = {"type": "Engine.LayoutElement", "id": new_id(), "fields": {"_preferredHeight": CARD[1], "_minHeight": CARD[1]}}
    return obj("QuestCard", [rect(size=CARD), image(rgba(0.13, 0.16, 0.24, 0.97)), layout, component], [
        obj("Name", [rect((0.05, 0.62), (0.6, 0.62), size=(0, 80), parent=CARD), name_label]),
        progress, rewards, go, claim, double, claimed], active=False)


template = card()
content_rect = rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1))
content = obj("Content", [content_rect,
                          {"type": "Engine.VerticalLayoutGroup", "id": new_id(), "fields": {
                              "_spacing": 16, "_childAlignment": "UpperCenter", "_childForceExpandWidth": False,
                              "_childForceExpandHeight": False, "_childControlWidth": False, "_childControlHeight": False}},
                          {"type": "Engine.ContentSizeFitter", "id": new_id(), "fields": {"_verticalFit": "PreferredSize"}}])
scroll, helper = scroll_view(content, content_rect, (0.04, 0.04), (0.96, 0.8))
countdown = label("QUESTS_REFRESH", 36, rgba(0.85, 0.88, 0.95))
panel = obj("Panel", [rect(size=PANEL), image(rgba(0.08, 0.1, 0.15, 0.98), raycast=True)], [
    obj("Title", [rect((0.5, 0.93), size=(1000, 80), parent=PANEL), label("QUESTS_TITLE", 56)]),
    obj("Countdown", [rect((0.5, 0.85), size=(1000, 60), parent=PANEL), countdown]),
    scroll, template])
backdrop = {"type": "Engine.Button", "id": new_id(), "fields": {}}
dim = obj("Dim", [full(), image(rgba(0, 0, 0, 0.6), raycast=True), backdrop])
popup = {"type": "Game.QuestsPopup", "id": new_id(), "fields": {
    "key": "QuestsPopup", "groupIdentifier": "Popups", "cardWidget": ref(template["components"][-1]),
    "countdownLabel": ref(countdown), "scrollHelper": ref(helper), "content": ref(content_rect),
    "backdropBtn": ref(backdrop)}}
window = obj("QuestsPopup", [full(), popup, group()], [dim, panel])
(CONTENT / "UI" / "QuestsPopup.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")
