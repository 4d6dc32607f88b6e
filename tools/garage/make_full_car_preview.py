#!/usr/bin/env python3
"""Writes content/UI/FullCarPreview.prefab.json: the full-screen car preview, a modal window over a dark
backdrop that takes the drags (its pointer down and up turn the stage's camera), the stage's picture
in a raw image, the owner's name, the car's name, class, rarity tag and stars, the four performance
figures, the back button and the hidden unlock tip. Run it from anywhere after changing the layout."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import DISC, full, group, image, label, new_id, obj, rect, ref, rgba, start_ids

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
GOLD = rgba(1, 0.8, 0.25)
# The performance figures: field prefix and the colour of its mark.
STATS = [("speed", rgba(0.35, 0.8, 1)), ("hp", rgba(0.4, 0.95, 0.45)), ("melee", rgba(1, 0.6, 0.25)),
         ("ranged", rgba(0.95, 0.35, 0.4))]


def call(kind, target, method):
    return {"actionType": "Instance", "classType": kind, "classMethod": method, "parameterType": "Void",
            "actionComponent": ref(target)}


def full_car_preview():
    start_ids(16001)
    fields = {"key": "FullCarPreview", "showTransitionTime": 0.2, "hideTransitionTime": 0.2}
    window = {"type": "Game.FullCarPreview", "id": new_id(), "fields": fields}
    raw = {"type": "Engine.RawImage", "id": new_id(), "enabled": False,
           "fields": {"_color": rgba(1, 1, 1), "_raycastTarget": False}}
    picture = obj("CarImage", [full(), raw])
    player = label("CAR_OWNER", 40, rgba(0.85, 0.88, 0.95), "MiddleLeft")
    player["fields"]["labelController"]["parameters"] = [""]
    name = label("", 64, GOLD, "MiddleLeft")
    kind = label("", 32, rgba(0.85, 0.88, 0.95), "MiddleLeft")
    tag = image(rgba(1, 1, 1))
    rarity = label("", 30, rgba(0.1, 0.1, 0.12))
    stars = [image(GOLD, DISC, enabled=False) for _ in range(5)]
    star_row = obj("Stars", [rect((0.02, 0.7), (0.3, 0.75))],
                   [obj(f"Star{i}", [rect((0.1 + 0.2 * i, 0.5), size=(44, 44)), image(rgba(1, 1, 1, 0.2), DISC)],
                        [obj("Fill", [full(), star])]) for i, star in enumerate(stars)])
    header = [obj("Player", [rect((0.03, 0.9), (0.5, 0.96)), player]),
              obj("Name", [rect((0.03, 0.82), (0.5, 0.9)), name]),
              obj("Rarity", [rect((0.03, 0.76), (0.12, 0.81)), tag], [obj("Label", [full(), rarity])]),
              obj("Type", [rect((0.13, 0.76), (0.4, 0.81)), kind]), star_row]
    figures = []
    for index, (stat, colour) in enumerate(STATS):
        value = label("0", 44)
        figures.append(obj(stat.capitalize(), [rect((0.125 + 0.25 * index, 0.5), size=(220, 90))], [
            obj("Mark", [rect((0, 0.5), size=(40, 40), pos=(30, 0), parent=(220, 90)), image(colour, DISC)]),
            obj("Value", [rect((0.55, 0.5), size=(130, 80)), value])]))
        fields[stat + "Label"] = ref(value)
    perf = obj("Perf", [rect((0.25, 0.03), (0.75, 0.13)), image(rgba(0.1, 0.12, 0.2, 0.85))], figures)
    back_button = {"type": "Game.AnimatedEffectButton", "id": new_id(),
                   "fields": {"events": {"actions": [call("Game.FullCarPreview", window, "OnBackClick")]}}}
    back = obj("Back", [rect((0.03, 0.03), (0.13, 0.12)), image(rgba(0.25, 0.3, 0.45), raycast=True), back_button],
               [obj("Label", [full(), label("BACK", 36)])])
    tip_group = {"type": "Engine.CanvasGroup", "id": new_id(),
                 "fields": {"_alpha": 0.0, "_interactable": False, "_blocksRaycasts": False}}
    tip = obj("UnlockTip", [rect((0.5, 0.6), size=(520, 90)), image(GOLD), tip_group],
              [obj("Text", [full(), label("CAR_UNLOCKED_TIP", 40, rgba(0.1, 0.1, 0.12))])], active=False)
    fields.update({"playerLabel": ref(player), "nameLabel": ref(name), "rarityLabel": ref(rarity),
                   "typeLabel": ref(kind), "rarityTag": ref(tag), "stars": [ref(star) for star in stars],
                   "unlockTip": ref(tip_group), "carImage": ref(raw)})
    fade = {"type": "Vantrel.Effects.Effect", "id": new_id(), "fields": {
        "controlMode": "Transition", "effectTag": "fade", "data": {
            "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
            "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    return obj("FullCarPreview", [full(), image(rgba(0.05, 0.06, 0.1, 1), raycast=True), window, group(), fade],
               [picture] + header + [perf, back, tip])


if __name__ == "__main__":
    (CONTENT / "UI" / "FullCarPreview.prefab.json").write_text(
        json.dumps(full_car_preview(), indent=1, ensure_ascii=False) + "\n")
