#!/usr/bin/env python3
"""Writes the small textures of the track materials into content/tracks/textures.

asphalt.png: grey asphalt with a little grain and white edge lines near u = 0 and u = 1 (u runs
across the road, v along it). kerb.png: red and white blocks along v. Run from anywhere:
    python3 tools/tracks/make_textures.py
"""
import os
import random
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        block = kind + data
        return struct.pack(">I", len(data)) + block + struct.pack(">I", zlib.crc32(block) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                  chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "tracks", "textures")
    os.makedirs(folder, exist_ok=True)
    grain = random.Random(29)
    size = 64

    def asphalt(x, y):
        u = (x + 0.5) / size
        if 0.03 <= u <= 0.07 or 0.93 <= u <= 0.97:
            return (232, 232, 226)
        g = 78 + grain.randint(-6, 6)
        return (g, g, g + 3)

    write_png(os.path.join(folder, "asphalt.png"), size, size, asphalt)
    write_png(os.path.join(folder, "kerb.png"), 4, 8, lambda x, y: (206, 32, 28) if y < 4 else (238, 238, 238))


if __name__ == "__main__":
    main()
