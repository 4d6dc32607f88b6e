"""The pieces the window-template scripts build their JSON from (rectangles, images, labels, groups,
objects and references) and the white, alpha-only pictures the windows tint. Each script numbers its
objects from its own start (`start_ids`), so that the templates' ids never clash."""
import itertools
import struct
import zlib

DISC = {"resource": "UI/GameControls/Disc"}
RING = {"resource": "UI/GameControls/Ring"}
FONT = {"resource": "fonts/NotoSansCJK-Regular"}
ROOT = (1920, 1080)  # the reference resolution of the UI's canvas
_ids = itertools.count(1)


def start_ids(first):
    global _ids
    _ids = itertools.count(first)


def new_id():
    return next(_ids)


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5), parent=ROOT):
    """An element's rectangle; an offset `pos` within a `parent` of that size becomes part of the
    anchors, so the element keeps its place on screens of any shape."""
    anchor_max = anchor_max or anchor_min
    shift = (pos[0] / parent[0], pos[1] / parent[1])
    lo = (round(anchor_min[0] + shift[0], 4), round(anchor_min[1] + shift[1], 4))
    hi = (round(anchor_max[0] + shift[0], 4), round(anchor_max[1] + shift[1], 4))
    return {"type": "Engine.RectTransform", "id": new_id(), "fields": {
        "_anchorMin": {"x": lo[0], "y": lo[1]}, "_anchorMax": {"x": hi[0], "y": hi[1]},
        "_sizeDelta": {"x": size[0], "y": size[1]}, "_pivot": {"x": pivot[0], "y": pivot[1]}}}


def full():
    return rect((0, 0), (1, 1))


def image(color, sprite=None, raycast=False, enabled=True, fill=None, method="Radial360", origin=None):
    fields = {"_color": color, "_raycastTarget": raycast}
    if sprite:
        fields["_sprite"] = sprite
    if fill is not None:
        fields.update({"_type": "Filled", "_fillMethod": method, "_fillAmount": fill})
        if origin is not None:
            fields["_fillOrigin"] = origin
    component = {"type": "Engine.Image", "id": new_id(), "fields": fields}
    if not enabled:
        component["enabled"] = False
    return component


def label(key, size, color=rgba(1, 1, 1), align="MiddleCenter"):
    return {"type": "Vantrel.UI.Label", "id": new_id(), "fields": {
        "labelController": {"localizedStringKey": key}, "_font": FONT, "_fontSize": size, "defaultFontSize": size,
        "_alignment": align, "_color": color, "_raycastTarget": False}}


def group(alpha=1.0, interactable=True, blocks=True):
    return {"type": "Engine.CanvasGroup", "id": new_id(), "fields": {
        "_alpha": alpha, "_interactable": interactable, "_blocksRaycasts": blocks}}


def obj(name, components, children=(), active=True):
    node = {"name": name, "id": new_id(), "components": list(components)}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def ref(component):
    return {"ref": component["id"]}


def oref(node):
    return {"ref": node["id"]}


def write_white_png(path, alpha):
    """Writes a square RGBA picture, white throughout, whose rows of alpha are `alpha` (0 to 255)."""
    size = len(alpha)
    rows = b"".join(b"\x00" + bytes(v for a in row for v in (255, 255, 255, a)) for row in alpha)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    path.write_bytes(data)


def scroll_view(content, content_rect, anchor_min, anchor_max, horizontal=False):
    """A scroll view in the given anchors over `content` (whose rectangle is `content_rect`), with its
    viewport mask and a Game.ScrollHelper; returns the node and the helper."""
    viewport_rect = full()
    viewport = obj("Viewport", [viewport_rect, image(rgba(1, 1, 1, 0.01), raycast=True),
                                {"type": "Engine.RectMask2D", "id": new_id(), "fields": {}}], [content])
    scroll_rect = {"type": "Engine.ScrollRect", "id": new_id(), "fields": {
        "_content": ref(content_rect), "_viewport": ref(viewport_rect), "_horizontal": horizontal,
        "_vertical": not horizontal}}
    helper = {"type": "Game.ScrollHelper", "id": new_id(), "fields": {}}
    return obj("Scroll", [rect(anchor_min, anchor_max), scroll_rect, helper], [viewport]), helper
