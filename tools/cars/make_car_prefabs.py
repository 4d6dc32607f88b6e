"""The car body templates under content/Prefabs/Cars: one prefab per car of the configuration asset
(listed in the game scene's GameManager `cars` in id order), the look pieces its CarCustomizer combines
(per car: body, interior, bumpers, skirts, hoods, spoilers and head lamps; shared: rims, tire, brake and the
decals), the paints and the lamp mask, and the wheel-spray template content/WaterEffect.prefab.json.

A template is built with its nose along +z; its Body's `localRot` turns it half round under the player
car, whose nose is its -z. Run from the repository root: python3 tools/cars/make_car_prefabs.py"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
CARS = "Prefabs/Cars"

# name, body colours (the look's palette, the first is the default), width, shell height, length
BODIES = [
    ("Falcon", [(0.85, 0.15, 0.12), (0.1, 0.35, 0.85), (0.95, 0.95, 0.95)], 1.9, 0.55, 4.2),
    ("Viper", [(0.1, 0.45, 0.9), (0.9, 0.85, 0.1), (0.1, 0.1, 0.12)], 1.9, 0.5, 4.3),
    ("Thunder", [(0.95, 0.75, 0.08), (0.6, 0.1, 0.7), (0.15, 0.7, 0.3)], 1.9, 0.45, 4.4),
    ("Comet", [(0.2, 0.65, 0.35), (0.95, 0.95, 0.95), (0.85, 0.4, 0.1)], 1.85, 0.55, 4.1),
    ("Lynx", [(0.55, 0.1, 0.6), (0.9, 0.9, 0.2), (0.1, 0.1, 0.12)], 1.9, 0.48, 4.35),
    ("Phantom", [(0.08, 0.08, 0.1), (0.85, 0.1, 0.15), (0.7, 0.72, 0.75)], 1.95, 0.42, 4.5),
    ("Titan", [(0.9, 0.55, 0.05), (0.25, 0.3, 0.35), (0.95, 0.95, 0.95)], 2.0, 0.75, 4.7),
    ("Mammoth", [(0.35, 0.4, 0.2), (0.6, 0.15, 0.1), (0.2, 0.35, 0.6)], 2.0, 0.8, 4.9),
]
# The five body colours every car offers after its own three.
SHARED_BODY_COLORS = [(0.05, 0.05, 0.06), (0.55, 0.56, 0.58), (0.1, 0.7, 0.2), (0.35, 0.8, 0.9), (0.6, 0.35, 0.15)]
RIM_COLORS = [(0.75, 0.76, 0.78), (0.08, 0.08, 0.09), (0.85, 0.65, 0.2), (0.85, 0.12, 0.1), (0.15, 0.4, 0.9),
              (0.95, 0.95, 0.95)]
# The texture coordinates of painted faces lie left of PAINT_U; those of the tail lamps right of LAMP_U,
# where the body's lamp mask is white (the brake lights glow through the paint's emission map) and the
# decals are clear.
PAINT_U = 0.6
LAMP_U = 0.8
WHEEL_RADIUS = 0.36
SUSPENSION = 0.3
SPRING = 90000
DAMPER = 9000
# The share of the travel at which the spring holds the car's weight.
REST_POINT = 0.4


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


class MeshBuilder:
    def __init__(self, sub_meshes=1):
        self.v, self.n, self.uv, self.colors = [], [], [], []
        self.tris = [[] for _ in range(sub_meshes)]
        # Texture coordinates of the next faces: u from u0 to u1; and their vertex colour (None: none).
        self.u_range = (0.0, PAINT_U)
        self.color = None

    def quad(self, corners, normal, sub_mesh=0):
        """One flat face, clockwise when seen from the side its normal points to."""
        a, b, c, d = corners
        if dot(cross(sub(b, a), sub(c, a)), normal) < 0:
            a, b, c, d = d, c, b, a
        base = len(self.v)
        u0, u1 = self.u_range
        for p, t in zip((a, b, c, d), ((u0, 0), (u1, 0), (u1, 1), (u0, 1))):
            self.v.append(p)
            self.n.append(normal)
            self.uv.append(t)
            if self.color is not None:
                self.colors.append(self.color)
        self.tris[sub_mesh] += [base, base + 1, base + 2, base, base + 2, base + 3]

    def cylinder(self, radius, x0, x1, segments=16, inner=0.0):
        """A ring (a disc when inner is 0) around the x axis from x0 to x1: its outer side and two faces."""
        import math
        ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments)) for i in range(segments)]
        for i in range(segments):
            (c0, s0), (c1, s1) = ring[i], ring[(i + 1) % segments]
            mid = ((c0 + c1) / 2, (s0 + s1) / 2)
            self.quad([(x0, radius * c0, radius * s0), (x1, radius * c0, radius * s0), (x1, radius * c1, radius * s1),
                       (x0, radius * c1, radius * s1)], (0, mid[0], mid[1]))
            for x, nx in ((x0, -1), (x1, 1)):
                self.quad([(x, inner * c0, inner * s0), (x, radius * c0, radius * s0), (x, radius * c1, radius * s1),
                           (x, inner * c1, inner * s1)], (nx, 0, 0))

    def box(self, lo, hi, sub_mesh=0, top_shrink=(0.0, 0.0)):
        """A box from lo to hi; its top face drawn in by top_shrink (x, z) for a rounded look."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        sx, sz = top_shrink
        t = [(x0 + sx, y1, z0 + sz), (x1 - sx, y1, z0 + sz), (x1 - sx, y1, z1 - sz), (x0 + sx, y1, z1 - sz)]
        b = [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]
        self.quad(t, (0, 1, 0), sub_mesh)
        self.quad(b, (0, -1, 0), sub_mesh)
        self.quad([b[0], b[1], t[1], t[0]], (0, 0, -1), sub_mesh)
        self.quad([b[2], b[3], t[3], t[2]], (0, 0, 1), sub_mesh)
        self.quad([b[1], b[2], t[2], t[1]], (1, 0, 0), sub_mesh)
        self.quad([b[3], b[0], t[0], t[3]], (-1, 0, 0), sub_mesh)

    def document(self, name):
        doc = {"name": name, "vertices": [round(c, 5) for p in self.v for c in p],
               "normals": [round(c, 5) for p in self.n for c in p],
               "uv": [round(c, 5) for p in self.uv for c in p]}
        if self.colors:
            doc["colors"] = [round(c, 5) for p in self.colors for c in p]
        doc["subMeshes"] = self.tris
        return doc


def body_mesh(name, width, height, length):
    """The painted shell with its roof, and the tail lamps (in the lamp region of the texture)."""
    m = MeshBuilder()
    w, l = width / 2, length / 2
    m.box((-w + 0.06, 0, -l + 0.12), (w - 0.06, height, l - 0.12), 0, (0.08, 0.1))
    cabin_length = length * 0.45
    m.box((-width * 0.37, height + 0.49, -length * 0.1 - cabin_length * 0.4),
          (width * 0.37, height + 0.53, -length * 0.1 + cabin_length * 0.4))
    m.u_range = (LAMP_U, 1.0)
    for side in (-1, 1):
        x0, x1 = sorted((side * (w - 0.18), side * (w - 0.55)))
        z = -l + 0.11
        m.quad([(x0, height * 0.45, z), (x1, height * 0.45, z), (x1, height * 0.85, z), (x0, height * 0.85, z)],
               (0, 0, -1))
    return m.document(name)


def interior_mesh(name, width, cabin_length):
    """Two seats and the dashboard, seen through the cabin glass; placed on the shell's top."""
    m = MeshBuilder()
    for side in (-1, 1):
        x = side * width * 0.18
        m.box((x - 0.2, 0, -0.3), (x + 0.2, 0.2, 0.1))
        m.box((x - 0.2, 0.2, -0.3), (x + 0.2, 0.45, -0.2))
    m.box((-width * 0.38, 0, cabin_length * 0.3), (width * 0.38, 0.3, cabin_length * 0.42))
    return m.document(name)


def bumper_mesh(name, width, height, style):
    """A bumper from its placement outwards along +z: a plain bar (0) or a lipped sports bumper (1)."""
    m = MeshBuilder()
    w = width / 2
    if style == 0:
        m.box((-w + 0.04, 0.05, -0.02), (w - 0.04, height * 0.55, 0.16), 0, (0.03, 0.03))
    else:
        m.box((-w + 0.02, 0.0, -0.02), (w - 0.02, height * 0.5, 0.14), 0, (0.02, 0.02))
        m.box((-w + 0.1, -0.04, 0.1), (w - 0.1, 0.04, 0.3))
        for side in (-1, 1):
            x0, x1 = sorted((side * (w - 0.06), side * (w - 0.3)))
            m.box((x0, height * 0.5, -0.02), (x1, height * 0.7, 0.1))
    return m.document(name)


def skirt_mesh(name, length, style):
    """A side skirt from its placement outwards along -x (the right one is placed mirrored)."""
    m = MeshBuilder()
    l = length / 2 - 0.75 - WHEEL_RADIUS
    if style == 0:
        m.box((-0.1, 0.0, -l), (0.02, 0.14, l))
    else:
        m.box((-0.16, -0.04, -l), (0.02, 0.18, l), 0, (0.03, 0.0))
        m.box((-0.2, -0.06, -l * 0.7), (-0.14, 0.02, l * 0.7))
    return m.document(name)


def hood_mesh(name, width, length, style):
    """A hood on the shell's top, from its placement towards the nose (+z): a raised panel (0) or a
    panel with a scoop (1)."""
    m = MeshBuilder()
    w = width / 2 - 0.15
    depth = length * 0.3
    m.box((-w, 0, 0), (w, 0.06, depth), 0, (0.05, 0.05))
    if style == 1:
        m.box((-0.25, 0.06, depth * 0.2), (0.25, 0.2, depth * 0.6), 0, (0.04, 0.06))
    return m.document(name)


def spoiler_mesh(name, width, style):
    """A rear wing on two posts (1), or a wide high wing (2); the slot's first entry has no wing."""
    m = MeshBuilder()
    span = width * (0.8 if style == 1 else 0.95)
    rise = 0.18 if style == 1 else 0.32
    for side in (-1, 1):
        x = side * span * 0.35
        m.box((x - 0.04, 0, -0.04), (x + 0.04, rise, 0.04))
    m.box((-span / 2, rise, -0.16), (span / 2, rise + 0.05, 0.16))
    if style == 2:
        for side in (-1, 1):
            x0, x1 = sorted((side * span / 2, side * (span / 2 - 0.03)))
            m.box((x0, rise - 0.08, -0.18), (x1, rise + 0.14, 0.18))
    return m.document(name)


def head_lamp_mesh(name, width, height, length):
    m = MeshBuilder()
    w, l = width / 2, length / 2
    for side in (-1, 1):
        x0, x1 = sorted((side * (w - 0.18), side * (w - 0.55)))
        z = l + 0.17
        m.quad([(x0, height * 0.45, z), (x1, height * 0.45, z), (x1, height * 0.8, z), (x0, height * 0.8, z)],
               (0, 0, 1))
    return m.document(name)


def rim_mesh(name, style):
    """A rim around the wheel's axis (x), symmetric so that it shows on either side: a disc with five
    spokes (0), ten thin spokes (1) or a deep dish (2)."""
    import math
    m = MeshBuilder()
    m.color = (1, 1, 1, 1)
    r = WHEEL_RADIUS * 0.68
    m.cylinder(r, -0.1, 0.1, 16, r * 0.86)
    m.cylinder(r * 0.22, -0.11, 0.11, 8)
    spokes, thick = ((5, 0.05), (10, 0.025), (6, 0.07))[style]
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        c, s_ = math.cos(a), math.sin(a)
        t = (-s_ * thick, c * thick)
        for x, nx in ((0.1, 1), (-0.1, -1)):
            p0 = (x, r * 0.2 * c - t[0], r * 0.2 * s_ - t[1])
            p1 = (x, r * 0.2 * c + t[0], r * 0.2 * s_ + t[1])
            p2 = (x, r * 0.88 * c + t[0], r * 0.88 * s_ + t[1])
            p3 = (x, r * 0.88 * c - t[0], r * 0.88 * s_ - t[1])
            m.quad([p0, p1, p2, p3], (nx, 0, 0))
    if style == 2:
        m.cylinder(r * 0.9, -0.09, 0.09, 16, r * 0.75)
    return m.document(name)


def tire_mesh(name):
    m = MeshBuilder()
    m.color = (0.07, 0.07, 0.07, 1)
    m.cylinder(WHEEL_RADIUS, -0.12, 0.12, 20, WHEEL_RADIUS * 0.68)
    return m.document(name)


def brake_mesh(name):
    """The brake disc behind the rim and its caliper."""
    m = MeshBuilder()
    m.color = (0.45, 0.45, 0.47, 1)
    m.cylinder(WHEEL_RADIUS * 0.55, -0.02, 0.02, 16)
    m.color = (0.8, 0.1, 0.08, 1)
    m.box((-0.04, WHEEL_RADIUS * 0.35, -0.06), (0.04, WHEEL_RADIUS * 0.6, 0.06))
    return m.document(name)


def decal_png(path, style):
    """A decal over the painted region: none (0), a racing stripe (1) or two thin stripes (2)."""
    size = 32
    rows = []
    for y in range(size):
        row = b""
        for x in range(size):
            u = (x + 0.5) / size
            if style == 1:
                on = 0.24 < u < 0.36
            elif style == 2:
                on = 0.15 < u < 0.2 or 0.4 < u < 0.45
            else:
                on = False
            row += bytes((245, 245, 245, 255) if on else (0, 0, 0, 0))
        rows.append(row)
    png_rows(path, size, size, rows)


def lamp_mask_png(path):
    """White where the tail lamps' texture coordinates lie, black over the paint."""
    size = 32
    rows = [b"".join(bytes((255, 255, 255, 255) if (x + 0.5) / size > (PAINT_U + LAMP_U) / 2 else (0, 0, 0, 255))
                     for x in range(size)) for _ in range(4)]
    png_rows(path, size, 4, rows)


def png(path, width, height, rgba):
    png_rows(path, width, height, [bytes(rgba) * width for _ in range(height)])


def png_rows(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write(relative, document):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if relative.endswith(".mesh.json"):
            # Meshes are long lists of numbers: one line each keeps them small.
            json.dump(document, f, separators=(",", ":"))
        else:
            json.dump(document, f, indent=1)
        f.write("\n")


def cube(ids, name, position, scale, material, rotation=None, mesh="Cube"):
    node = {"id": ids(), "name": name, "position": list(position), "scale": list(scale), "components": [
        {"type": "Engine.MeshFilter"},
        {"type": "Game.PrimitiveMesh", "fields": {"primitive": mesh}},
        {"type": "Engine.MeshRenderer", "id": ids(), "fields": {"_materials": [{"resource": material}]}}]}
    if rotation:
        node["rotation"] = list(rotation)
    return node


def renderer_id(node):
    return node["components"][2]["id"]


def look_paths(name):
    """What the car may wear (its CarCustomizer's customizableConfig)."""
    meshes = f"{CARS}/meshes"
    return {
        "body": f"{meshes}/{name}Body", "interior": f"{meshes}/{name}Interior",
        "frontBumpers": [f"{meshes}/{name}BumperFront{i}" for i in range(2)],
        "rearBumpers": [f"{meshes}/{name}BumperRear{i}" for i in range(2)],
        "skirts": [f"{meshes}/{name}Skirt{i}" for i in range(2)],
        "hoods": [f"{meshes}/{name}Hood{i}" for i in range(2)],
        "spoilers": [""] + [f"{meshes}/{name}Spoiler{i}" for i in (1, 2)],
        "rims": [f"{meshes}/Wheels/Rim{i}" for i in range(3)], "tires": [f"{meshes}/Wheels/Tire"],
        "brakes": [f"{meshes}/Wheels/Brake"], "decals": [f"{CARS}/textures/Decal{i}" for i in range(3)]}


def rgba(color):
    r, g, b = color
    return {"r": r, "g": g, "b": b, "a": 1}


def body_prefab(car_id, name, colors, width, height, length):
    counter = iter(range(1, 10000))
    ids = lambda: next(counter)
    root_id, body_id, customizer_id, attachments_id = ids(), ids(), ids(), ids()
    clearance = 0.32
    w, l = width / 2, length / 2
    cabin_length = length * 0.45
    # The placements of the pieces, children of the body part: the combined mesh is in its space.
    placements = {}

    def placement(label, position, rotation=None, scale=None):
        node = {"id": ids(), "name": label, "position": list(position)}
        if rotation:
            node["rotation"] = list(rotation)
        if scale:
            node["scale"] = list(scale)
        placements[label] = node

    placement("Interior", (0, height, -length * 0.1))
    placement("BumperFront", (0, 0, l - 0.12))
    placement("BumperRear", (0, 0, -l + 0.12), (0, 180, 0))
    placement("SkirtLeft", (-w + 0.06, 0, 0))
    placement("SkirtRight", (w - 0.06, 0, 0), None, (-1, 1, 1))
    placement("Hood", (0, height, l * 0.3))
    placement("Spoiler", (0, height, -l + 0.3))
    shell_filter, shell_renderer, car_painter = ids(), ids(), ids()
    shell = {"id": ids(), "name": "Body", "position": [0, clearance, 0], "components": [
        {"type": "Engine.MeshFilter", "id": shell_filter},
        {"type": "Engine.MeshRenderer", "id": shell_renderer, "fields": {"_materials": [
            {"resource": f"{CARS}/materials/{name}Paint"}]}},
        {"type": "Game.CarMaterialPropertyBlock", "id": car_painter, "fields": {"mainColor": rgba(colors[0])}}],
        "children": list(placements.values())}
    head_lamps = {"id": ids(), "name": "HeadLamps", "position": [0, clearance, 0], "components": [
        {"type": "Engine.MeshFilter", "fields": {"_mesh": {"resource": f"{CARS}/meshes/{name}HeadLamps"}}},
        {"type": "Engine.MeshRenderer", "id": ids(), "fields": {"_materials": [
            {"resource": f"{CARS}/materials/HeadLamp"}]}}]}
    cabin = cube(ids, "Cabin", (0, clearance + height + 0.25, -length * 0.08), (width * 0.8, 0.5, cabin_length),
                 f"{CARS}/materials/Glass")
    lights = []
    for side, label in ((-1, "L"), (1, "R")):
        lights.append({"id": ids(), "name": "HeadLight" + label, "position": [side * (width / 2 - 0.3), clearance + height * 0.6,
                                                                            length / 2 + 0.1],
                       "components": [{"type": "Engine.Light", "enabled": False, "fields": {
                           "_type": "Point", "_color": {"r": 1, "g": 0.95, "b": 0.8, "a": 1}, "_intensity": 2,
                           "_range": 12}}]})
    # The wheels stand where the car's driving model was tuned: 0.15 m in from the sides, 0.75 m in
    # from the ends.
    x = width / 2 - 0.15
    z = length / 2 - 0.75
    places = [("FL", -x, z), ("FR", x, z), ("RL", -x, -z), ("RR", x, -z)]
    mounts, visuals, wheels, wheel_filters, wheel_renderers = [], [], [], [], []
    for label, wx, wz in places:
        mount_id, wheel_id, visual_id = ids(), ids(), ids()
        mounts.append({"id": mount_id, "name": "Mount" + label,
                       "position": [wx, WHEEL_RADIUS + SUSPENSION, wz], "components": [
                           {"type": "Engine.WheelCollider", "fields": {"_suspensionSpring": {
                               "spring": SPRING, "damper": DAMPER, "targetPosition": REST_POINT}}},
                           {"type": "Game.CarWheel", "id": wheel_id, "fields": {
                               "mode": "PhysicsWheel", "wheelRadius": WHEEL_RADIUS, "springTravel": SUSPENSION,
                               "originDistance": 0, "restLength": SUSPENSION,
                               "springStiffness": SPRING, "damperStiffness": DAMPER}}]})
        wheel_filter, wheel_renderer = ids(), ids()
        visuals.append({"id": visual_id, "name": "Wheel" + label, "position": [wx, WHEEL_RADIUS, wz], "components": [
            {"type": "Engine.MeshFilter", "id": wheel_filter},
            {"type": "Engine.MeshRenderer", "id": wheel_renderer, "fields": {"_materials": [
                {"resource": f"{CARS}/materials/Wheel"}]}}]})
        wheel_filters.append(wheel_filter)
        wheel_renderers.append(wheel_renderer)
        wheels.append({"trans": {"ref": visual_id}, "collider": {"ref": wheel_id}})
    # The nitro flame: a short cone of fire out of the tail, along the body's -z; the nitro sets its length
    # (the particles' lifetime) and the race plays and stops it.
    flame_id = ids()
    flame = {"id": ids(), "name": "ExhaustFire", "position": [0, clearance + 0.25, -length / 2 - 0.05],
             "rotation": [0, 180, 0], "components": [
                 {"type": "Engine.ParticleSystem", "id": flame_id, "fields": {
                     "_main": {"loop": True, "playOnAwake": False, "startLifetime": {"constant": 0.12},
                               "startSpeed": {"constant": 22}, "startSize": {"constant": 0.6},
                               "startColor": {"color": {"r": 1, "g": 0.55, "b": 0.15, "a": 1}},
                               "simulationSpace": "Local", "maxParticles": 120},
                     "_emission": {"enabled": True, "rateOverTime": {"constant": 150}},
                     "_shape": {"enabled": True, "shapeType": "Cone", "radius": 0.08, "angle": 8}}},
                 {"type": "Engine.ParticleSystemRenderer", "fields": {"_materials": [
                     {"resource": f"{CARS}/materials/ExhaustFlame"}]}}]}
    # Mounting points of the part models.
    mount_nodes = {}
    for label, position in (("ArmorMount", (0, 0, 0)), ("NoseMount", (0, clearance + 0.3, length / 2 + 0.35)),
                            ("BullBarMount", (0, clearance, length / 2 + 0.1)),
                            ("RoofMount", (0, clearance + height + 0.53, -length * 0.1)),
                            ("ShieldMount", (0, clearance + 0.5, 0)), ("HammerPivot", (0, 4.6, 0))):
        mount_nodes[label] = {"id": ids(), "name": label, "position": list(position)}

    def item(template, mount):
        return {"template": {"resource": f"{PARTS}/{template}"}, "transforms": [{"ref": mount_nodes[mount]["id"]}]}

    attachments = {
        "armor": {"items": [item("ArmorPlates", "ArmorMount")]},
        "meleeWeapon": {"items": [item("CircularSaw", "NoseMount"), item("Hammer", "HammerPivot")]},
        "rangedWeapon": {"items": [item("RoofLauncher", "RoofMount")]},
        "shield": item("ShieldPlates", "ShieldMount"),
        "bullBar": item("BullBar", "BullBarMount")}
    wheel_painter = ids()
    config = look_paths(name)
    config.update({"bodyColors": [rgba(c) for c in colors + SHARED_BODY_COLORS],
                   "rimColors": [rgba(c) for c in RIM_COLORS], "wheelScale": {"x": 1, "y": 1, "z": 1}})
    customizer = {"carId": car_id, "body": {"ref": shell_filter},
                  "carPainter": {"ref": car_painter}, "wheelsPainter": {"ref": wheel_painter},
                  "customizableConfig": config}
    for field, label in (("interior", "Interior"), ("bumperFront", "BumperFront"), ("bumperRear", "BumperRear"),
                         ("skirtLeft", "SkirtLeft"), ("skirtRight", "SkirtRight"), ("hood", "Hood"),
                         ("spoiler", "Spoiler")):
        customizer[field] = {"ref": placements[label]["id"]}
    for field, filter_id in zip(("wheelFl", "wheelFr", "wheelRl", "wheelRr"), wheel_filters):
        customizer[field] = {"ref": filter_id}
    return {"id": root_id, "name": name, "components": [
        {"type": "Game.Body", "id": body_id, "fields": {
            "customizer": {"ref": customizer_id}, "size": {"x": width, "y": 1.4, "z": length},
            "chassisHeight": clearance, "wheels": wheels, "localRot": {"x": 0, "y": 1, "z": 0, "w": 0},
            "attachments": {"ref": attachments_id}, "exhaustFire": {"particles": [{"ref": flame_id}]}}},
        {"type": "Game.CarCustomizer", "id": customizer_id, "fields": customizer},
        {"type": "Game.WheelMaterialPropertyBlock", "id": wheel_painter, "fields": {
            "meshRenderers": [{"ref": r} for r in wheel_renderers], "rimColor": rgba(RIM_COLORS[0]),
            "brakeColor": rgba((0.8, 0.1, 0.08)), "metallic": 0.85, "smoothness": 0.75}},
        {"type": "Game.BodyAttachments", "id": attachments_id, "fields": attachments}],
        "children": [shell, head_lamps, cabin] + lights + mounts + visuals + list(mount_nodes.values()) + [flame]}


PARTS = f"{CARS}/Parts"


def _ids():
    counter = iter(range(1, 10000))
    return lambda: next(counter)


def _part(ids, name, attachment, children, extra=None):
    """A part model: its BodyAttachment component (with every renderer under it) and its meshes."""
    renderers = []

    def collect(node):
        for c in node.get("components", []):
            if c["type"] == "Engine.MeshRenderer" and "id" in c:
                renderers.append({"ref": c["id"]})
        for child in node.get("children", []):
            collect(child)

    for child in children:
        collect(child)
    fields = dict(attachment.get("fields", {}))
    fields["renderers"] = renderers
    component = {"type": attachment["type"], "id": ids(), "fields": fields}
    return {"id": ids(), "name": name, "components": [component] + (extra or []), "children": children}


def armor_plates():
    ids = _ids()
    metal = f"{PARTS}/materials/Armor"
    plates = [cube(ids, "PlateLeft", (-1.0, 0.62, 0), (0.08, 0.45, 2.6), metal),
              cube(ids, "PlateRight", (1.0, 0.62, 0), (0.08, 0.45, 2.6), metal),
              cube(ids, "PlateNose", (0, 0.55, 2.15), (1.6, 0.35, 0.08), metal),
              cube(ids, "PlateTail", (0, 0.6, -2.15), (1.6, 0.3, 0.08), metal)]
    return _part(ids, "ArmorPlates", {"type": "Game.BodyAttachment"}, plates)


def bull_bar():
    ids = _ids()
    model_id, rigid_id, collider_id = ids(), ids(), ids()
    trim = f"{PARTS}/materials/BullBar"
    bars = [cube(ids, "Top", (0, 0.5, 0), (1.5, 0.1, 0.1), trim), cube(ids, "Bottom", (0, 0.1, 0), (1.7, 0.12, 0.12), trim),
            cube(ids, "PostLeft", (-0.6, 0.3, 0), (0.1, 0.5, 0.1), trim), cube(ids, "PostRight", (0.6, 0.3, 0), (0.1, 0.5, 0.1), trim)]
    model = {"id": model_id, "name": "Model", "components": [
        {"type": "Engine.Rigidbody", "id": rigid_id, "fields": {"_mass": 20, "_isKinematic": True}},
        {"type": "Engine.BoxCollider", "id": collider_id, "enabled": False,
         "fields": {"_size": {"x": 1.7, "y": 0.6, "z": 0.2}, "_center": {"x": 0, "y": 0.3, "z": 0}}}],
        "children": bars}
    return _part(ids, "BullBar", {"type": "Game.BullBar", "fields": {
        "model": {"ref": model_id}, "rigid": {"ref": rigid_id}, "collider": {"ref": collider_id}}}, [model])


def shield_plates():
    """Four glowing plates around the car; one shows per half of the car's maximum health in shield."""
    ids = _ids()
    pivots, models = [], []
    for i in range(4):
        plate = cube(ids, "Plate", (0, 0, 2.8), (1.6, 1.0, 0.06), f"{PARTS}/materials/Shield")
        pivots.append({"id": ids(), "name": "Pivot%d" % i, "rotation": [0, 90 * i, 0], "children": [plate]})
        models.append({"ref": plate["components"][2]["id"]})
    return _part(ids, "ShieldPlates", {"type": "Game.Shield", "fields": {
        "transforms": [{"ref": p["id"]} for p in pivots], "models": models}}, pivots)


def _player_launcher(ids, name, ammo, rng, interval, capacity, reload, children, muzzle):
    muzzle_node = {"id": ids(), "name": "Muzzle", "position": list(muzzle)}
    return {"id": ids(), "name": name, "active": False, "components": [
        {"type": "Game.AmmoLauncher", "id": ids(), "fields": {
            "owner": "Player", "damageFactor": 1, "range": rng, "ammo": {"resource": ammo},
            "origins": [{"ref": muzzle_node["id"]}], "angleDelta": 45, "interval": interval, "capacity": capacity,
            "reloadTime": reload}}], "children": children + [muzzle_node]}


def roof_launcher():
    """A turret on the roof: a machine gun at the first stage, a laser from the second on."""
    ids = _ids()
    trim = f"{CARS}/materials/Trim"
    gun = _player_launcher(ids, "Gun", "Prefabs/Ammo/Bullet", 80, 0.12, 12, 1.5,
                           [cube(ids, "Barrel", (0, 0, 0.5), (0.1, 0.1, 0.8), trim, (90, 0, 0), "Cylinder")], (0, 0, 1.0))
    laser = _player_launcher(ids, "Laser", "Prefabs/Ammo/Laser", 40, 0.25, 8, 1.5,
                             [cube(ids, "Emitter", (0, 0, 0.35), (0.22, 0.22, 0.6), f"{PARTS}/materials/Laser")],
                             (0, 0, 0.7))
    base = cube(ids, "Base", (0, 0.08, 0), (0.6, 0.16, 0.7), trim)
    return _part(ids, "RoofLauncher", {"type": "Game.RangedAttachment", "fields": {
        "weapons": [{"ref": gun["components"][0]["id"]}, {"ref": laser["components"][0]["id"]}]}},
        [base, gun, laser])


def circular_saw():
    """A spinning blade on the nose that cuts whatever it touches."""
    ids = _ids()
    blade_collider = ids()
    blade = {"id": ids(), "name": "Saw", "active": False, "components": [
        {"type": "Engine.CapsuleCollider", "id": blade_collider, "fields": {
            "_isTrigger": True, "_radius": 0.8, "_height": 0.2, "_direction": 1}},
        {"type": "Game.CircularSaw", "id": ids(), "fields": {
            "owner": "Player", "damageFactor": 1, "angleDelta": 720, "ammoColliders": [{"ref": blade_collider}]}}],
        "children": [cube(ids, "Blade", (0, 0, 0), (1.6, 0.03, 1.6), f"{PARTS}/materials/Blade", None, "Cylinder"),
                     cube(ids, "Tooth", (0.75, 0, 0), (0.2, 0.04, 0.1), f"{PARTS}/materials/Blade")]}
    arm = cube(ids, "Arm", (0, 0, -0.3), (0.15, 0.15, 0.6), f"{CARS}/materials/Trim")
    return _part(ids, "CircularSaw", {"type": "Game.MeleeAttachment", "fields": {
        "weapons": [{"ref": blade["components"][1]["id"]}]}}, [arm, blade])


def hammer():
    """A hammer hanging from a pivot above the car that swings its head down beside it at a target."""
    ids = _ids()
    head_collider = ids()
    handle_id = ids()
    handle = {"id": handle_id, "name": "Handle", "children": [
        cube(ids, "Shaft", (0, 1.75, 0), (0.12, 3.5, 0.12), f"{CARS}/materials/Trim", None, "Cylinder")]}
    head = cube(ids, "Head", (0, 0, 0), (0.9, 0.6, 0.6), f"{PARTS}/materials/Hammer")
    weapon = {"id": ids(), "name": "Hammer", "active": False, "components": [
        {"type": "Engine.BoxCollider", "id": head_collider, "fields": {
            "_isTrigger": True, "_size": {"x": 1.0, "y": 0.7, "z": 0.7}}},
        {"type": "Game.Hammer", "id": ids(), "fields": {
            "owner": "Player", "damageFactor": 1, "range": 12, "handle": {"ref": handle_id},
            "ammoColliders": [{"ref": head_collider}]}}], "children": [head, handle]}
    return _part(ids, "Hammer", {"type": "Game.MeleeAttachment", "fields": {
        "weapons": [{"ref": weapon["components"][1]["id"]}]}}, [weapon])


PART_TEMPLATES = {"ArmorPlates": armor_plates, "BullBar": bull_bar, "ShieldPlates": shield_plates,
                  "RoofLauncher": roof_launcher, "CircularSaw": circular_saw, "Hammer": hammer}
PART_MATERIALS = {
    "Armor": ("Engine/CarPaint", {"_Color": [0.45, 0.47, 0.5, 1], "_Metallic": 0.8, "_Smoothness": 0.5}),
    "BullBar": ("Engine/CarPaint", {"_Color": [0.7, 0.72, 0.75, 1], "_Metallic": 0.9, "_Smoothness": 0.7}),
    "Shield": ("Engine/Transparent", {"_Color": [0.3, 0.8, 1.0, 0.45]}),
    "Laser": ("Engine/Lit", {"_Color": [1.0, 0.3, 0.1, 1]}),
    "Blade": ("Engine/CarPaint", {"_Color": [0.8, 0.8, 0.82, 1], "_Metallic": 1.0, "_Smoothness": 0.8}),
    "Hammer": ("Engine/Lit", {"_Color": [0.3, 0.3, 0.32, 1]}),
}


def paint(color):
    """A car's body paint: its painter sets the colour and the decal; the tail lamps glow through the lamp
    mask by the body's brake intensity."""
    return {"shader": "Engine/CarPaint", "properties": {"_Color": list(color) + [1], "_Metallic": 0.6,
                                                        "_Smoothness": 0.7, "_RimColor": [0.25, 0.25, 0.3, 1],
                                                        "_EmissionMap": f"{CARS}/textures/LampMask",
                                                        "_BrakeColor": [1, 0.1, 0.05, 1]}}


def main():
    write(f"{CARS}/materials/HeadLamp.json", {"shader": "Engine/Lit", "properties": {
        "_Color": [1, 1, 0.9, 1], "_EmissionColor": [0.8, 0.78, 0.65, 1]}})
    write(f"{CARS}/materials/Glass.json", {"shader": "Engine/CarPaint", "properties": {
        "_Color": [0.08, 0.1, 0.14, 1], "_Metallic": 0.9, "_Smoothness": 0.9}})
    # The wheels' pieces carry their shades in vertex colours; the wheels' painter gives the finish.
    write(f"{CARS}/materials/Wheel.json", {"shader": "Engine/CarPaint", "properties": {
        "_Color": [1, 1, 1, 1], "_Metallic": 0.85, "_Smoothness": 0.75}})
    write(f"{CARS}/materials/ExhaustFlame.json", {"shader": "Engine/Particles Additive", "properties": {
        "_TintColor": [1, 0.7, 0.35, 1]}})
    write(f"{CARS}/materials/Trim.json", {"shader": "Engine/Lit", "properties": {"_Color": [0.12, 0.12, 0.13, 1]}})
    os.makedirs(os.path.join(ROOT, CARS, "textures"), exist_ok=True)
    lamp_mask_png(os.path.join(ROOT, CARS, "textures", "LampMask.png"))
    for i in range(3):
        decal_png(os.path.join(ROOT, CARS, "textures", f"Decal{i}.png"), i)
    for i in range(3):
        write(f"{CARS}/meshes/Wheels/Rim{i}.mesh.json", rim_mesh(f"Rim{i}", i))
    write(f"{CARS}/meshes/Wheels/Tire.mesh.json", tire_mesh("Tire"))
    write(f"{CARS}/meshes/Wheels/Brake.mesh.json", brake_mesh("Brake"))
    # The player car's life bar: a white picture placed by its left edge, and one placed by its centre.
    png(os.path.join(ROOT, CARS, "textures", "BarLeft.png"), 4, 4, (255, 255, 255, 255))
    write(f"{CARS}/textures/BarLeft.sprite.json", {"pivot": [0, 0.5], "pixelsPerUnit": 4})
    png(os.path.join(ROOT, CARS, "textures", "BarCentre.png"), 4, 4, (255, 255, 255, 255))
    write(f"{CARS}/textures/BarCentre.sprite.json", {"pivot": [0.5, 0.5], "pixelsPerUnit": 4})
    for name, make in PART_TEMPLATES.items():
        write(f"{PARTS}/{name}.prefab.json", make())
    for name, (shader, properties) in PART_MATERIALS.items():
        write(f"{PARTS}/materials/{name}.json", {"shader": shader, "properties": properties})
    for car_id, (name, colors, width, height, length) in enumerate(BODIES):
        write(f"{CARS}/materials/{name}Paint.json", paint(colors[0]))
        meshes = f"{CARS}/meshes/{name}"
        write(f"{meshes}Body.mesh.json", body_mesh(name + "Body", width, height, length))
        write(f"{meshes}Interior.mesh.json", interior_mesh(name + "Interior", width, length * 0.45))
        write(f"{meshes}HeadLamps.mesh.json", head_lamp_mesh(name + "HeadLamps", width, height, length))
        for i in range(2):
            write(f"{meshes}BumperFront{i}.mesh.json", bumper_mesh(f"{name}BumperFront{i}", width, height, i))
            write(f"{meshes}BumperRear{i}.mesh.json", bumper_mesh(f"{name}BumperRear{i}", width, height * 0.9, i))
            write(f"{meshes}Skirt{i}.mesh.json", skirt_mesh(f"{name}Skirt{i}", length, i))
            write(f"{meshes}Hood{i}.mesh.json", hood_mesh(f"{name}Hood{i}", width, length, i))
        for i in (1, 2):
            write(f"{meshes}Spoiler{i}.mesh.json", spoiler_mesh(f"{name}Spoiler{i}", width, i))
        write(f"{CARS}/{name}.prefab.json", body_prefab(car_id, name, colors, width, height, length))
    write("WaterEffect.prefab.json", {"name": "WaterEffect", "components": [
        {"type": "Engine.ParticleSystem", "fields": {
            "_main": {"startLifetime": {"constant": 0.5}, "startSpeed": {"constant": 4}, "startSize": {"constant": 0.4},
                      "startColor": {"color": {"r": 0.85, "g": 0.92, "b": 1, "a": 0.7}},
                      "gravityModifier": {"constant": 1}, "simulationSpace": "World", "maxParticles": 200},
            "_emission": {"enabled": False, "rateOverTime": {"constant": 60}},
            "_shape": {"shapeType": "Cone", "radius": 0.15, "angle": 20}}}]})


if __name__ == "__main__":
    main()
