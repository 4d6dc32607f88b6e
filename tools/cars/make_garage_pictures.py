"""The garage's pictures under content/UI/Garage, which the menu scene's GraphicManager lists: one side
view per car of the configuration asset (in id order, in the car's first body colour), one icon per part
kind (engine, armor, hammer, circular saw, machine gun, laser gun), one per look type (body colour, front
bumper, rear bumper, skirts, hood, spoiler, rims, rim colour, decal: "Visual0" .. "Visual8"), and the placeholder and unknown car
and part pictures. Run from the repository root: python3 tools/cars/make_garage_pictures.py"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
FOLDER = "UI/Garage"
W, H = 128, 64

# the first body colour of each car body, in car id order
CARS = [
    (0.85, 0.15, 0.12), (0.1, 0.45, 0.9), (0.95, 0.75, 0.08), (0.2, 0.65, 0.35),
    (0.55, 0.1, 0.6), (0.08, 0.08, 0.1), (0.9, 0.55, 0.05), (0.35, 0.4, 0.2),
]
# the cab height of each car (a share of the picture), taller for the industry class
CABS = [0.3, 0.26, 0.22, 0.3, 0.25, 0.21, 0.42, 0.46]


def png(path, width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(name, width, height, shade):
    """A picture whose pixel at (x, y), y down, is shade(x, y) as an RGBA byte tuple."""
    folder = os.path.join(ROOT, FOLDER)
    os.makedirs(folder, exist_ok=True)
    png(os.path.join(folder, name + ".png"), width, height,
        [shade(x, y) for y in range(height) for x in range(width)])
    with open(os.path.join(folder, name + ".sprite.json"), "w") as f:
        json.dump({"pivot": [0.5, 0.5], "pixelsPerUnit": 100}, f, indent=1)
        f.write("\n")


def rgba(color, alpha=255):
    return tuple(int(round(c * 255)) for c in color) + (alpha,)


CLEAR = (0, 0, 0, 0)


def car_shade(color, cab):
    body, glass, tyre = rgba(color), rgba((0.6, 0.75, 0.85)), rgba((0.06, 0.06, 0.06))

    def shade(x, y):
        u, v = x / W, y / H
        for cx in (0.25, 0.75):
            if (u - cx) ** 2 * 4 + (v - 0.78) ** 2 < 0.018:
                return tyre
        if 0.05 <= u <= 0.95 and 0.5 <= v <= 0.78:
            return body
        if 0.28 <= u <= 0.7 and 0.5 - cab <= v < 0.5:
            return glass if 0.32 <= u <= 0.66 and v > 0.5 - cab + 0.05 else body
        return CLEAR
    return shade


def icon_shade(kind):
    metal, dark, glow = rgba((0.75, 0.77, 0.8)), rgba((0.25, 0.27, 0.3)), rgba((0.2, 0.9, 1.0))

    def shade(x, y):
        u, v = x / 64 - 0.5, y / 64 - 0.5
        r2 = u * u + v * v
        if kind == "Engine":
            return metal if abs(u) < 0.3 and abs(v) < 0.22 else dark if abs(u) < 0.36 and abs(v) < 0.28 else CLEAR
        if kind == "Armor":
            return metal if abs(u) < 0.32 - max(v, 0) * 0.6 and -0.35 < v < 0.4 else CLEAR
        if kind == "Hammer":
            return metal if (abs(u) < 0.3 and -0.35 < v < -0.12) else dark if abs(u) < 0.06 and v < 0.4 else CLEAR
        if kind == "Saw":
            return CLEAR if r2 < 0.01 else metal if r2 < 0.1 else dark if r2 < 0.14 else CLEAR
        if kind == "Gun":
            return dark if (-0.4 < u < 0.4 and abs(v) < 0.07) or (-0.4 < u < -0.2 and 0 < v < 0.3) else CLEAR
        if kind == "Laser":
            return glow if -0.05 < u < 0.45 and abs(v) < 0.03 else dark if -0.4 < u < 0 and abs(v) < 0.12 else CLEAR
        return rgba((0.5, 0.5, 0.5)) if abs(u) < 0.4 and abs(v) < 0.4 else CLEAR
    return shade


def visual_shade(kind):
    """A look type's icon: a car's side outline with the piece of that type highlighted."""
    paint, dark, hi = rgba((0.75, 0.77, 0.8)), rgba((0.25, 0.27, 0.3)), rgba((1.0, 0.8, 0.2))

    def shade(x, y):
        u, v = x / 64, y / 64
        wheel = any((u - cx) ** 2 + (v - 0.66) ** 2 < 0.009 for cx in (0.27, 0.73))
        rim = any((u - cx) ** 2 + (v - 0.66) ** 2 < 0.0035 for cx in (0.27, 0.73))
        body = 0.08 <= u <= 0.92 and 0.45 <= v <= 0.66
        cab = 0.3 <= u <= 0.68 and 0.3 <= v < 0.45
        pieces = {
            1: 0.84 <= u <= 0.95 and 0.56 <= v <= 0.68, 2: 0.05 <= u <= 0.16 and 0.56 <= v <= 0.68,
            3: 0.35 <= u <= 0.65 and 0.63 <= v <= 0.68, 4: 0.68 <= u <= 0.9 and 0.42 <= v <= 0.47,
            5: (0.06 <= u <= 0.22 and 0.3 <= v <= 0.34) or (0.12 <= u <= 0.14 and 0.34 <= v <= 0.45),
            8: 0.2 <= u <= 0.8 and 0.52 <= v <= 0.56}
        if kind in (6, 7) and rim:
            return hi
        if pieces.get(kind, False):
            return hi
        if wheel:
            return dark
        if body or cab:
            return hi if kind == 0 else paint
        return CLEAR
    return shade


def main():
    for i, (color, cab) in enumerate(zip(CARS, CABS)):
        picture(f"Car{i}", W, H, car_shade(color, cab))
    picture("UnknownCar", W, H, car_shade((0.35, 0.35, 0.38), 0.3))
    for kind in ("Engine", "Armor", "Hammer", "Saw", "Gun", "Laser"):
        picture(f"Part{kind}", 64, 64, icon_shade(kind))
    picture("UnknownPart", 64, 64, icon_shade("Unknown"))
    for kind in range(9):
        picture(f"Visual{kind}", 64, 64, visual_shade(kind))
    picture("Placeholder", 64, 64, lambda x, y: (128, 128, 128, 255))


if __name__ == "__main__":
    main()
