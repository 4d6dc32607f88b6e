"""The rank badge that the lobby, the ranks window and the ranking cards show: the tier's symbol with the
division's symbol over it, each with a shine of its own, and the symbols' pictures,
content/UI/Ranks/Tier<N>.png and Division<N>.png, one pair per tier (bronze to champion). Every script
that places a badge writes the pictures too; they come out the same each time."""
import json
import pathlib
import struct
import zlib

from parts import full, image, new_id, obj, ref, rgba

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
# Bronze, silver, gold, platinum, diamond, champion.
TIER_COLOURS = [(0.7, 0.45, 0.25), (0.75, 0.78, 0.82), (1.0, 0.8, 0.25), (0.35, 0.85, 0.9), (0.55, 0.4, 1.0),
                (1.0, 0.35, 0.3)]
PICTURE = 64


def _png(path, pixel):
    rows = b"".join(b"\x00" + bytes(c for x in range(PICTURE) for c in pixel(x, y)) for y in range(PICTURE))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", PICTURE, PICTURE, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def _inside_shield(x, y, inset):
    """A shield: straight sides down to two thirds of its height, then a point at the bottom."""
    left, right, top, waist, tip = 6 + inset, 57 - inset, 5 + inset, 38, 60 - inset
    if y < top or y > tip or x < left or x > right:
        return False
    if y <= waist:
        return True
    half = (right - left) / 2 * (tip - y) / (tip - waist)
    return abs(x - (left + right) / 2) <= half


def _tier_pixel(colour):
    r, g, b = (int(255 * c) for c in colour)
    def pixel(x, y):
        if not _inside_shield(x, y, 0):
            return (0, 0, 0, 0)
        if not _inside_shield(x, y, 4):
            return (r * 3 // 5, g * 3 // 5, b * 3 // 5, 255)  # the rim
        return (r, g, b, 255)
    return pixel


def _division_pixel(count):
    """`count` white pips in a row across the shield's middle."""
    step, radius = 8.5, 3.8
    first = PICTURE / 2 - step * (count - 1) / 2
    def pixel(x, y):
        for k in range(count):
            if (x + 0.5 - (first + k * step)) ** 2 + (y + 0.5 - 30) ** 2 <= radius * radius:
                return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return pixel


def write_symbols():
    """Writes the pictures; returns the symbols list of a badge (tier and division sprite per tier)."""
    folder = CONTENT / "UI" / "Ranks"
    folder.mkdir(parents=True, exist_ok=True)
    symbols = []
    for tier, colour in enumerate(TIER_COLOURS):
        for name, pixel in ((f"Tier{tier}", _tier_pixel(colour)), (f"Division{tier}", _division_pixel(tier + 1))):
            _png(folder / f"{name}.png", pixel)
            (folder / f"{name}.sprite.json").write_text(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100},
                                                                   indent=1) + "\n")
        symbols.append({"tier": {"resource": f"UI/Ranks/Tier{tier}"},
                        "division": {"resource": f"UI/Ranks/Division{tier}"}})
    return symbols


def _shine():
    return {"type": "Engine.ShineEffect", "id": new_id(), "fields": {
        "_duration": 0.8, "_width": 0.3, "_softness": 0.6, "_brightness": 1.3, "_shineColor": rgba(1, 1, 0.9),
        "_rotation": 30, "_loop": False, "_playOnEnable": False, "_ignoreTimeScale": True}}


def rank_badge(name, place, extra=()):
    """A badge node in `place`: returns the node, its Game.RankBadge and the tier symbol's shine.
    `extra` components go on the badge's own object (an animation of the badge, say)."""
    symbols = write_symbols()
    tier_image = image(rgba(1, 1, 1), symbols[0]["tier"])
    division_image = image(rgba(1, 1, 1), symbols[0]["division"])
    tier_shine, division_shine = _shine(), _shine()
    badge = {"type": "Game.RankBadge", "id": new_id(), "fields": {
        "tierImage": ref(tier_image), "divisionImage": ref(division_image), "tierShiny": ref(tier_shine),
        "divisionShiny": ref(division_shine), "symbols": symbols}}
    node = obj(name, [place, tier_image, badge, tier_shine, *extra],
               [obj("Division", [full(), division_image, division_shine])])
    return node, badge, tier_shine
