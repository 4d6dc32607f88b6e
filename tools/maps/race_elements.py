"""The track elements of the race content: the element templates under content/Prefabs/Elements (coins,
stars, nitro bottles, buff pick-ups, barrels, a barrel group, a dynamic wall, a drift strip, water), their
generated meshes and materials, and where make_race_content.py places them in the segment templates and
map scenes. Positions are in the segment's frame (x to the right, y up, z along the road; the road's
surface at y = 0)."""
import math
import os

ELEMENTS = "Prefabs/Elements"

# Layers of the project's layer table.
WATER_LAYER = 4
DRIFT_AREA_LAYER = 12
DESTROYABLE_LAYER = 15

STRIP_WIDTH = 6.0
STRIP_LENGTH = 30.0


def _mesh_document(name, vertices, uvs, triangles, normals=None):
    document = {"name": name, "vertices": [round(c, 5) for v in vertices for c in v],
                "uv": [round(c, 5) for t in uvs for c in t], "subMeshes": [triangles]}
    if normals:
        document["normals"] = [round(c, 5) for n in normals for c in n]
    return document


def coin_mesh(sides=24, radius=0.6, half_thickness=0.08):
    """A disc facing along z: two faces and a rim, each with its own vertices so the edges stay sharp."""
    v, n, uv, t = [], [], [], []
    for face, z in ((-1, -half_thickness), (1, half_thickness)):
        centre = len(v)
        v.append((0, 0, z))
        n.append((0, 0, face))
        uv.append((0.5, 0.5))
        for i in range(sides):
            a = 2 * math.pi * i / sides
            v.append((radius * math.cos(a), radius * math.sin(a), z))
            n.append((0, 0, face))
            uv.append((0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
        for i in range(sides):
            a, b = centre + 1 + i, centre + 1 + (i + 1) % sides
            # Front faces wind clockwise seen from outside (the engine's left-handed convention).
            t += [centre, b, a] if face > 0 else [centre, a, b]
    rim = len(v)
    for i in range(sides + 1):
        a = 2 * math.pi * i / sides
        for z in (-half_thickness, half_thickness):
            v.append((radius * math.cos(a), radius * math.sin(a), z))
            n.append((math.cos(a), math.sin(a), 0))
            uv.append((i / sides, 0 if z < 0 else 1))
    for i in range(sides):
        a, b, c, d = rim + 2 * i, rim + 2 * i + 1, rim + 2 * i + 2, rim + 2 * i + 3
        t += [a, b, c, c, b, d]
    return _mesh_document("Coin", v, uv, t, n)


def star_mesh(points=5, outer=0.7, inner=0.3, half_thickness=0.1):
    """A five-pointed star lying flat (in the xz plane, thickness along y); the star's model stands it up."""
    v, uv, t = [], [], []
    outline = []
    for i in range(points * 2):
        a = math.pi / 2 + math.pi * i / points
        r = outer if i % 2 == 0 else inner
        outline.append((r * math.cos(a), r * math.sin(a)))
    for face, y in ((1, half_thickness), (-1, -half_thickness)):
        centre = len(v)
        v.append((0, y, 0))
        uv.append((0.5, 0.5))
        for x, z in outline:
            v.append((x, y, z))
            uv.append((0.5 + x / (2 * outer), 0.5 + z / (2 * outer)))
        count = len(outline)
        for i in range(count):
            a, b = centre + 1 + i, centre + 1 + (i + 1) % count
            t += [centre, b, a] if face > 0 else [centre, a, b]
    count = len(outline)
    top, bottom = 1, count + 2
    for i in range(count):
        j = (i + 1) % count
        a, b, c, d = top + i, top + j, bottom + i, bottom + j
        t += [a, c, b, b, c, d]
    return _mesh_document("Star", v, uv, t)


def strip_mesh(width=STRIP_WIDTH, length=STRIP_LENGTH, rows=12):
    """The drift strip: flat, from z = 0 to `length`, its texture coordinate v running 0 to 1 along it."""
    v, n, uv, t = [], [], [], []
    for r in range(rows + 1):
        z = length * r / rows
        for side in (0, 1):
            v.append((-width / 2 + width * side, 0, z))
            n.append((0, 1, 0))
            uv.append((side, r / rows))
    for r in range(rows):
        a, b, c, d = 2 * r, 2 * r + 1, 2 * r + 2, 2 * r + 3
        t += [a, c, b, b, c, d]
    return _mesh_document("DriftStrip", v, uv, t, n)


def _component(ids, kind, fields=None):
    c = {"type": kind, "id": ids()}
    if fields:
        c["fields"] = fields
    return c


def _model(ids, name, mesh=None, primitive=None, material=None, position=(0, 0, 0), scale=(1, 1, 1),
           rotation=(0, 0, 0), layer=0, extra=None):
    components = [_component(ids, "Engine.MeshFilter", {"_mesh": {"resource": mesh}} if mesh else None)]
    if primitive:
        components.append(_component(ids, "Game.PrimitiveMesh", {"primitive": primitive}))
    components.append(_component(ids, "Engine.MeshRenderer", {"_materials": [{"resource": material}]}))
    node = {"id": ids(), "name": name, "layer": layer, "position": list(position), "rotation": list(rotation),
            "scale": list(scale), "components": components + (extra or [])}
    return node


def _sphere_trigger(ids, radius):
    return _component(ids, "Engine.SphereCollider", {"_isTrigger": True, "_radius": radius})


def _box(ids, size, center=(0, 0, 0), trigger=False):
    return _component(ids, "Engine.BoxCollider", {"_isTrigger": trigger, "_size": _v3(*size),
                                                  "_center": _v3(*center)})


def _v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def coin_template(ids):
    watcher = _component(ids, "Game.VisibilityWatcher")
    model = _model(ids, "Model", mesh=ELEMENTS + "/meshes/Coin", material=ELEMENTS + "/materials/Coin",
                   extra=[watcher])
    return {"id": ids(), "name": "Coin", "components": [
        _sphere_trigger(ids, 1.0),
        _component(ids, "Game.CollectibleCoin", {"model": {"ref": watcher["id"]}})], "children": [model]}


def star_template(ids):
    model = _model(ids, "Model", mesh=ELEMENTS + "/meshes/Star", material=ELEMENTS + "/materials/Star",
                   rotation=(90, 0, 0), scale=(1.4, 1.4, 1.4))
    return {"id": ids(), "name": "Star", "components": [
        _sphere_trigger(ids, 1.2),
        _component(ids, "Game.CollectibleStar", {"model": {"ref": model["id"]}})], "children": [model]}


def nitro_bottle_template(ids):
    cap = _model(ids, "Cap", primitive="Cylinder", material=ELEMENTS + "/materials/NitroCap",
                 position=(0, 0.75, 0), scale=(0.5, 0.6, 0.5))
    # The bottle's own renderer is the one that fades once it is collected.
    return {"id": ids(), "name": "NitroBottle", "scale": [1, 1, 1], "components": [
        _component(ids, "Engine.MeshFilter"),
        _component(ids, "Game.PrimitiveMesh", {"primitive": "Capsule"}),
        _component(ids, "Engine.MeshRenderer", {"_materials": [{"resource": ELEMENTS + "/materials/Nitro"}]}),
        _sphere_trigger(ids, 1.2),
        _component(ids, "Game.NitroBottle")], "children": [cap]}


def buff_pickup_template(ids, types):
    box = _model(ids, "Model", primitive="Cube", material=ELEMENTS + "/materials/Buff", scale=(1.2, 1.2, 1.2),
                 rotation=(45, 45, 0))
    icon = {"id": ids(), "name": "Icon", "position": [0, 1.4, 0], "components": [
        _component(ids, "Engine.SpriteRenderer")]}
    return {"id": ids(), "name": "BuffPickup", "components": [
        _sphere_trigger(ids, 1.5),
        _component(ids, "Game.BuffTrigger", {"types": types, "renderers": [{"ref": icon["id"]}]})],
        "children": [box, icon]}


def barrel_template(ids):
    watcher = _component(ids, "Game.VisibilityWatcher")
    model = _model(ids, "Model", primitive="Cylinder", material=ELEMENTS + "/materials/Barrel",
                   position=(0, 0.6, 0), scale=(0.8, 0.6, 0.8), layer=DESTROYABLE_LAYER,
                   extra=[_box(ids, (1, 2, 1)), watcher])
    return {"id": ids(), "name": "Barrel", "layer": DESTROYABLE_LAYER, "components": [
        _component(ids, "Engine.Rigidbody", {"_mass": 20}),
        _component(ids, "Game.Destroyable", {"damage": 5, "model": {"ref": watcher["id"]}})],
        "children": [model]}


def barrel_group_template(ids, spacing=2.5, count=3):
    barrels = []
    for i in range(count):
        barrel = {"id": ids(), "name": "Barrel%d" % i, "prefab": ELEMENTS + "/Barrel",
                  "position": [(i - (count - 1) / 2) * spacing, 0, 0]}
        barrels.append(barrel)
    return {"id": ids(), "name": "BarrelGroup", "components": [
        _component(ids, "Game.DestroyableGroup",
                   {"threshold": 1, "elements": [{"ref": b["id"]} for b in barrels]})],
        "children": barrels}


def dynamic_wall_template(ids):
    """A zone 24 m long and 16 m wide along z, and a wall that keeps to the right of the car at its far end."""
    zone = {"id": ids(), "name": "Zone", "position": [0, 2, 12], "components": [
        _box(ids, (16, 4, 24), trigger=True), _component(ids, "Game.DynamicWallZone")]}
    panel = _model(ids, "Panel", primitive="Cube", material=ELEMENTS + "/materials/Wall", position=(0, 0.75, 0.5),
                   scale=(0.3, 1.5, 1))
    wall = {"id": ids(), "name": "Wall", "components": [_box(ids, (0.3, 1.5, 1), center=(0, 0.75, 0.5))],
            "children": [panel]}
    frame = {"id": ids(), "name": "Frame", "position": [7, 0, 24], "components": [
        _component(ids, "Game.DynamicWall", {"type": "Right", "wall": {"ref": wall["id"]},
                                             "effectiveZone": {"ref": zone["id"]}, "maxLength": 12})],
        "children": [wall]}
    return {"id": ids(), "name": "DynamicWall", "children": [zone, frame]}


def drift_area_template(ids):
    strip = ELEMENTS + "/meshes/DriftStrip"
    marking = _model(ids, "Marking", mesh=strip, material=ELEMENTS + "/materials/DriftMarking",
                     position=(0, -0.01, 0))
    return {"id": ids(), "name": "DriftArea", "layer": DRIFT_AREA_LAYER, "components": [
        _component(ids, "Engine.MeshFilter", {"_mesh": {"resource": strip}}),
        _component(ids, "Engine.MeshRenderer", {"_materials": [{"resource": ELEMENTS + "/materials/DriftArea"}]}),
        _component(ids, "Engine.MeshCollider", {"_mesh": {"resource": strip}}),
        _component(ids, "Game.DriftArea")], "children": [marking]}


def water_template(ids):
    """A unit volume scaled where it is placed; its surface is the top face."""
    surface = _model(ids, "Surface", primitive="Plane", material=ELEMENTS + "/materials/Water",
                     position=(0, 0.5, 0), scale=(0.1, 1, 0.1), layer=WATER_LAYER)
    return {"id": ids(), "name": "Water", "layer": WATER_LAYER, "components": [
        _box(ids, (1, 1, 1), trigger=True), _component(ids, "Game.Water")], "children": [surface]}


def booster_template(ids):
    """A pad across the road: the car driving over it gets 30 km/h and a boost of half a second."""
    pad = _model(ids, "Pad", primitive="Cube", material=ELEMENTS + "/materials/Booster", position=(0, 0.02, 0),
                 scale=(7, 0.04, 6))
    return {"id": ids(), "name": "Booster", "components": [
        _box(ids, (8, 2, 6), center=(0, 1, 0), trigger=True),
        _component(ids, "Game.Booster", {"duration": 0.5, "speedGrowth": 30, "accelerationGrowth": 1,
                                         "maxSpeedGrowth": 30})], "children": [pad]}


def bouncer_template(ids):
    """A pad across the road that throws the car up at 8 m/s, keeping its speed along the pad's z."""
    pad = _model(ids, "Pad", primitive="Cube", material=ELEMENTS + "/materials/Bouncer", position=(0, 0.05, 0),
                 scale=(7, 0.1, 3))
    return {"id": ids(), "name": "Bouncer", "components": [
        _box(ids, (8, 2, 3), center=(0, 1, 0), trigger=True),
        _component(ids, "Game.Bouncer", {"axis": "World", "strength": 8, "forward": _v3(0, 0, 1)})],
        "children": [pad]}


TEMPLATES = {
    "Coin": coin_template,
    "Star": star_template,
    "NitroBottle": nitro_bottle_template,
    "BuffMagnet": lambda ids: dict(buff_pickup_template(ids, ["CoinMagnet"]), name="BuffMagnet"),
    "BuffPickup": lambda ids: buff_pickup_template(ids, []),
    "Barrel": barrel_template,
    "BarrelGroup": barrel_group_template,
    "DynamicWall": dynamic_wall_template,
    "DriftArea": drift_area_template,
    "Water": water_template,
    "Booster": booster_template,
    "Bouncer": bouncer_template,
}

MATERIALS = {
    "Coin": ("Engine/Lit", {"_Color": [1.0, 0.78, 0.15, 1]}),
    "Star": ("Engine/Lit", {"_Color": [1.0, 0.92, 0.3, 1]}),
    "Nitro": ("Engine/Transparent", {"_Color": [0.15, 0.55, 1.0, 1]}),
    "NitroCap": ("Engine/Lit", {"_Color": [0.85, 0.85, 0.9, 1]}),
    "Buff": ("Engine/Transparent", {"_Color": [0.7, 0.3, 1.0, 0.75]}),
    "Barrel": ("Engine/Lit", {"_Color": [0.8, 0.2, 0.12, 1]}),
    "Wall": ("Engine/Lit", {"_Color": [0.95, 0.95, 0.95, 1]}),
    "DriftArea": ("Engine/DriftArea", {"_Color": [1.0, 0.45, 0.1, 0.85]}),
    "DriftMarking": ("Engine/Transparent", {"_Color": [1.0, 0.55, 0.2, 0.25]}),
    "Water": ("Engine/Water", {}),
    "Booster": ("Engine/Lit", {"_Color": [0.1, 0.85, 1.0, 1]}),
    "Bouncer": ("Engine/Lit", {"_Color": [0.45, 0.95, 0.2, 1]}),
    "BuffGate": ("Engine/Lit", {"_Color": [0.65, 0.25, 0.95, 1]}),
    "Stunt": ("Engine/Lit", {"_Color": [1.0, 0.85, 0.1, 1]}),
    "GateNormal": ("Engine/Lit", {"_Color": [0.95, 0.95, 0.95, 1]}),
    "GateDrift": ("Engine/Lit", {"_Color": [1.0, 0.5, 0.1, 1]}),
    "GateNitro": ("Engine/Lit", {"_Color": [0.1, 0.6, 1.0, 1]}),
}


def write_templates(content, write, material):
    """Writes the element templates, their meshes and their materials below `content`."""
    for name, make in TEMPLATES.items():
        write(os.path.join(content, ELEMENTS, "%s.prefab.json" % name), make(_Ids()))
    for name, mesh in (("Coin", coin_mesh()), ("Star", star_mesh()), ("DriftStrip", strip_mesh())):
        write(os.path.join(content, ELEMENTS, "meshes", "%s.mesh.json" % name), mesh)
    for name, (shader, properties) in MATERIALS.items():
        material(os.path.join(content, ELEMENTS, "materials", "%s.json" % name), shader, properties)


class _Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def _placed(ids, template, position, yaw=0.0, scale=None):
    node = {"id": ids(), "name": template, "prefab": ELEMENTS + "/" + template,
            "position": [round(c, 3) for c in position], "rotation": [0, round(yaw, 3), 0]}
    if scale:
        node["scale"] = list(scale)
    return node


def _along(sampler, t, side=0.0, up=0.0):
    """The point at t of a segment's centre line, `side` metres to the right and `up` metres up, and the
    heading there (degrees)."""
    p = sampler(t)
    ahead = sampler(min(1.0, t + 0.01))
    behind = sampler(max(0.0, t - 0.01))
    heading = math.atan2(ahead[0] - behind[0], ahead[2] - behind[2])
    right = (math.cos(heading), 0.0, -math.sin(heading))
    return (p[0] + right[0] * side, p[1] + up, p[2] + right[2] * side), math.degrees(heading)


def _hill(t):
    """The hill piece's centre line as its track builds it: two Bezier spans with level ends, up 6 m to
    the crest at 50 m and down again (closer than a sine for placing things on the road)."""
    z = 100.0 * t
    s = z / 50.0 if z <= 50.0 else (z - 50.0) / 50.0
    rise = 3 * s * s - 2 * s * s * s
    return (0.0, 6.0 * (rise if z <= 50.0 else 1.0 - rise), z)


def segment_elements(ids, name, sampler, length):
    """The elements placed on one segment template: coin rows on every piece, a nitro bottle, a drift
    strip and a group of barrels on the straights, a booster at the foot of the hill, stars over its crest
    and a bouncer on its run-out, a coin-magnet pick-up before the right turn's coins and a dynamic wall
    on the outside of the left turn."""
    nodes = []
    if name == "SegmentHill":
        sampler = _hill

    def row(start, end, spacing, side=0.0):
        d = start
        while d <= end + 1e-6:
            position, _ = _along(sampler, d / length, side, 1.0)
            nodes.append(_placed(ids, "Coin", position))
            d += spacing

    if name == "SegmentStraight":
        row(18, 42, 4)
        nodes.append(_placed(ids, "NitroBottle", (0, 1.0, 50)))
        # Just above the road, so that the wheels' rays meet the strip first.
        nodes.append(_placed(ids, "DriftArea", (0, 0.03, 58)))
        nodes.append(_placed(ids, "BarrelGroup", (0, 0, 93)))
        nodes.append(_placed(ids, "Barrel", (-4.5, 0, 75)))
        nodes.append(_placed(ids, "Barrel", (4.5, 0, 80)))
    elif name == "SegmentHill":
        # A run at the climb.
        nodes.append(_placed(ids, "Booster", *_along(sampler, 0.06)))
        row(15, 30, 5)
        for t in (0.42, 0.5, 0.58):
            position, yaw = _along(sampler, t, 0.0, 1.3)
            nodes.append(_placed(ids, "Star", position, yaw))
        nodes.append(_placed(ids, "BuffPickup", _along(sampler, 0.8, 0.0, 1.2)[0]))
        nodes.append(_placed(ids, "Bouncer", *_along(sampler, 0.9)))
    elif name == "SegmentTurnRight":
        nodes.append(_placed(ids, "BuffMagnet", _along(sampler, 0.1, 0.0, 1.2)[0]))
        row(0.3 * length, 0.9 * length, 6, side=3.0)
    elif name == "SegmentTurnLeft":
        row(0.2 * length, 0.6 * length, 5)
        position, yaw = _along(sampler, 0.35)
        nodes.append(_placed(ids, "DynamicWall", position, yaw))
    return {"id": ids(), "name": "Elements", "children": nodes}


# The kind of each map's open ground beside the road.
GROUND_TYPES = {"Canyon": "Sand", "Highlands": "Snow"}

# Water volumes of the map scenes: (position of the volume's centre, its size).
WATER = {"Harbour": [((-70, -2.85, 160), (70, 4, 120))]}


def map_elements(ids, name):
    """The elements of one map scene that lie beside the segments: its water."""
    return [_placed(ids, "Water", position, 0.0, size) for position, size in WATER.get(name, [])]


def ground_components(ids, name):
    """What makes a map's open ground loose or slippery: a collider to drive on and its ground kind; none
    for a map whose ground is plain."""
    kind = GROUND_TYPES.get(name)
    if not kind:
        return []
    return [_box(ids, (1, 1, 1)), _component(ids, "Game.Ground", {"type": kind})]


def _gate_bar(ids, name, position, scale, material):
    return _model(ids, name, primitive="Cube", material=ELEMENTS + "/materials/" + material, position=position,
                  scale=scale)


def _buff_selection(ids, position, yaw, constant, random_types):
    """The three-reel picker's gate across the road: driving through it holds the race while the player
    picks one of three buffs."""
    arch = [_gate_bar(ids, "PostLeft", (-11, 3, 0), (0.6, 6, 0.6), "BuffGate"),
            _gate_bar(ids, "PostRight", (11, 3, 0), (0.6, 6, 0.6), "BuffGate"),
            _gate_bar(ids, "Banner", (0, 6, 0), (22.6, 1.2, 0.3), "BuffGate")]
    return {"id": ids(), "name": "BuffSelection", "position": [round(c, 3) for c in position],
            "rotation": [0, round(yaw, 3), 0], "components": [
                _box(ids, (24, 8, 2), center=(0, 4, 0), trigger=True),
                _component(ids, "Game.BuffSelectionTrigger", {"constantTypes": constant, "randomTypes": random_types})],
            "children": arch}


def _stunt(ids, position, yaw, angle, axis):
    """A plain stunt volume: a car flying through it gets a turn of `angle` about `axis` to make."""
    return {"id": ids(), "name": "StuntTrigger", "position": [round(c, 3) for c in position],
            "rotation": [0, round(yaw, 3), 0], "components": [
                _box(ids, (24, 10, 3), center=(0, 5, 0), trigger=True),
                _component(ids, "Game.StuntTrigger", {"stuntAngle": angle, "stuntAxis": axis, "upright": True})],
            "children": [_gate_bar(ids, "MarkerLeft", (-11, 0.5, 0), (0.4, 1, 0.4), "Stunt"),
                         _gate_bar(ids, "MarkerRight", (11, 0.5, 0), (0.4, 1, 0.4), "Stunt")]}


def _stunt_bouncer(ids, position, yaw):
    """A bouncer that throws the car up and gives it a full roll to make before it lands."""
    pad = _model(ids, "Pad", primitive="Cube", material=ELEMENTS + "/materials/Stunt", position=(0, 0.05, 0),
                 scale=(7, 0.1, 3))
    return {"id": ids(), "name": "RollBouncer", "position": [round(c, 3) for c in position],
            "rotation": [0, round(yaw, 3), 0], "components": [
                _box(ids, (8, 2, 3), center=(0, 1, 0), trigger=True),
                _component(ids, "Game.Bouncer", {"axis": "World", "strength": 10, "forward": _v3(0, 0, 1),
                                                 "stuntAngle": 360, "stuntAxis": "Z", "upright": True})],
            "children": [pad]}


def _checkpoint_gate(ids, start, end, kind):
    """A gate of `kind` (Normal, Drifting or Nitro) 12 m wide, and its end volume across the road further
    on: reaching the end without having passed the gate is a miss."""
    (position, yaw), (end_position, end_yaw) = start, end
    models = []
    for name, material in (("Normal", "GateNormal"), ("Drifting", "GateDrift"), ("Nitro", "GateNitro")):
        models.append({"id": ids(), "name": name, "active": name == kind, "children": [
            _gate_bar(ids, "PostLeft", (-6, 2, 0), (0.4, 4, 0.4), material),
            _gate_bar(ids, "PostRight", (6, 2, 0), (0.4, 4, 0.4), material),
            _gate_bar(ids, "Bar", (0, 4, 0), (12.4, 0.4, 0.4), material)]})
    gate_id, component_id = ids(), ids()
    gate = {"id": gate_id, "name": "Checkpoint" + kind, "position": [round(c, 3) for c in position],
            "rotation": [0, round(yaw, 3), 0], "components": [
                _box(ids, (12, 6, 1), center=(0, 3, 0), trigger=True),
                {"type": "Game.Checkpoint", "id": component_id, "fields": {
                    "type": kind, "width": 12, "models": [{"ref": m["id"]} for m in models]}}],
            "children": models}
    end_node = {"id": ids(), "name": "Checkpoint%sEnd" % kind, "position": [round(c, 3) for c in end_position],
                "rotation": [0, round(end_yaw, 3), 0], "components": [
                    _box(ids, (24, 8, 2), center=(0, 4, 0), trigger=True),
                    _component(ids, "Game.CheckpointEnd", {"checkpoint": {"ref": component_id}})]}
    return [gate, end_node]


def _ford(ids, position, yaw, length):
    """Shallow water across the road: the wheels throw up spray while the car drives through it."""
    node = _placed(ids, "Water", (position[0], position[1] - 0.1, position[2]), yaw, (24, 1.2, length))
    node["name"] = "Ford"
    return node


def track_features(ids, map_name, place):
    """The track elements one chapter's map places along its track 0 (`place(distance, right, height)`
    gives the pose there), so that every chapter race shows its own mix: the first, kept short for a
    first race, none of these; the second the buff picker, a checkpoint gate and a stunt volume after a
    bouncer; the third the picker, a nitro gate, a roll bouncer and a ford. None for the other maps."""
    nodes = []
    if map_name == "Highlands":
        # A gun, a weapon or a shield: the second race shows what the car can carry.
        nodes.append(_buff_selection(ids, *place(20, 0, 0), ["Melee", "Ranged", "Shield"], []))
        nodes += _checkpoint_gate(ids, place(70, 0, 0), place(90, 0, 0), "Normal")
        # Just past the bouncer on the run-out of the first hill.
        nodes.append(_stunt(ids, *place(196, 0, 0), 360, "Y"))
    elif map_name == "Canyon":
        nodes.append(_buff_selection(ids, *place(20, 0, 0), ["Melee"], ["Shield", "Missile", "Time"]))
        nodes += _checkpoint_gate(ids, place(70, 0, 0), place(85, 0, 0), "Nitro")
        nodes.append(_stunt_bouncer(ids, *place(215, 0, 0)))
        nodes.append(_ford(ids, *place(270, 0, 0), 16))
    if not nodes:
        return None
    return {"id": ids(), "name": "Features", "children": nodes}
