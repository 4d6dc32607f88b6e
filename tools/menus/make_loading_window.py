#!/usr/bin/env python3
# Writes content/UI/LoadingWindow.prefab.json, the loading window, and the player card's show clip
# content/Animations/PlayerCardShow.anim.json: run from the repository root.
import json
def rect(a0, a1, size=(0,0)):
    return {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": a0[0], "y": a0[1]}, "_anchorMax": {"x": a1[0], "y": a1[1]},
            "_sizeDelta": {"x": size[0], "y": size[1]}}}
def image(c, id=None, extra=None):
    f = {"_color": {"r": c[0], "g": c[1], "b": c[2], "a": c[3]}, "_raycastTarget": False}
    if extra: f.update(extra)
    d = {"type": "Engine.Image", "fields": f}
    if id: d["id"] = id
    return d
def label(id, key, size, color=(1,1,1,1), align="MiddleCenter"):
    d = {"type": "Vantrel.UI.Label", "id": id, "fields": {"labelController": {"localizedStringKey": key},
         "_font": {"resource": "fonts/NotoSansCJK-Regular"}, "_fontSize": size, "defaultFontSize": size,
         "_alignment": align, "_color": {"r": color[0], "g": color[1], "b": color[2], "a": color[3]}, "_raycastTarget": False}}
    return d
def obj(name, comps, children=None, active=True, id=None):
    o = {"name": name}
    if id: o["id"] = id
    if not active: o["active"] = False
    o["components"] = comps
    if children: o["children"] = children
    return o

def card(name, base, active=True):
    # base: id base. The card's background, frame and highlight take the car's rarity colour; the car
    # group pops in with its clip as the player's data shows.
    name_label = label(base+2, "", 34)
    name_label["fields"]["_richText"] = False  # other players' names show as typed
    stars = [obj(f"Star{i}", [rect((0.3 + 0.2 * i, 0.05), (0.3 + 0.2 * i, 0.05), (30, 30)),
                              image((1,0.85,0.25,1), base+7+i, {"_sprite": {"resource": "UI/GameControls/Disc"}})])
             for i in range(3)]
    return obj(name, [rect((0,0),(0.22,1)), image((0.12,0.16,0.25,0.95), base+5),
        {"type": "Game.MatchPlayerCard", "id": base, "fields": {"playerCar": {"ref": base+1}, "playerLabel": {"ref": base+2},
         "potentialLabel": {"ref": base+3}, "carLabel": {"ref": base+4}, "bgImage": {"ref": base+5},
         "carImage": {"ref": base+6}, "starImages": [{"ref": base+7+i} for i in range(3)],
         "frameImage": {"ref": base+10}, "highlightImage": {"ref": base+11}, "showAnimation": {"ref": base+12}}},
        {"type": "Engine.LayoutElement", "fields": {"_preferredWidth": 300, "_preferredHeight": 380}}],
        [obj("Frame", [rect((0,0),(1,1)), image((1,1,1,0.35), base+10, {"_sprite": {"resource": "UI/GameControls/Ring"}})]),
         obj("Highlight", [rect((0,0.97),(1,1)), image((1,1,1,0.8), base+11)]),
         obj("Car", [rect((0.1,0.35),(0.9,0.7)), image((0.3,0.34,0.42,1)),
                     {"type": "Engine.Animation", "id": base+12, "fields": {"_clip": {"resource": "Animations/PlayerCardShow"},
                      "_playAutomatically": False, "_updateMode": "UnscaledTime"}}],
             [obj("Picture", [rect((0.1,0.05),(0.9,0.95)), image((1,1,1,1), base+6)])] + stars, id=base+1),
         obj("PlayerName", [rect((0.05,0.75),(0.95,0.95)), name_label]),
         obj("Potential", [rect((0.05,0.05),(0.4,0.3)), label(base+3, "", 34, (1,0.85,0.2,1))]),
         obj("CarName", [rect((0.4,0.05),(0.95,0.3)), label(base+4, "", 28, (0.8,0.85,0.9,1))])], active=active)

def write_show_clip():
    # The car group grows in from half its size, overshoots a little and settles.
    keys = [(0, 0.5), (0.15, 1.1), (0.3, 1)]
    curves = [{"path": "", "type": "Transform", "property": "localScale." + axis,
               "keys": [{"time": t, "value": v} for t, v in keys]} for axis in ("x", "y")]
    clip = {"name": "PlayerCardShow", "length": 0.3, "frameRate": 60, "wrapMode": "Once", "curves": curves}
    with open("content/Animations/PlayerCardShow.anim.json", "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")

root = obj("Loading", [rect((0,0),(1,1)), image((0.05,0.05,0.08,1)),
    {"type": "Game.LoadingWindow", "fields": {"key": "Loading", "hudLayer": "OverModal", "useQueue": True,
        "raceInfo": {"ref": 10}, "opponents": {"ref": 11}, "playerCard": {"ref": 100}, "matchPlayerWidget": {"ref": 200},
        "tipHolder": {"ref": 20}, "tipLabel": {"ref": 21}, "tipsCount": 4, "progressBar": {"ref": 30}, "progressLabel": {"ref": 40}}},
    {"type": "Engine.CanvasGroup", "fields": {}},
    {"type": "Vantrel.Effects.Effect", "fields": {"controlMode": "Transition", "effectTag": "fade", "data": {
      "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
      "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}],
  [obj("RaceInfo", [rect((0.05,0.38),(0.95,0.86))],
       [card("PlayerCard", 100),
        obj("Opponents", [rect((0.26,0),(1,1)),
            {"type": "Engine.HorizontalLayoutGroup", "fields": {"_spacing": 24, "_childForceExpandWidth": False,
              "_childForceExpandHeight": True, "_childControlWidth": True, "_childControlHeight": True}}], id=11),
        card("OpponentCard", 200, active=False)], active=False, id=10),
   obj("TipHolder", [rect((0.1,0.22),(0.9,0.32))], [obj("Tip", [rect((0,0),(1,1)), label(21, "", 36, (0.85,0.88,0.95,1))])], id=20),
   obj("ProgressBar", [rect((0.2,0.1),(0.8,0.1),(0,14)), image((0.25,0.25,0.3,1)),
        {"type": "Game.UIProgressBar", "id": 30, "fields": {"fillImage": {"ref": 31}}}],
       [obj("Fill", [rect((0,0),(0,1)), image((0.98,0.62,0.12,1), id=31)])]),
   obj("ProgressLabel", [rect((0.2,0.12),(0.8,0.19)), label(40, "", 40)])])
with open("content/UI/LoadingWindow.prefab.json", "w") as out:
    json.dump(root, out, indent=1, ensure_ascii=False)
write_show_clip()
