#!/usr/bin/env python3
"""Makes the race HUD's arrow picture: a white arrow head pointing up with soft edges, so the window
tints it (the ghost arrow takes the ghost's body colour) and turns it."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))

from parts import write_white_png

SIZE = 128
OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI" / "Hud"


def arrow():
    """A chevron: the tip at the top centre, the wings down to the lower corners, a notch below."""
    rows = []
    for y in range(SIZE):
        row = []
        v = y / (SIZE - 1)  # 0 at the top (the image's first row) to 1 at the bottom
        for x in range(SIZE):
            u = abs(x - (SIZE - 1) / 2) / (SIZE / 2)  # 0 at the centre line, 1 at the sides
            outer = 0.06 + 0.9 * u - v  # below the outer edge when negative
            inner = v - (0.55 + 0.9 * u)  # above the notch when negative
            inside = min(-outer, -inner, 0.97 - u, 0.97 - v)
            row.append(int(round(min(max(inside * 40, 0), 1) * 255)))
        rows.append(row)
    return rows


OUT.mkdir(parents=True, exist_ok=True)
write_white_png(OUT / "Arrow.png", arrow())
(OUT / "Arrow.sprite.json").write_text('{\n "pivot": [0.5, 0.5],\n "pixelsPerUnit": 100\n}\n')
