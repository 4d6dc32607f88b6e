#!/usr/bin/env python3
"""Places the handling tutorial's lessons in content/scenes/Handling.json: trigger volumes across the
road of the tutorial's track (a straight 200 m from z = 0 towards +z) that, on a first run, show the skip
button at the start, teach a drift to the right with its release and nitro, a drift back to the left, and
a last nitro before the finish. Each volume's designer events call only registered commands. Run it
after changing a lesson; it replaces the scene's "Lessons" object and leaves the rest of the scene as it
is."""
import json
import pathlib

SCENE = pathlib.Path(__file__).resolve().parents[2] / "content" / "scenes" / "Handling.json"
FIRST_ID = 9001
PLAYER_LAYER_WIDTH = 60  # wide enough to catch a car that drifted off the road


def skip_button(show):
    return {"actionType": "Static", "classType": "Game.TutorialSystem",
            "classMethod": "ShowSkipButton" if show else "HideSkipButton", "parameterType": "Void"}


# name, z, fields of the trigger (beyond the defaults of the component)
# The voice lines are the recordings of content/Audios/Vocals/<language>/: "Drift" (hold to drift), "SteerRight"
# and "SteerLeft" (tap a side to steer), "WellDone" and "Nitro" (press the nitro button).
LESSONS = [
    ("Welcome", 8, {"triggerAction": "None", "triggerOnStart": True, "firstTimeOnly": True, "vocal": "Drift",
                    "featureToggles": [{"feature": "Nitro", "enabled": False}],
                    "events": {"actions": [skip_button(True)]}}),
    ("DriftRight", 45, {"triggerAction": "TurnRight", "firstTimeOnly": True, "vocal": "SteerRight",
                        "driftAngle": 20.0, "exceedAngle": 10.0, "releaseHint": "FTUX_RELEASE",
                        "releaseVocal": "WellDone", "withNitro": True, "nitroHint": "FTUX_NITRO",
                        "nitroVocal": "Nitro"}),
    ("DriftLeft", 100, {"triggerAction": "TurnLeft", "firstTimeOnly": True, "vocal": "SteerLeft", "driftAngle": 0.0,
                        "exceedAngle": 10.0, "releaseHint": "FTUX_RELEASE", "releaseVocal": "WellDone",
                        "withNitro": False}),
    ("Nitro", 150, {"triggerAction": "Nitro", "firstTimeOnly": True, "vocal": "Nitro", "hint": "FTUX_NITRO",
                    "stopNitro": True, "events": {"actions": [skip_button(False)]}}),
]


def lesson_objects():
    ids = iter(range(FIRST_ID, FIRST_ID + 1000))
    children = []
    for name, z, fields in LESSONS:
        node = {"id": next(ids), "name": name, "position": [0, 0, z], "components": [
            {"type": "Engine.BoxCollider", "id": next(ids), "fields": {
                "_isTrigger": True, "_size": {"x": PLAYER_LAYER_WIDTH, "y": 8, "z": 2}, "_center": {"x": 0, "y": 4, "z": 0}}},
            {"type": "Game.TutorialTrigger", "id": next(ids), "fields": fields}]}
        children.append(node)
    return {"id": next(ids), "name": "Lessons", "children": children}


def main():
    scene = json.loads(SCENE.read_text(encoding="utf-8"))
    root = next(o for o in scene["objects"] if o.get("name") == "Map")
    root["children"] = [c for c in root.get("children", []) if c.get("name") != "Lessons"] + [lesson_objects()]
    SCENE.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
