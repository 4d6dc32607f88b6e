#!/usr/bin/env python3
# Writes content/UI/LoadingWindow.prefab.json, the loading window: run from the repository root.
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
    # base: id base
    return obj(name, [rect((0,0),(0.22,1)), image((0.12,0.16,0.25,0.95)),
        {"type": "Game.MatchPlayerCard", "id": base, "fields": {"playerCar": {"ref": base+1}, "playerLabel": {"ref": base+2},
         "potentialLabel": {"ref": base+3}, "carLabel": {"ref": base+4}}},
        {"type": "Engine.LayoutElement", "fields": {"_preferredWidth": 300, "_preferredHeight": 380}}],
        [obj("Car", [rect((0.1,0.35),(0.9,0.7)), image((0.3,0.34,0.42,1))], id=base+1),
         obj("PlayerName", [rect((0.05,0.75),(0.95,0.95)), label(base+2, "", 34)]),
         obj("Potential", [rect((0.05,0.05),(0.4,0.3)), label(base+3, "", 34, (1,0.85,0.2,1))]),
         obj("CarName", [rect((0.4,0.05),(0.95,0.3)), label(base+4, "", 28, (0.8,0.85,0.9,1))])], active=active)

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
