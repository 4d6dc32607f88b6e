#!/usr/bin/env python3
"""Writes the common popups' window templates: content/UI/ConfirmPopup.prefab.json, InfoPopup, CardPopup,
BoxPopup (modal windows of the group "Popups") and GenericTip (the toast, a HUD window over the popups).
Run it from the repository's root after changing a layout; the JSON it writes is what the game loads."""
import json

class Ids:
    def __init__(self, start): self.n = start
    def __call__(self):
        self.n += 1
        return self.n
def rect(ids, ax, ay, w, h, stretch=False):
    f = {"_anchorMin": {"x": 0.0 if stretch else ax, "y": 0.0 if stretch else ay},
         "_anchorMax": {"x": 1.0 if stretch else ax, "y": 1.0 if stretch else ay},
         "_sizeDelta": {"x": 0 if stretch else w, "y": 0 if stretch else h},
         "_pivot": {"x": 0.5, "y": 0.5}}
    return {"type": "Engine.RectTransform", "id": ids(), "fields": f}
def image(ids, r, g, b, a=1.0, ray=True, cid=None):
    return {"type": "Engine.Image", "id": cid or ids(), "fields": {"_color": {"r": r, "g": g, "b": b, "a": a}, "_raycastTarget": ray}}
def label(ids, cid, size, key="", wrap=False, rich=True, color=(1, 1, 1)):
    lc = {"localizedStringKey": key}
    if wrap: lc["wrapMode"] = "Allowed"
    f = {"labelController": lc, "_font": {"resource": "fonts/NotoSansCJK-Regular"}, "_fontSize": size,
         "defaultFontSize": size, "_alignment": "MiddleCenter",
         "_color": {"r": color[0], "g": color[1], "b": color[2], "a": 1.0}, "_raycastTarget": False}
    if not rich: f["_richText"] = False
    return {"type": "Vantrel.UI.Label", "id": cid, "fields": f}
def node(ids, name, comps, children=None, active=True):
    n = {"name": name, "id": ids(), "components": comps}
    if not active: n["active"] = False
    if children: n["children"] = children
    return n
def text_node(ids, name, cid, ax, ay, w, h, size, key="", wrap=False, rich=True):
    return node(ids, name, [rect(ids, ax, ay, w, h), label(ids, cid, size, key, wrap, rich)])
def button(ids, name, bid, lid, ax, ay, w, h, color, key="", extra_children=None, active=True, size=44):
    lab = node(ids, "Label", [rect(ids, 0, 0, 0, 0, True), label(ids, lid, size, key)])
    kids = [lab] + (extra_children or [])
    return node(ids, name, [rect(ids, ax, ay, w, h), image(ids, *color), {"type": "Engine.Button", "id": bid}], kids, active)
CURRENCY_COLORS = [(0.95, 0.8, 0.2), (0.3, 0.8, 1.0), (0.7, 0.7, 0.75), (0.55, 0.35, 0.95)]
CURRENCY_NAMES = ["Coin", "Gem", "NormalKey", "SuperKey"]
def currency_icons(ids, icon_ids, ax=0.12, ay=0.5, size=56):
    return [node(ids, "Icon" + CURRENCY_NAMES[i], [rect(ids, ax, ay, size, size), image(ids, *CURRENCY_COLORS[i], 1.0, False)])
            for i in range(4)]

def priced_popup(name, cls, extra_fields, panel_children_fn, h=520, start=2000):
    ids = Ids(start)
    L = {k: ids() for k in ["title", "msg", "okLabel", "ok", "price", "priceLabel", "cancel", "backdrop"]}
    icons = currency_icons(ids, None, 0.2, 0.5, 56)
    price_btn = node(ids, "Price", [rect(ids, 0.2778 if extra_fields.get("_twoButtons") else 0.5, 96 / h, 340, 100),
                                    image(ids, 0.1, 0.45, 0.7), {"type": "Engine.Button", "id": L["price"]}],
                     [node(ids, "PriceLabel", [rect(ids, 0.6, 0.5, 220, 90), label(ids, L["priceLabel"], 44)])] + icons,
                     active=False)
    fields = {"key": name, "groupIdentifier": "Popups",
              "titleLabel": {"ref": L["title"]}, "msgLabel": {"ref": L["msg"]}, "okBtnLabel": {"ref": L["okLabel"]},
              "okBtn": {"ref": L["ok"]}, "priceBtn": {"ref": L["price"]}, "priceLabel": {"ref": L["priceLabel"]},
              "currencyIcons": [{"ref": icon["id"]} for icon in icons],
              "backdropBtn": {"ref": L["backdrop"]}}
    children, more = panel_children_fn(ids, L, h)
    fields.update(more)
    if extra_fields.get("_twoButtons"):
        fields["cancelBtn"] = {"ref": L["cancel"]}
    panel = node(ids, "Panel", [rect(ids, 0.5, 0.5, 900, h), image(ids, 0.08, 0.1, 0.15, 0.98)],
                 children + [price_btn])
    dim = node(ids, "Dim", [rect(ids, 0, 0, 0, 0, True), image(ids, 0, 0, 0, 0.6),
                            {"type": "Engine.Button", "id": L["backdrop"]}])
    root = {"name": name, "id": ids(), "components": [
        rect(ids, 0, 0, 0, 0, True),
        {"type": cls, "id": ids(), "fields": fields},
        {"type": "Engine.CanvasGroup", "id": ids(), "fields": {"_alpha": 1, "_interactable": True, "_blocksRaycasts": True}}],
        "children": [backdrop(start + 900), dim, panel]}
    return root, ids, L

def confirm_children(ids, L, h):
    cl = ids()
    kids = [text_node(ids, "Title", L["title"], 0.5, 440 / h, 820, 80, 52, rich=False),
            text_node(ids, "Message", L["msg"], 0.5, 300 / h, 820, 200, 40, wrap=True, rich=False),
            button(ids, "Yes", L["ok"], L["okLabel"], 0.2778, 90 / h, 340, 100, (0.1, 0.6, 0.3), "OK"),
            button(ids, "No", L["cancel"], cl, 0.7222, 90 / h, 340, 100, (0.3, 0.3, 0.35), "CANCEL")]
    return kids, {"cancelBtnLabel": {"ref": cl}}

def info_children(ids, L, h):
    img = ids()
    kids = [text_node(ids, "Title", L["title"], 0.5, (h - 70) / h, 820, 80, 52, rich=False),
            node(ids, "Image", [rect(ids, 0.5, (h - 190) / h, 160, 160), image(ids, 1, 1, 1, 1, False, img)], active=False),
            text_node(ids, "Message", L["msg"], 0.5, (h - 330) / h, 820, 160, 40, wrap=True, rich=False),
            button(ids, "Ok", L["ok"], L["okLabel"], 0.5, 90 / h, 340, 100, (0.1, 0.6, 0.3), "OK")]
    return kids, {"image": {"ref": img}}

def backdrop(start):
    """The screen as it was when the popup opened, blurred, under the popup's dim (numbered apart, so that
    the rest keeps its numbers)."""
    ids = Ids(start)
    return node(ids, "Backdrop", [rect(ids, 0, 0, 0, 0, True),
                                  {"type": "Engine.RawImage", "id": ids(), "enabled": False,
                                   "fields": {"_raycastTarget": False}},
                                  {"type": "Game.CapturedImage", "id": ids(), "fields": {
                                      "type": "Ui", "downsample": 1, "blurSize": 3, "blurIterations": 2,
                                      "blurType": "StandardGauss"}}])

def write(path, root):
    with open(path, 'w') as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write('\n')


def generic_tip():
    ids = Ids(4000)
    info, tip = ids(), ids()
    label_node = node(ids, "Info", [rect(ids, 0, 0, 0, 0, True), label(ids, info, 40, rich=False)])
    tip_node = node(ids, "Tip", [rect(ids, 0.5, 0.2, 900, 110), image(ids, 0.05, 0.07, 0.1, 0.85, False),
                                 {"type": "Engine.CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_blocksRaycasts": False, "_interactable": False}},
                                 {"type": "Game.AlphaTip", "id": tip, "fields": {"duration": 0.15, "info": {"ref": info}}}],
                    [label_node], active=False)
    return {"name": "GenericTip", "id": ids(), "components": [
        rect(ids, 0, 0, 0, 0, True),
        {"type": "Game.GenericTip", "id": ids(), "fields": {"key": "GenericTip", "hudLayer": "OverModal", "tip": {"ref": tip}}},
        {"type": "Engine.CanvasGroup", "id": ids(), "fields": {"_alpha": 1, "_blocksRaycasts": False, "_interactable": False}}],
        "children": [tip_node]}


def card_children(ids, L, h):
    card, bp, bpl = ids(), ids(), ids()
    kids = [text_node(ids, "Title", L["title"], 0.5, (h - 70) / h, 820, 80, 52, rich=False),
            node(ids, "Card", [rect(ids, 0.5, (h - 230) / h, 300, 200), image(ids, 0.15, 0.2, 0.3, 1, False)],
                 [node(ids, "Label", [rect(ids, 0, 0, 0, 0, True), label(ids, card, 36, wrap=True)])]),
            text_node(ids, "Message", L["msg"], 0.5, (h - 400) / h, 820, 100, 36, wrap=True, rich=False),
            dict(node(ids, "BpSources", [rect(ids, 0.5, (h - 480) / h, 820, 60)],
                 [node(ids, "Label", [rect(ids, 0, 0, 0, 0, True), label(ids, bpl, 30, "BP_SOURCES")])], active=False), id=bp),
            button(ids, "Ok", L["ok"], L["okLabel"], 0.5, 90 / h, 340, 100, (0.1, 0.6, 0.3), "OK")]
    # the close button is the cancel
    close_label = ids()
    kids.append(button(ids, "Close", L["cancel"], close_label, (900 - 50) / 900, (h - 50) / h, 80, 80, (0.3, 0.3, 0.35), "", size=40))
    return kids, {"card": {"ref": card}, "bpSources": {"ref": bp}, "cancelBtn": {"ref": L["cancel"]}}

def box_popup():
    ids = Ids(5000)
    h = 700
    R = {k: ids() for k in ["title", "icon", "coins", "cars", "parts", "rareL", "epicL", "gTitle", "gTags", "rareTag",
                            "epicTag", "price", "priceLabel", "close", "backdrop", "closeLabel"]}
    icons = currency_icons(ids, None, 0.2, 0.5, 56)
    def counter(name, cid, ax):
        return node(ids, name, [rect(ids, ax, (h - 330) / h, 200, 70), image(ids, 0.15, 0.2, 0.3, 1, False)],
                    [node(ids, "Label", [rect(ids, 0, 0, 0, 0, True), label(ids, cid, 40)])])
    def tag(name, nid, lid, ax, color):
        n = node(ids, name, [rect(ids, ax, 0.5, 260, 60), image(ids, *color, 1, False)],
                 [node(ids, "Label", [rect(ids, 0, 0, 0, 0, True), label(ids, lid, 32)])])
        n["id"] = nid
        return n
    gtitle = node(ids, "GuaranteedTitle", [rect(ids, 0.5, (h - 420) / h, 820, 50), label(ids, ids(), 34, "GUARANTEED")])
    gtitle["id"] = R["gTitle"]
    gtags = node(ids, "GuaranteedTags", [rect(ids, 0.5, (h - 490) / h, 820, 70)],
                 [tag("RareTag", R["rareTag"], R["rareL"], 0.3, (0.2, 0.4, 0.9)),
                  tag("EpicTag", R["epicTag"], R["epicL"], 0.7, (0.6, 0.25, 0.85))])
    gtags["id"] = R["gTags"]
    price_btn = node(ids, "Price", [rect(ids, 0.5, 90 / h, 340, 100), image(ids, 0.1, 0.45, 0.7),
                                    {"type": "Engine.Button", "id": R["price"]}],
                     [node(ids, "PriceLabel", [rect(ids, 0.6, 0.5, 220, 90), label(ids, R["priceLabel"], 44)])] + icons)
    kids = [text_node(ids, "Title", R["title"], 0.5, (h - 70) / h, 820, 80, 52),
            node(ids, "BoxIcon", [rect(ids, 0.5, (h - 190) / h, 180, 140), image(ids, 0.8, 0.6, 0.2, 1, False, R["icon"])]),
            counter("Coins", R["coins"], 0.25), counter("Cars", R["cars"], 0.5), counter("Parts", R["parts"], 0.75),
            gtitle, gtags, price_btn,
            button(ids, "Close", R["close"], R["closeLabel"], 850 / 900, (h - 50) / h, 80, 80, (0.3, 0.3, 0.35), "", size=40)]
    panel = node(ids, "Panel", [rect(ids, 0.5, 0.5, 900, h), image(ids, 0.08, 0.1, 0.15, 0.98)], kids)
    dim = node(ids, "Dim", [rect(ids, 0, 0, 0, 0, True), image(ids, 0, 0, 0, 0.6), {"type": "Engine.Button", "id": R["backdrop"]}])
    fields = {"key": "BoxPopup", "groupIdentifier": "Popups", "titleLabel": {"ref": R["title"]}, "boxIcon": {"ref": R["icon"]},
              "coinsCounter": {"ref": R["coins"]}, "carsCounter": {"ref": R["cars"]}, "partsCounter": {"ref": R["parts"]},
              "rareLabel": {"ref": R["rareL"]}, "epicLabel": {"ref": R["epicL"]}, "guaranteedTitle": {"ref": R["gTitle"]},
              "guaranteedTags": {"ref": R["gTags"]}, "rareTag": {"ref": R["rareTag"]}, "epicTag": {"ref": R["epicTag"]},
              "priceLabel": {"ref": R["priceLabel"]}, "currencyIcons": [{"ref": i["id"]} for i in icons],
              "priceBtn": {"ref": R["price"]}, "closeBtn": {"ref": R["close"]}, "backdropBtn": {"ref": R["backdrop"]}}
    return {"name": "BoxPopup", "id": ids(), "components": [
        rect(ids, 0, 0, 0, 0, True), {"type": "Game.BoxPopup", "id": ids(), "fields": fields},
        {"type": "Engine.CanvasGroup", "id": ids(), "fields": {"_alpha": 1, "_interactable": True, "_blocksRaycasts": True}}],
        "children": [backdrop(5900), dim, panel]}


if __name__ == '__main__':
    root, _, _ = priced_popup("ConfirmPopup", "Game.ConfirmPopup", {"_twoButtons": True}, confirm_children)
    write('content/UI/ConfirmPopup.prefab.json', root)
    root, _, _ = priced_popup("InfoPopup", "Game.InfoPopup", {}, info_children, h=600, start=3000)
    write('content/UI/InfoPopup.prefab.json', root)
    write('content/UI/GenericTip.prefab.json', generic_tip())
    root, _, _ = priced_popup("CardPopup", "Game.CardPopup", {}, card_children, h=640, start=6000)
    write('content/UI/CardPopup.prefab.json', root)
    write('content/UI/BoxPopup.prefab.json', box_popup())
