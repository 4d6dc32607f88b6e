#!/usr/bin/env python3
"""Makes the small country flag pictures under content/CountryFlags/<code>.png (simplified drawings,
30 x 20 pixels). The made files are committed; run this only to remake them:
    tools/flags/make-flags.py [content-dir]"""
import pathlib
import struct
import sys
import zlib

W, H = 30, 20
RED, WHITE, BLUE = (200, 16, 46), (255, 255, 255), (1, 33, 105)
BLACK, GOLD, GREEN = (0, 0, 0), (255, 206, 0), (0, 108, 53)


def png(pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(colour_at):
    return [[colour_at(x, y) for x in range(W)] for y in range(H)]


def vertical(*colours):
    return draw(lambda x, y: colours[x * len(colours) // W])


def horizontal(*colours):
    return draw(lambda x, y: colours[y * len(colours) // H])


def britain(x, y):
    cx, cy = x - (W - 1) / 2, y - (H - 1) / 2
    if abs(cx) <= 1.5 or abs(cy) <= 1.5:
        return RED
    if abs(cx) <= 3 or abs(cy) <= 3:
        return WHITE
    if abs(abs(cx) * H - abs(cy) * W) <= 1.2 * W:
        return WHITE
    return BLUE


def states(x, y):
    if x < 12 and y < 11:
        return WHITE if (x + y) % 4 == 0 else BLUE
    return RED if (y * 13 // H) % 2 == 0 else WHITE


def japan(x, y):
    return RED if (x - (W - 1) / 2) ** 2 + (y - (H - 1) / 2) ** 2 <= 36 else WHITE


def saudi(x, y):
    return WHITE if 6 <= x <= 23 and 7 <= y <= 10 else GREEN


FLAGS = {
    "GB": draw(britain),
    "US": draw(states),
    "JP": draw(japan),
    "FR": vertical(BLUE, WHITE, RED),
    "IT": vertical(GREEN, WHITE, RED),
    "DE": horizontal(BLACK, RED, GOLD),
    "SA": draw(saudi),
}

if __name__ == "__main__":
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "content"
    folder = content / "CountryFlags"
    folder.mkdir(parents=True, exist_ok=True)
    for code, pixels in FLAGS.items():
        (folder / f"{code}.png").write_bytes(png(pixels))
    print(f"make-flags: {len(FLAGS)} flags written under {folder}")
