#!/usr/bin/env python3
"""Makes the race controls' round pictures: a filled disc and a ring, white with soft edges, so the
window tints them (joystick ring and knob, nitro button, gauge, picker buttons)."""
import math
import pathlib
import struct
import zlib

SIZE = 128
OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "UI" / "GameControls"


def png(path, alpha):
    rows = b"".join(b"\x00" + bytes(v for a in row for v in (255, 255, 255, a)) for row in alpha)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    path.write_bytes(data)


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
png(OUT / "Disc.png", shape(-1, 0.97))
png(OUT / "Ring.png", shape(0.82, 0.97))
for name in ("Disc", "Ring"):
    (OUT / f"{name}.sprite.json").write_text('{\n "pivot": [0.5, 0.5],\n "pixelsPerUnit": 100\n}\n')
