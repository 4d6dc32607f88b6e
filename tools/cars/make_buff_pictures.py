"""The buffs' pictures under content/UI/Buffs, which the menu scene's GraphicManager lists by buff type
(its `buffs`, in the order of the buff types): a round badge in the buff's colour with a white sign on
it, so the three-reel picker and the buff pick-ups show what they give. Run from the repository root:
python3 tools/cars/make_buff_pictures.py"""
import json
import math
import os

from make_garage_pictures import CLEAR, png, rgba

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
FOLDER = "UI/Buffs"
SIZE = 128


def ring(r2, inner, outer):
    return inner * inner <= r2 <= outer * outer


def box(u, v, cx, cy, hw, hh):
    return abs(u - cx) <= hw and abs(v - cy) <= hh


def chevron(u, v, cx, width=0.09):
    """A '>' centred at cx."""
    return abs((u - cx) - (0.18 - abs(v))) < width and abs(v) < 0.22


def up_arrow(u, v):
    return (v < -0.05 and abs(u) < (v + 0.38) * 0.9) or box(u, v, 0, 0.12, 0.07, 0.2)


def clock(u, v, r2):
    return ring(r2, 0.25, 0.32) or box(u, v, 0, -0.09, 0.035, 0.11) or box(u, v, 0.07, 0, 0.1, 0.035)


def hourglass(u, v):
    return abs(v) < 0.3 and abs(u) < abs(v) * 0.8 + 0.03 or box(u, v, 0, -0.32, 0.22, 0.03) or box(u, v, 0, 0.32, 0.22, 0.03)


def heart(u, v):
    x, y = u / 0.32, -v / 0.32 + 0.15
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 < 0


def drop(u, v):
    # a droplet: round at the bottom, pointed at the top
    return (u * u + (v - 0.1) ** 2 < 0.05) or (v < 0.1 and abs(u) < (v + 0.34) * 0.55 and v > -0.34)


# The buff types in their order (game/core/types/BuffType.h), each with its badge colour and sign.
SIGNS = [
    ("Speed", (0.1, 0.55, 0.95), lambda u, v, r2: chevron(u, v, -0.1) or chevron(u, v, 0.12)),
    ("Drift", (0.6, 0.3, 0.9), lambda u, v, r2: ring(r2, 0.18, 0.28) and not (u > 0 and v > 0)),
    ("Jump", (0.2, 0.7, 0.3), lambda u, v, r2: up_arrow(u, v)),
    ("Hill", (0.45, 0.6, 0.2), lambda u, v, r2: 0.28 > v > -0.25 and abs(u) < (v + 0.25) * 0.75),
    ("OffRoad", (0.6, 0.42, 0.2),
     lambda u, v, r2: abs(u) < 0.32 and any(abs(v - c - 0.06 * math.sin(u * 18)) < 0.04 for c in (-0.12, 0.08))),
    ("Time", (0.95, 0.6, 0.1), lambda u, v, r2: clock(u, v, r2)),
    ("Nitro", (1.0, 0.4, 0.05), lambda u, v, r2: drop(u, -v * 1.1)),
    ("Repair", (0.2, 0.75, 0.55), lambda u, v, r2: box(u, v, 0, 0, 0.08, 0.28) or box(u, v, 0, 0, 0.28, 0.08)),
    ("TimeBank", (0.85, 0.7, 0.15), lambda u, v, r2: hourglass(u, v)),
    ("BulletTime", (0.35, 0.35, 0.8), lambda u, v, r2: box(u, v, -0.1, 0, 0.06, 0.25) or box(u, v, 0.1, 0, 0.06, 0.25)),
    ("Missile", (0.85, 0.2, 0.2),
     lambda u, v, r2: box(u, v, 0, 0.05, 0.07, 0.22) or (-0.17 > v > -0.35 and abs(u) < (v + 0.35) * 0.45)
     or (0.12 < v < 0.3 and abs(u) < 0.07 + (v - 0.12) * 0.8)),
    ("PitStop", (0.25, 0.5, 0.7),
     lambda u, v, r2: ring(r2, 0.0, 0.1) or (ring(r2, 0.2, 0.3) and abs(math.atan2(v, u) % (math.pi / 3) - math.pi / 6) > 0.2)),
    ("MaxHp", (0.9, 0.2, 0.35), lambda u, v, r2: heart(u, v)),
    ("Melee", (0.7, 0.45, 0.2), lambda u, v, r2: box(u, v, 0, -0.2, 0.24, 0.09) or box(u, v, 0, 0.07, 0.05, 0.26)),
    ("Ranged", (0.4, 0.45, 0.5),
     lambda u, v, r2: ring(r2, 0.2, 0.26) or box(u, v, 0, 0, 0.025, 0.34) or box(u, v, 0, 0, 0.34, 0.025)),
    ("Shield", (0.2, 0.6, 0.85), lambda u, v, r2: -0.3 < v < 0.32 and abs(u) < 0.27 - max(v, 0) * 0.8),
    ("CoinMagnet", (0.9, 0.75, 0.1),
     lambda u, v, r2: (ring(u * u + (v - 0.02) ** 2, 0.12, 0.27) and v > 0.02) or (0.12 <= abs(u) <= 0.27 and -0.25 < v <= 0.02)),
    ("BloodThirst", (0.6, 0.05, 0.1), lambda u, v, r2: drop(u, v)),
]
WHITE = (255, 255, 255, 255)
EDGE = (0.05, 0.06, 0.1)


def shade_for(color, sign):
    badge, edge = rgba(color), rgba(EDGE)

    def shade(x, y):
        u, v = (x + 0.5) / SIZE - 0.5, (y + 0.5) / SIZE - 0.5
        r2 = u * u + v * v
        if r2 > 0.48 * 0.48:
            return CLEAR
        if r2 > 0.44 * 0.44:
            return edge
        return WHITE if sign(u, v, r2) else badge
    return shade


def main():
    folder = os.path.join(ROOT, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, color, sign in SIGNS:
        shade = shade_for(color, sign)
        png(os.path.join(folder, name + ".png"), SIZE, SIZE, [shade(x, y) for y in range(SIZE) for x in range(SIZE)])
        with open(os.path.join(folder, name + ".sprite.json"), "w") as f:
            json.dump({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
