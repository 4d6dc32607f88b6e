#!/usr/bin/env python3
"""Writes the menu pictures of the packaged maps, content/UI/Maps/Map{id}.png with their sprite files: a
sky over the map's ground with its road running into the distance, in the map's own colours; and its
theme badge, Theme{id}.png, a disc of its ground under its sky; and the pictures of a map not yet known
(a room's random map), UnknownMap.png and UnknownTheme.png, grey under a question mark. Sets each map's
"image" and "theme" in content/DefaultGameConfiguration.json to them. Run it from anywhere after
adding a map or changing a map's look."""
import json
import pathlib
import re
import struct
import zlib

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
WIDTH, HEIGHT = 256, 160
# Sky and ground of each map, by id; a map not listed takes the last.
LOOKS = {
    0: ((110, 170, 235), (96, 150, 84)),
    1: ((120, 175, 240), (104, 160, 90)),
    2: ((240, 170, 110), (190, 150, 100)),
    3: ((70, 90, 150), (80, 110, 90)),
    4: ((150, 200, 235), (220, 225, 235)),
}
UNKNOWN = ((150, 154, 164), (112, 116, 124))  # sky and ground of the unknown map
ROAD = (70, 72, 80)
# A question mark on a 5 x 7 grid, top row first.
QUESTION = ["01110", "10001", "00001", "00110", "00100", "00000", "00100"]
LINE = (235, 235, 235)


def png(path, width, height, pixel):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    def rgba(colour):
        return bytes(colour) + (b"\xff" if len(colour) == 3 else b"")
    raw = b"".join(b"\x00" + b"".join(rgba(pixel(x, y)) for x in range(width)) for y in range(height))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(sky, ground):
    horizon = HEIGHT * 2 // 5

    def pixel(x, y):
        if y < horizon:  # the sky lightens towards the horizon
            t = y / horizon
            return tuple(int(c + (255 - c) * 0.35 * t) for c in sky)
        depth = (y - horizon) / (HEIGHT - horizon)  # 0 at the horizon, 1 at the bottom
        middle = WIDTH / 2 + 40 * (1 - depth) ** 2  # the road bends away to the right
        half = 6 + 90 * depth
        if abs(x - middle) <= half:
            if abs(x - middle) < 1 + 2 * depth and int(depth * 12) % 2 == 0:
                return LINE
            return ROAD
        return tuple(int(c * (0.8 + 0.2 * depth)) for c in ground)
    return pixel


def with_question_mark(pixel, width, height, cell):
    """The picture with a white question mark of cell-sized squares in its middle."""
    left = (width - 5 * cell) // 2
    top = (height - 7 * cell) // 2

    def marked(x, y):
        col, row = (x - left) // cell, (y - top) // cell
        if 0 <= col < 5 and 0 <= row < 7 and x >= left and y >= top and QUESTION[row][col] == "1":
            return (250, 250, 250, 255)
        return pixel(x, y)
    return marked


def badge(sky, ground):
    size = 64

    def pixel(x, y):
        dx, dy = x - size / 2 + 0.5, y - size / 2 + 0.5
        if dx * dx + dy * dy > (size / 2 - 1) ** 2:
            return (255, 255, 255, 0)
        return sky if y < size / 2 else ground
    return size, pixel


def main():
    folder = CONTENT / "UI" / "Maps"
    folder.mkdir(parents=True, exist_ok=True)
    configuration_path = CONTENT / "DefaultGameConfiguration.json"
    text = configuration_path.read_text()
    for entry in json.loads(text)["maps"]:
        map_id = entry["id"]
        sky, ground = LOOKS.get(map_id, LOOKS[max(LOOKS)])
        png(folder / f"Map{map_id}.png", WIDTH, HEIGHT, picture(sky, ground))
        size, pixel = badge(sky, ground)
        png(folder / f"Theme{map_id}.png", size, size, pixel)
        for name in (f"Map{map_id}", f"Theme{map_id}"):
            (folder / f"{name}.sprite.json").write_text(
                json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, indent=1) + "\n")
    png(folder / "UnknownMap.png", WIDTH, HEIGHT, with_question_mark(picture(*UNKNOWN), WIDTH, HEIGHT, 16))
    size, pixel = badge(*UNKNOWN)
    png(folder / "UnknownTheme.png", size, size, with_question_mark(pixel, size, size, 6))
    for name in ("UnknownMap", "UnknownTheme"):
        (folder / f"{name}.sprite.json").write_text(json.dumps({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, indent=1) + "\n")
    # The maps' "image" and "theme" lines, each after its map's id, in the file's own layout.
    start = text.index('"maps": [')
    end = text.index("\n  ],", start)
    maps = re.sub(r'\n      "(image|theme)": [^\n]*', "", text[start:end])
    maps = re.sub(r'(\n    \{\n      "id": (\d+),)',
                  lambda m: m.group(1) + f'\n      "image": {{"resource": "UI/Maps/Map{m.group(2)}"}},'
                                      f'\n      "theme": {{"resource": "UI/Maps/Theme{m.group(2)}"}},', maps)
    configuration_path.write_text(text[:start] + maps + text[end:])

if __name__ == "__main__":
    main()
