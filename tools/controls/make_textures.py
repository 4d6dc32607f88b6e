#!/usr/bin/env python3
"""Makes the race controls' round pictures: a filled disc and a ring, white with soft edges, so the
window tints them (joystick ring and knob, nitro button, gauge, picker buttons)."""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import write_white_png

SIZE = 128
OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI" / "GameControls"


def shape(inner, outer):
    centre = (SIZE - 1) / 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = math.hypot(x - centre, y - centre) / (SIZE / 2)
            a = min(max((outer - r) * 40, 0), 1) * min(max((r - inner) * 40, 0), 1)
            row.append(int(round(a * 255)))
        rows.append(row)
    return rows


OUT.mkdir(parents=True, exist_ok=True)
write_white_png(OUT / "Disc.png", shape(-1, 0.97))
write_white_png(OUT / "Ring.png", shape(0.82, 0.97))
for name in ("Disc", "Ring"):
    (OUT / f"{name}.sprite.json").write_text('{\n "pivot": [0.5, 0.5],\n "pixelsPerUnit": 100\n}\n')
