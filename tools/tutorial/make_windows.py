#!/usr/bin/env python3
"""Writes the tutorial's window templates: content/UI/StoryPopup.prefab.json (the narration and dialogue
lines of the story), content/UI/InGameTutorial.prefab.json (the in-race tutorial overlay: the nitro and
release hints with their pointing fingers, the touch areas, the well-done tip and the skip button) and
content/UI/Highlighter.prefab.json (the darkening mask that UI objects are lifted above). Run it after
changing a layout; the JSON it writes is what the game loads."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, RING, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids

start_ids(5001)
UI = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI"
NITRO_BUTTON = (0.8854, 0.2037)  # where the race controls put the nitro button


def fade_transition():
    """The window's own fade, played by its show and hide transitions."""
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def pulse(duration=0.4):
    """A hint's fade-in, restarted whenever the hint shows."""
    return {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Independent", "durationTime": duration, "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}


def call(target, method):
    """A designer event action calling a registered method of `target`."""
    return {"actionType": "Instance", "classType": target["type"], "classMethod": method, "parameterType": "Void",
            "actionComponent": ref(target)}


def touch_area(down=(), up=(), drag=(), swipe_only=False):
    """A touch area: the press, release and drag reach the touch controller and run the given calls."""
    return {"type": "Game.HUDEventHandler", "id": new_id(), "fields": {
        "onTouchDown": {"actions": list(down)}, "onTouchUp": {"actions": list(up)},
        "onDragMove": {"actions": list(drag)}, "swipeOnly": swipe_only}}


def finger(name, place, active=False):
    """A pointing finger: a fingertip disc in a ring, pressing where the player should."""
    return obj(name, [rect(place, size=(170, 170))], [
        obj("Ring", [rect(size=(170, 170)), image(rgba(1, 1, 1, 0.9), RING)]),
        obj("Tip", [rect(size=(90, 90)), image(rgba(1, 0.85, 0.2, 1.0), DISC)]),
    ], active=active)


def write(name, window):
    (UI / f"{name}.prefab.json").write_text(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


# ---- the story popup ----
narration_label = label("", 46)
dialogue_label = label("", 44, align="MiddleLeft")
narration = obj("Narration", [rect((0, 0), (1, 0), size=(0, 200), pos=(0, 160)), image(rgba(0, 0, 0, 0.7))], [
    obj("Text", [rect((0.05, 0), (0.95, 1)), narration_label])], active=False)
dialogue = obj("Dialogue", [rect((0.5, 0), size=(1400, 300), pos=(0, 220)), image(rgba(0.06, 0.08, 0.13, 0.95))], [
    obj("Text", [rect((0.04, 0.2), (0.96, 0.92)), dialogue_label]),
    obj("Continue", [rect((1, 0), size=(60, 60), pos=(-50, 40), parent=(1400, 300)), image(rgba(1, 0.85, 0.2, 1.0), DISC)]),
], active=False)
story_group = group(0, False, False)
story = {"type": "Game.StoryPopup", "id": new_id(), "fields": {
    "key": "StoryPopup", "showTransitionTime": 0.5, "hideTransitionTime": 0.5, "canvasGroup": ref(story_group),
    "narration": {"ref": narration["id"]}, "narrationLabel": ref(narration_label),
    "dialogue": {"ref": dialogue["id"]}, "dialogueLabel": ref(dialogue_label)}}
# The whole screen takes the tap that completes or closes a line.
write("StoryPopup", obj("StoryPopup", [full(), image(rgba(0, 0, 0, 0.2), raycast=True), story, story_group,
                                       fade_transition()], [narration, dialogue]))

# ---- the in-race tutorial overlay ----
overlay = {"type": "Game.InGameTutorial", "id": new_id(), "fields": {}}
skip_button = {"type": "Vantrel.UI.Button", "id": new_id(), "fields": {
    "events": {"actions": [call(overlay, "OnSkipIntroClick"), call(overlay, "OnSkipTutorialClick")]}}}
skip = obj("SkipButton", [rect((1, 1), size=(260, 90), pos=(-190, -300)), image(rgba(0.05, 0.06, 0.1, 0.75), raycast=True),
                          skip_button], [obj("Label", [full(), label("SKIP", 40)])], active=False)
touch_tutorial = finger("TouchTutorial", (0.88, 0.3))
# Shown with the release hint: a tap anywhere dismisses it (the drift may outlast the finger).
touch = obj("TouchArea", [full(), image(rgba(0, 0, 0, 0.2), raycast=True),
                          touch_area(down=[call(overlay, "HideReleaseTutorial")], up=[call(overlay, "OnTouchUp")],
                                     swipe_only=True)],
            active=False)
nitro_hint = label("FTUX_NITRO", 56, rgba(1, 0.9, 0.3))
nitro_effect = pulse()
nitro_tutorial = obj("NitroTutorial", [rect((0.5, 0.62), size=(1200, 140)), group(), nitro_effect],
                     [obj("Hint", [full(), nitro_hint])], active=False)
# The nitro lesson darkens the left of the screen and the top right; a tap anywhere on the lower right,
# around the nitro button, fires the nitro.
blocker_left = obj("NitroBlockerLeft", [rect((0, 0), (0.6, 1)), image(rgba(0, 0, 0, 0.45), raycast=True)], active=False)
blocker_right = obj("NitroBlockerRight", [rect((0.6, 0.75), (1, 1)), image(rgba(0, 0, 0, 0.45), raycast=True)],
                    active=False)
nitro_touch = obj("NitroTouchArea", [rect((0.6, 0), (1, 0.75)), image(rgba(1, 1, 1, 0.1), raycast=True),
                                     touch_area(down=[call(overlay, "OnNitroDown")], up=[call(overlay, "OnNitroUp")],
                                                drag=[call(overlay, "OnNitroDrag")], swipe_only=True)],
                  active=False)
nitro_swipe = obj("NitroSwipeArea", [full(), image(rgba(0, 0, 0, 0.2), raycast=True),
                                     touch_area(up=[call(overlay, "OnNitroUp")], drag=[call(overlay, "OnNitroDrag")])], active=False)
nitro_pointer = finger("NitroTouchPointer", NITRO_BUTTON)
swipe_pointer = finger("NitroSwipePointer", (0.7, 0.3))
release_hint = label("FTUX_RELEASE", 56, rgba(1, 0.9, 0.3))
release_effect = pulse()
release_tutorial = obj("ReleaseTutorial", [rect((0.5, 0.62), size=(1200, 140)), group(), release_effect],
                       [obj("Hint", [full(), release_hint]),
                        obj("LiftedFinger", [rect((0.5, 0), size=(120, 120), pos=(0, -110), parent=(1200, 140)),
                                             image(rgba(1, 1, 1, 0.8), RING)])], active=False)
well_done_info = label("FTUX_WELL_DONE", 64, rgba(0.4, 1, 0.5))
well_done = {"type": "Game.AlphaTip", "id": new_id(), "fields": {"duration": 0.2, "info": ref(well_done_info)}}
well_done_node = obj("WellDoneTip", [rect((0.5, 0.7), size=(900, 120)), group(0, False, False), well_done],
                     [obj("Info", [full(), well_done_info])], active=False)
overlay["fields"] = {
    "skipBtn": {"ref": skip["id"]}, "touchTutorial": {"ref": touch_tutorial["id"]}, "touchArea": {"ref": touch["id"]},
    "nitroTutorial": {"ref": nitro_tutorial["id"]}, "nitroHintLabel": ref(nitro_hint), "nitroHintEffect": ref(nitro_effect),
    "nitroTouchArea": {"ref": nitro_touch["id"]}, "nitroSwipeArea": {"ref": nitro_swipe["id"]},
    "nitroTouchPointer": {"ref": nitro_pointer["id"]}, "nitroSwipePointer": {"ref": swipe_pointer["id"]},
    "nitroBlockerLeft": {"ref": blocker_left["id"]}, "nitroBlockerRight": {"ref": blocker_right["id"]},
    "releaseTutorial": {"ref": release_tutorial["id"]}, "releaseHintLabel": ref(release_hint),
    "releaseHintEffect": ref(release_effect), "wellDoneTip": ref(well_done)}
overlay_window = {"type": "Vantrel.UI.HudWindow", "id": new_id(), "fields": {
    "key": "InGameTutorial", "hudLayer": "Default", "renderOffset": 10}}
write("InGameTutorial", obj("InGameTutorial", [full(), overlay_window, group(1, True, True)], [
    obj("Overlay", [full(), overlay], [
        touch, touch_tutorial, blocker_left, blocker_right, nitro_swipe, nitro_touch, nitro_pointer, swipe_pointer,
        nitro_tutorial, release_tutorial, well_done_node, skip])]))

# ---- the highlighter ----
mask = {"type": "Game.AlphaAnim", "id": new_id(), "fields": {"duration": 0.25}}
mask_node = obj("Mask", [full(), image(rgba(0, 0, 0, 0.7), raycast=True), group(0, False, False), mask], active=False)
highlighter = {"type": "Game.Highlighter", "id": new_id(), "fields": {
    "key": "Highlighter", "hudLayer": "OverModal", "mask": ref(mask), "sortingOrder": 1000}}
write("Highlighter", obj("Highlighter", [full(), highlighter, group(1, False, False)], [mask_node]))
