"""The level dressing of the map scenes, placed by make_race_content.py: the Highlands storm (its sky
material, the storm cycle with its lightning bolt, the trigger on the road that brings it in, lamps a
second trigger switches on and the reset volume behind the start), the level reveal of the Highlands
and Canyon maps, the props that move when the car passes (a boat and a helicopter in the Harbour, a
balloon and a helicopter over the Canyon, windmills on the Highlands) and the Canyon's sun flare.
Positions come from `pose(distance, right, height)`: the point `distance` metres along track 0,
`right` metres to the right of its line, and the road's heading there. Nothing here has a solid
collider, and everything that stands beside the road stands well outside its walls (11.5 m out)."""
import math

MATERIALS = "scenes/materials"
GROUND_Y = -1.1  # the top of the map's ground
ROAD_TRIGGER = {"x": 24, "y": 8, "z": 2}  # wall to wall across the road

# The road's materials (all track pieces share them): the level reveal draws them out from the car.
ROAD_MATERIALS = ["tracks/materials/Asphalt", "tracks/materials/Kerb", "tracks/materials/Shoulder",
                  "tracks/materials/RoadBase", "tracks/materials/Wall"]

PROP_MATERIALS = {
    "Lightning": ("Engine/Sprite", {"_Color": [0.85, 0.9, 1.0, 0.95]}),
    "Flare": ("Engine/Sprite", {"_Color": [1.0, 0.93, 0.75, 0.55]}),
    "Hull": ("Engine/Lit", {"_Color": [0.9, 0.9, 0.92, 1]}),
    "Cabin": ("Engine/Lit", {"_Color": [0.2, 0.35, 0.55, 1]}),
    "Helicopter": ("Engine/Lit", {"_Color": [0.85, 0.3, 0.1, 1]}),
    "Rotor": ("Engine/Lit", {"_Color": [0.15, 0.15, 0.17, 1]}),
    "Balloon": ("Engine/Lit", {"_Color": [0.95, 0.75, 0.2, 1]}),
    "Basket": ("Engine/Lit", {"_Color": [0.45, 0.3, 0.15, 1]}),
    "Mill": ("Engine/Lit", {"_Color": [0.85, 0.82, 0.75, 1]}),
    "Lamp": ("Engine/Lit", {"_Color": [0.3, 0.3, 0.32, 1]}),
    "LampLight": ("Engine/Lit", {"_Color": [1.0, 0.7, 0.3, 1], "_EmissionColor": [1.0, 0.6, 0.2, 1]}),
}

# The storm of a map: its sky (day and storm gradients), its look at full blend, where on track 0 it
# comes in and how fast it blends.
STORMS = {
    "Highlands": {
        "sky": {"_SkyColor": [0.25, 0.45, 0.8, 1], "_HorizonColor": [0.75, 0.85, 0.9, 1],
                "_GroundColor": [0.35, 0.33, 0.3, 1], "_SkyColor2": [0.4, 0.42, 0.45, 1],
                "_HorizonColor2": [0.55, 0.57, 0.6, 1], "_GroundColor2": [0.25, 0.25, 0.27, 1]},
        "final": {"color": [0.42, 0.44, 0.5, 1], "intensity": 0.6, "exposure": 0.8, "lightning": 1.6},
        "speed": 0.5,
        "start": 210.0,
        "lamps": (200.0, range(230, 480, 40)),
        "reset": 25.0,
    },
}

# Maps whose ground and road build up from the car at each race start.
REVEALS = {"Highlands", "Canyon"}


def _v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def _rgba(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3] if len(c) > 3 else 1.0}


def _model(ids, name, position, scale, material, primitive="Cube", rotation=(0, 0, 0)):
    return {"id": ids(), "name": name, "position": list(position), "rotation": list(rotation),
            "scale": list(scale), "components": [
                {"type": "Engine.MeshFilter", "id": ids()},
                {"type": "Game.PrimitiveMesh", "id": ids(), "fields": {"primitive": primitive}},
                {"type": "Engine.MeshRenderer", "id": ids(),
                 "fields": {"_materials": [{"resource": MATERIALS + "/" + material}]}}]}


def _road_trigger(ids, name, pose, component):
    position, yaw = pose
    return {"id": ids(), "name": name, "position": list(position), "rotation": [0, round(yaw, 3), 0],
            "components": [{"type": "Engine.BoxCollider", "id": ids(), "fields": {
                "_isTrigger": True, "_size": ROAD_TRIGGER, "_center": _v3(0, 4, 0)}}, component]}


def _on_ground(pose, lift=0.0):
    position, yaw = pose
    return (position[0], GROUND_Y + lift, position[2]), yaw


def sun_intensity(name):
    """The sun's intensity: 1 on a map with a storm, the look the storm cycle restores."""
    return 1.0 if name in STORMS else 1.1


def sky_material(name):
    """The resource path of the map's own sky material, or None when the map uses the default sky."""
    return MATERIALS + "/%sSky" % name if name in STORMS else None


def write_materials(content, material):
    import os
    for name, (shader, properties) in PROP_MATERIALS.items():
        material(os.path.join(content, MATERIALS, "%s.json" % name), shader, properties)
    for name, storm in STORMS.items():
        properties = dict(storm["sky"], _Blend=0.0, _Exposure=1.0)
        material(os.path.join(content, MATERIALS, "%sSky.json" % name), "Engine/Skybox", properties)


def _bolt(ids):
    """The lightning bolt, off between strikes: a zigzag about 6 units long hanging from its origin (the
    storm scales it 50 to 75 times), drawn without fog so that it shows through the storm's haze."""
    points = [(0.0, 0.0), (0.5, -2.0), (-0.2, -4.0), (0.3, -6.0)]
    parts = []
    for k in range(len(points) - 1):
        (x0, y0), (x1, y1) = points[k], points[k + 1]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        # Turning about z takes the box's up axis (its long one) to (-sin, cos).
        angle = math.degrees(math.atan2(-dx, dy))
        parts.append(_model(ids, "Part%d" % k, ((x0 + x1) / 2, (y0 + y1) / 2, 0), (0.07, length, 0.07), "Lightning",
                            rotation=(0, 0, round(angle, 3))))
    parts.append(_model(ids, "Branch", (0.55, -3.0, 0), (0.05, 1.4, 0.05), "Lightning", rotation=(0, 0, -40)))
    return {"id": ids(), "name": "Lightning", "active": False, "children": parts}


def _storm(ids, name, storm, pose, light_ref, fog):
    bolt = _bolt(ids)
    cycle = {"id": ids(), "name": "Storm", "components": [{"type": "Game.DayNightCycle", "id": ids(), "fields": {
        "final": {"color": _rgba(storm["final"]["color"]), "intensity": storm["final"]["intensity"],
                  "exposure": storm["final"]["exposure"], "lightning": storm["final"]["lightning"]},
        "lightning": {"ref": bolt["id"]}, "skybox": {"resource": sky_material(name)},
        "light": {"ref": light_ref}, "daylight": _rgba((1.0, 0.96, 0.88)), "fog": _rgba(fog),
        "speed": storm["speed"]}}], "children": [bolt]}
    trigger = _road_trigger(ids, "StormTrigger", pose(storm["start"], 0.0, 0.0), {
        "type": "Game.ActivationTrigger", "id": ids(), "fields": {"holder": {"ref": cycle["id"]},
                                                               "type": "DayNightCycle"}})
    # Beacons beside the stretch the storm rolls over, lit as the car drives in.
    at, distances = storm["lamps"]
    lamps = []
    for k, d in enumerate(distances):
        for side in (-15.5, 15.5):
            position, yaw = _on_ground(pose(d, side, 0.0))
            lamps.append({"id": ids(), "name": "Lamp%d%s" % (k, "L" if side < 0 else "R"),
                          "position": list(position), "rotation": [0, round(yaw, 3), 0], "children": [
                              _model(ids, "Post", (0, 3, 0), (0.3, 6, 0.3), "Lamp"),
                              _model(ids, "Light", (0, 6.3, 0), (0.8, 0.6, 0.8), "LampLight")]})
    beacons = {"id": ids(), "name": "StormLamps", "children": lamps}
    lamp_trigger = _road_trigger(ids, "LampTrigger", pose(at, 0.0, 0.0), {
        "type": "Game.ActivationTrigger", "id": ids(), "fields": {"holder": {"ref": beacons["id"]},
                                                               "type": "SceneObject"}})
    # Leaving the grid puts the storm and the lamps back, whatever the last run left.
    reset = _road_trigger(ids, "TriggersReset", pose(storm["reset"], 0.0, 0.0),
                          {"type": "Game.ActivationTriggersReset", "id": ids()})
    return [cycle, beacons, trigger, lamp_trigger, reset]


def _reveal(ids, name):
    materials = ["%s/%sGround" % (MATERIALS, name)] + ROAD_MATERIALS
    return {"id": ids(), "name": "LevelReveal", "components": [{"type": "Game.GridTransition", "id": ids(), "fields": {
        "materials": [{"resource": m} for m in materials], "duration": 3}}]}


def _animation(ids, name, trigger_pose, moved, fields, rotors=()):
    """A prop moved by a `Game.CustomAnimation` whose trigger lies across the road at `trigger_pose`."""
    fields = dict(fields, animatedObject={"ref": moved["id"]}, rotors=[{"ref": r} for r in rotors])
    node = _road_trigger(ids, name, trigger_pose, {"type": "Game.CustomAnimation", "id": ids(), "fields": fields})
    return [node, moved]


def _rotor(ids, name, position, span, rotation=(0, 0, 0), material="Rotor"):
    rotor = {"id": ids(), "name": name, "position": list(position), "rotation": list(rotation), "children": [
        _model(ids, "BladeA", (0, 0, 0), (span, 0.12, 0.5), material),
        _model(ids, "BladeB", (0, 0, 0), (0.5, 0.12, span), material)]}
    return rotor


def _helicopter(ids, name, position, yaw):
    rotor = _rotor(ids, "Rotor", (0, 2.1, 0), 9.0)
    tail = _rotor(ids, "TailRotor", (0.35, 1.4, -6.2), 1.8, rotation=(0, 0, 90))
    body = {"id": ids(), "name": name, "position": list(position), "rotation": [0, round(yaw, 3), 0], "children": [
        _model(ids, "Body", (0, 0.9, 0), (2.2, 1.8, 4.2), "Helicopter"),
        _model(ids, "Tail", (0, 1.2, -4.0), (0.4, 0.4, 4.4), "Helicopter"),
        _model(ids, "SkidLeft", (-0.9, 0.05, 0), (0.15, 0.1, 3.6), "Rotor"),
        _model(ids, "SkidRight", (0.9, 0.05, 0), (0.15, 0.1, 3.6), "Rotor"), rotor, tail]}
    return body, [rotor["id"], tail["id"]]


def _windmill(ids, name, pose, facing):
    position, _ = _on_ground(pose)
    rotor = _rotor(ids, "Sails", (0, 14, -1.6), 16.0, rotation=(90, 0, 0), material="Mill")
    mill = {"id": ids(), "name": name, "position": list(position), "rotation": [0, round(facing, 3), 0], "children": [
        _model(ids, "Tower", (0, 7, 0), (3, 14, 3), "Mill", primitive="Cylinder"), rotor]}
    mill["position"][1] = GROUND_Y
    # Turning from the start, on its own: no trigger.
    mill["components"] = [{"type": "Game.CustomAnimation", "id": ids(), "fields": {
        "rotors": [{"ref": rotor["id"]}], "rotorSpeed": 45, "active": True}}]
    return mill


def _harbour(ids, pose):
    # A boat on the harbour water (left of the first straight and the turn) sets off as the car passes.
    boat = {"id": ids(), "name": "Boat", "position": [-62, -0.85, 112], "children": [
        _model(ids, "Hull", (0, 0.5, 0), (4, 1.2, 10), "Hull"),
        _model(ids, "Cabin", (0, 1.7, -1.5), (3, 1.4, 3.5), "Cabin")]}
    nodes = _animation(ids, "BoatStart", pose(70.0, 0.0, 0.0), boat, {
        "velocity": _v3(0, 0, 2), "moveMode": "Local", "velocityMode": "Acceleration"})
    # A helicopter on a pad right of the road lifts off and flies out over the water.
    helicopter, rotors = _helicopter(ids, "Helicopter", _on_ground(pose(45.0, 30.0, 0.0))[0], -90.0)
    pad = _model(ids, "HelicopterPad", _on_ground(pose(45.0, 30.0, 0.0), -0.05)[0], (10, 0.1, 10), "Lamp")
    nodes += _animation(ids, "HelicopterTakeOff", pose(15.0, 0.0, 0.0), helicopter, {
        "velocity": _v3(0, 5, 12), "moveMode": "Local", "velocityMode": "Acceleration", "delay": 1.0,
        "rotorSpeed": 900}, rotors)
    return nodes + [pad]


def _highlands(ids, pose):
    mills = [_windmill(ids, "Windmill%d" % k, pose(d, side, 0.0), facing)
             for k, (d, side, facing) in enumerate(((60.0, -40.0, 0.0), (140.0, 45.0, 20.0),
                                                    (330.0, -45.0, -60.0), (560.0, 50.0, 30.0)))]
    return mills


def _canyon(ids, pose):
    # A balloon rises from the canyon floor once the car is by.
    balloon = {"id": ids(), "name": "Balloon", "position": list(_on_ground(pose(120.0, -45.0, 0.0))[0]), "children": [
        _model(ids, "Envelope", (0, 12, 0), (10, 12, 10), "Balloon", primitive="Sphere"),
        _model(ids, "Basket", (0, 1, 0), (2, 2, 2), "Basket")]}
    nodes = _animation(ids, "BalloonRise", pose(60.0, 0.0, 0.0), balloon, {
        "velocity": _v3(0.5, 3, 0), "moveMode": "World", "velocityMode": "Acceleration"})
    # A helicopter shows up high over the second straight and crosses ahead of the car.
    position, yaw = pose(260.0, 80.0, 0.0)
    helicopter, rotors = _helicopter(ids, "Helicopter", (position[0], 35.0, position[2]), yaw - 90.0)
    nodes += _animation(ids, "HelicopterPass", pose(200.0, 0.0, 0.0), helicopter, {
        "velocity": _v3(0, 0, 30), "moveMode": "Local", "velocityMode": "Constant", "showOnAnimStart": True,
        "rotorSpeed": 900}, rotors)
    return nodes


def _flare(ids, sun_rotation):
    """The sun flare: a glow kept just inside the camera's far plane on the line towards the sun, whose
    light shines along the sun node's forward axis."""
    pitch, yaw = math.radians(sun_rotation[0]), math.radians(sun_rotation[1])
    forward = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    far = [round(-c * 20000.0, 1) for c in forward]
    glow = _model(ids, "Glow", (0, 0, 0), (60, 60, 60), "Flare", primitive="Sphere")
    return {"id": ids(), "name": "SunFlare", "position": far, "components": [
        {"type": "Game.FlarePositioner", "id": ids(), "fields": {"flare": {"ref": glow["id"]}}}],
        "children": [glow]}


PROPS = {"Harbour": _harbour, "Highlands": _highlands, "Canyon": _canyon}
FLARES = {"Canyon"}


def map_dressing(ids, name, pose, light_ref, fog, sun_rotation):
    """The dressing of one map scene as children of its root; none for a map without any."""
    nodes = []
    if name in REVEALS:
        nodes.append(_reveal(ids, name))
    if name in STORMS:
        nodes += _storm(ids, name, STORMS[name], pose, light_ref, fog)
    if name in PROPS:
        nodes += PROPS[name](ids, pose)
    if name in FLARES:
        nodes.append(_flare(ids, sun_rotation))
    return nodes
