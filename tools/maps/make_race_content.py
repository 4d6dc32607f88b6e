#!/usr/bin/env python3
"""Writes the race content: the track-segment templates under content/Prefabs/Segments and the map
scenes under content/scenes (their tracks, start, checkpoint and end volumes, progress marks along
track 0 and round a closed circuit lying in the scene, ground, sun, sky and fog), with the track elements of race_elements.py placed on them and the
moving objects of moving_objects.py, the opponents of opponents.py and the level dressing of
environment.py (storm, level reveal, moving props, sun flare). Run from the repository root; the files it writes are kept in git."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import race_elements  # noqa: E402
import moving_objects  # noqa: E402
import opponents  # noqa: E402
import environment  # noqa: E402

CONTENT = "content"

def hill(t):
    """The hill piece's centre line at `t` of its 100 m, as its track builds it: level nodes at 0 m, at the
    6 m crest 50 m on and at 100 m, joined by Bezier spans whose handles reach half-way to the next node."""
    z = 100.0 * t
    handle = 0.5 * math.hypot(50.0, 6.0)
    a, b = (0.0, 0.0), (50.0, 6.0)
    if z > 50.0:
        a, b = b, (100.0, 0.0)
    p = (a, (a[0] + handle, a[1]), (b[0] - handle, b[1]), b)

    def point(u):
        w = (1 - u) ** 3, 3 * (1 - u) ** 2 * u, 3 * (1 - u) * u * u, u ** 3
        return sum(w[i] * p[i][0] for i in range(4)), sum(w[i] * p[i][1] for i in range(4))

    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if point(mid)[0] < z else (lo, mid)
    return (0.0, point(0.5 * (lo + hi))[1], z)


# name: (exit position, exit rotation) in the segment's frame, and a local path sampler t -> point.
SEGMENTS = {
    "SegmentStraight": ((0, 0, 100), (0, 180, 0), lambda t: (0.0, 0.0, 100.0 * t), 100.0),
    "SegmentHill": ((0, 0, 100), (0, 180, 0), hill, 100.0),
    "SegmentTurnRight": ((60, 0, 60), (0, -90, 0),
                         lambda t: (60 - 60 * math.cos(t * math.pi / 2), 0.0, 60 * math.sin(t * math.pi / 2)),
                         60 * math.pi / 2),
    "SegmentTurnLeft": ((-60, 0, 60), (0, 90, 0),
                        lambda t: (-60 + 60 * math.cos(t * math.pi / 2), 0.0, 60 * math.sin(t * math.pi / 2)),
                        60 * math.pi / 2),
}
TURN = {"SegmentStraight": 0, "SegmentHill": 0, "SegmentTurnRight": 90, "SegmentTurnLeft": -90}

# The closed circuit tracks/Circuit, as its nodes lay it out: from its first node at the origin along +z,
# clockwise seen from above, straights and quarter turns to the right of 40 m radius.
CIRCUIT = [("straight", 120.0), ("right", 40.0), ("straight", 80.0), ("right", 40.0),
           ("straight", 120.0), ("right", 40.0), ("straight", 80.0), ("right", 40.0)]
# Where the Harbour map lays its circuit: beside track 0's chain, far enough that a car on either road is
# always nearest to that road's own progress marks.
CIRCUIT_OFFSET = (500.0, 0.0, 0.0)
STAGE_SECONDS = 20
# Track volumes span the road from wall to wall (the walls' faces stand 22.4 m apart), so that a car
# driving along a wall passes them too.
GATE_WIDTH = 24
END_SIZE = {"x": GATE_WIDTH, "y": 8, "z": 2}


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def box(ids, name, position, scale, material, layer=0):
    return {"id": ids(), "name": name, "layer": layer, "position": list(position), "scale": list(scale),
            "components": [
                {"type": "Engine.MeshFilter", "id": ids()},
                {"type": "Game.PrimitiveMesh", "id": ids(), "fields": {"primitive": "Cube"}},
                {"type": "Engine.MeshRenderer", "id": ids(),
                 "fields": {"_materials": [{"resource": material}]}}]}


def arch(ids, name, width, material):
    """Two posts and a top bar across a road of the given width."""
    half = width / 2
    return {"id": ids(), "name": name, "children": [
        box(ids, "PostLeft", (-half, 3, 0), (0.6, 6, 0.6), material),
        box(ids, "PostRight", (half, 3, 0), (0.6, 6, 0.6), material),
        box(ids, "Bar", (0, 6.2, 0), (width + 0.6, 0.8, 0.6), material)]}


def trigger(ids, size, center, extra=None):
    comps = [{"type": "Engine.BoxCollider", "id": ids(),
              "fields": {"_isTrigger": True, "_size": size, "_center": center}}]
    return comps + (extra or [])


def action(ids, kind):
    """The track volume's meaning for the racing cars: Checkpoint, TrackEnd, Suture, Reset or Cancel."""
    return {"type": "Game.ActionTrigger", "id": ids(), "fields": {"type": kind}}


def segment_template(name):
    ids = Ids()
    end_pos, end_rot, sampler, length = SEGMENTS[name]
    root_id = ids()
    comp_id = ids()
    track = {"id": ids(), "name": "Track", "prefab": "tracks/" + name}
    cp_id = ids()
    model = arch(ids, "Arch", 14, "Prefabs/Segments/materials/Arch")
    checkpoint = {"id": cp_id, "name": "StageCheckpoint", "position": [0, 0, 4],
                  "components": trigger(ids, v3(GATE_WIDTH, 8, 2), v3(0, 4, 0), [
                      {"type": "Game.StageCheckpoint", "id": ids(),
                       "fields": {"time": STAGE_SECONDS, "model": {"ref": model["id"]}}}]),
                  "children": [model]}
    minimap = {"id": ids(), "name": "Minimap", "active": False, "layer": 19}
    return {"id": root_id, "name": name,
            "components": [{"type": "Game.TrackSegment", "id": comp_id, "fields": {
                "startPosition": v3(0, 0, 8), "startRotation": v3(0, 180, 0),
                "endPosition": v3(*end_pos), "endRotation": v3(*end_rot), "endSize": END_SIZE,
                "checkpoint": {"ref": cp_id}, "minimap": {"ref": minimap["id"]}}}],
            "children": [track, checkpoint, minimap, race_elements.segment_elements(ids, name, sampler, length)]}


def rotate_yaw(p, yaw):
    r = math.radians(yaw)
    x, y, z = p
    return (x * math.cos(r) + z * math.sin(r), y, -x * math.sin(r) + z * math.cos(r))


def chain_marks(names, spacing=20.0):
    """Progress-mark poses (position, yaw, pitch) every `spacing` metres along the chained segments. A mark
    faces along the road, up or down its slope too: a car reset to it stands on the road on its wheels."""
    marks = []
    origin, yaw = (0.0, 0.0, 0.0), 0.0
    for name in names:
        end_pos, _, sampler, length = SEGMENTS[name]
        steps = max(1, int(round(length / spacing)))
        for k in range(steps):
            t = k / steps
            local = sampler(t)
            ahead = sampler(min(1.0, t + 0.01))
            heading = math.degrees(math.atan2(ahead[0] - local[0], ahead[2] - local[2]))
            # Euler x turns the mark's forward axis down: a climb is a negative pitch.
            pitch = -math.degrees(math.atan2(ahead[1] - local[1], math.hypot(ahead[0] - local[0], ahead[2] - local[2])))
            p = rotate_yaw(local, yaw)
            marks.append(((origin[0] + p[0], origin[1] + p[1], origin[2] + p[2]), yaw + heading, pitch))
        d = rotate_yaw(end_pos, yaw)
        origin = (origin[0] + d[0], origin[1] + d[1], origin[2] + d[2])
        yaw += TURN[name]
    return marks


def chain_pose(names, distance, right=0.0, height=0.0):
    """The pose (position, yaw) of the point `distance` metres along the chained segments, `right` metres to
    the right of the road's line and `height` above it."""
    origin, yaw = (0.0, 0.0, 0.0), 0.0
    for name in names:
        end_pos, _, sampler, length = SEGMENTS[name]
        if distance <= length:
            t = distance / length
            local = sampler(t)
            ahead = sampler(min(1.0, t + 0.01))
            behind = sampler(max(0.0, t - 0.01))
            heading = math.degrees(math.atan2(ahead[0] - behind[0], ahead[2] - behind[2]))
            # Driving along +z, the road's right is +x.
            side = rotate_yaw((right, height, 0.0), heading)
            p = rotate_yaw((local[0] + side[0], local[1] + side[1], local[2] + side[2]), yaw)
            return tuple(round(origin[i] + p[i], 3) for i in range(3)), yaw + heading
        distance -= length
        d = rotate_yaw(end_pos, yaw)
        origin = (origin[0] + d[0], origin[1] + d[1], origin[2] + d[2])
        yaw += TURN[name]
    raise ValueError("the chain is shorter than the distance")


def loop_length(pieces):
    return sum(size if kind == "straight" else size * math.pi / 2 for kind, size in pieces)


def loop_pose(pieces, distance, right=0.0, height=0.0):
    """The pose (position, yaw) of the point `distance` metres along a closed loop of pieces (wrapping
    round), `right` metres to the right of its line and `height` above it, in the loop's own frame."""
    distance %= loop_length(pieces)
    position, yaw = (0.0, 0.0, 0.0), 0.0
    for kind, size in pieces:
        length = size if kind == "straight" else size * math.pi / 2
        along = min(distance, length)
        if kind == "straight":
            d = rotate_yaw((0.0, 0.0, along), yaw)
            here, heading = (position[0] + d[0], 0.0, position[2] + d[2]), yaw
        else:
            # A right turn about the centre `size` metres to the right of the piece's start.
            side = rotate_yaw((1.0, 0.0, 0.0), yaw)
            centre = (position[0] + size * side[0], 0.0, position[2] + size * side[2])
            heading = yaw + math.degrees(along / size)
            out = rotate_yaw((1.0, 0.0, 0.0), heading)
            here = (centre[0] - size * out[0], 0.0, centre[2] - size * out[2])
        if distance <= length:
            offset = rotate_yaw((right, height, 0.0), heading)
            return tuple(round(here[i] + offset[i], 3) for i in range(3)), heading
        distance -= length
        position, yaw = here, heading
    raise ValueError("unreachable")


def track_info(ids, name, laps=1, spline=None, start=(0, 0, 8), start_yaw=0.0, end=None, position=None,
               checkpoint_on=True):
    checkpoint_id, end_id, gate_id = ids(), ids(), ids()
    info_id = ids()
    start_node = {"id": ids(), "name": "Start", "position": list(start), "rotation": [0, start_yaw + 180.0, 0]}
    checkpoint = {"id": checkpoint_id, "name": "Checkpoint", "active": spline is None and checkpoint_on,
                  "components": trigger(ids, v3(GATE_WIDTH, 8, 2), v3(0, 4, 0.5), [action(ids, "Checkpoint")])}
    # The race sizes the gate with its end volume: it sits half the volume's width up and is scaled by
    # that width, so its model is authored for a width of 1.
    model = arch(ids, "Model", 14, "scenes/materials/Finish")
    model["position"] = [0, -0.5, 0]
    model["scale"] = [1 / 16, 1 / 16, 1 / 16]
    gate = {"id": gate_id, "name": "FinishGate", "position": [0, GATE_WIDTH / 2, 0],
            "scale": [GATE_WIDTH] * 3,
            "children": [model]}
    end_node = {"id": end_id, "name": "End",
                "components": trigger(ids, v3(GATE_WIDTH, 8, 2), v3(0, 4, 0.5), [action(ids, "TrackEnd")]),
                "children": [gate]}
    if end is not None:
        end_node["position"] = list(end[0])
        end_node["rotation"] = [0, end[1], 0]
    fields = {"start": {"ref": start_node["id"]}, "checkpoint": {"ref": checkpoint_id},
              "end": {"ref": end_id}, "finishGate": {"ref": gate_id},
              "checkpointCollider": {"ref": checkpoint_id}, "endCollider": {"ref": end_id},
              "laps": laps, "gameOverDelay": 2}
    children = [start_node, checkpoint, end_node]
    if spline:
        fields["track"] = {"ref": spline["id"]}
        children.insert(0, spline)
    info = {"id": info_id, "name": name, "active": False,
            "components": [{"type": "Game.TrackInfo", "id": ids(), "fields": fields}], "children": children}
    if position is not None:
        info["position"] = list(position)
    return info


def map_scene(name, track_names, scene_track=None, sky=None, fog=None, sun=None, ground=(0.33, 0.5, 0.25)):
    ids = Ids()
    map_id, info_id = ids(), ids()
    # The race loader places no checkpoint on a track of one or two segments: its scene checkpoint stays off.
    tracks = [track_info(ids, "Track%d" % i, checkpoint_on=i not in SHORT_TRACKS.get(name, ()))
              for i in range(len(track_names))]
    loop = scene_track[3] if scene_track and len(scene_track) > 3 else None
    if scene_track:
        spline = {"id": ids(), "name": scene_track[0], "prefab": "tracks/" + scene_track[0]}
        end = scene_track[2]
        if loop:
            # The finish line across the road 12 m before the loop's first node (the start stands 5 m
            # after it), so a lap ends where the next begins.
            end = loop_pose(loop["pieces"], loop_length(loop["pieces"]) - 12.0)
        tracks.append(track_info(ids, "Track%d" % len(tracks), spline=spline, start=scene_track[1],
                                 end=end, laps=loop["laps"] if loop else 1,
                                 position=loop["offset"] if loop else None))
    marks_id = ids()
    marks = []
    for k, (position, yaw, pitch) in enumerate(chain_marks(track_names[0])):
        marks.append({"id": ids(), "name": "Mark%d" % k, "position": [round(c, 3) for c in position],
                      "rotation": [round(pitch, 3) or 0, round(yaw, 3), 0], "scale": [12, 1, 1],
                      "components": [{"type": "Game.ProgressMark", "id": ids(), "fields": {"index": k}}]})
    if loop:
        # The loop's own marks go on from track 0's indices, one lap of them, the first 6 m past the
        # finish line; the two roads lie apart, so a car is always nearest to its own road's marks.
        length = loop_length(loop["pieces"])
        count = int(round(length / 20.0))
        first = len(marks)
        for j in range(count):
            (x, y, z), yaw = loop_pose(loop["pieces"], length - 6.0 + j * length / count)
            ox, oy, oz = loop["offset"]
            marks.append({"id": ids(), "name": "%sMark%d" % (scene_track[0], j),
                          "position": [round(x + ox, 3), round(y + oy, 3), round(z + oz, 3)],
                          "rotation": [0, round(yaw, 3), 0], "scale": [12, 1, 1],
                          "components": [{"type": "Game.ProgressMark", "id": ids(),
                                          "fields": {"index": first + j}}]})
    minimap_id = ids()
    sun_id = ids()
    environment_fields = {
        "skyboxShader": "Engine/Skybox", "ambientLight": rgba(*sky["ambient"]), "fog": True,
        "fogColor": rgba(*fog[0]), "fogStartDistance": fog[1], "fogEndDistance": fog[2]}
    sky_material = environment.sky_material(name)
    if sky_material:
        environment_fields["skybox"] = {"resource": sky_material}
    scene_environment = {"type": "Game.SceneEnvironment", "id": ids(), "fields": environment_fields}
    root = {"id": map_id, "name": "Map", "components": [
        {"type": "Game.MapInfo", "id": info_id, "fields": {
            "tracks": [{"ref": t["id"]} for t in tracks], "progressMarks": {"ref": marks_id},
            "minimap": {"ref": minimap_id}, "carPosition": v3(0, 0, 8), "gameOverDelay": 2}},
        scene_environment],
        "children": tracks + [
            {"id": marks_id, "name": "ProgressMarks", "children": marks},
            {"id": minimap_id, "name": "Minimap", "active": False, "layer": 19},
            # Far below the map: a car that falls out of the world is put back at its reset point.
            {"id": ids(), "name": "FallReset", "position": [0, -40, 300],
             "components": trigger(ids, v3(4000, 20, 4000), v3(0, 0, 0), [action(ids, "Reset")])}]}
    sun_node = {"id": sun_id, "name": "Sun", "rotation": list(sun),
                "components": [{"type": "Engine.Light", "id": ids(), "fields": {
                    "_type": "Directional", "_color": rgba(1.0, 0.96, 0.88),
                    "_intensity": environment.sun_intensity(name),
                    "_shadows": "Soft"}}]}
    ground_node = box(ids, "Ground", (0, -1.6, 300), (2400, 1, 2400), "scenes/materials/%sGround" % name, 11)
    ground_node["components"] += race_elements.ground_components(ids, name)
    root["children"] += race_elements.map_elements(ids, name)
    root["children"] += moving_objects.map_objects(ids, name)
    enemies = opponents.track_enemies(ids, name, lambda d, right, height: chain_pose(track_names[0], d, right, height))
    if enemies:
        tracks[0]["children"].append(enemies)
    features = race_elements.track_features(ids, name, lambda d, right, height: chain_pose(track_names[0], d, right, height))
    if features:
        tracks[0]["children"].append(features)
    if loop:
        # The same opponents along the circuit, in its track's own frame.
        enemies = opponents.track_enemies(ids, name, lambda d, right, height: loop_pose(loop["pieces"], d, right, height))
        if enemies:
            tracks[-1]["children"].append(enemies)
    root["children"] += environment.map_dressing(
        ids, name, lambda d, right, height: chain_pose(track_names[0], d, right, height),
        sun_node["components"][0]["id"], fog[0], sun)
    return {"objects": [root, sun_node, ground_node]}, ground


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def material(path, shader, properties):
    write(path, {"shader": shader, "properties": properties})


# The tracks of segments raced on fewer than three (see the game configuration), by map.
SHORT_TRACKS = {"CheckSprint": (1,)}

MAPS = [
    ("CheckSprint", ["SegmentStraight"] * 3, ("TestLoop", (0, 0, 5), ((0, 0, -12), 0)),
     {"sky": (0.3, 0.5, 0.9), "horizon": (0.8, 0.88, 0.96), "ambient": (0.45, 0.47, 0.5)},
     ((0.75, 0.83, 0.92), 200, 900), (50, -30, 0), (0.35, 0.52, 0.27)),
    ("Harbour", ["SegmentStraight", "SegmentTurnRight", "SegmentStraight", "SegmentHill", "SegmentTurnLeft",
                 "SegmentStraight"],
     ("Circuit", (0, 0, 5), None, {"pieces": CIRCUIT, "offset": CIRCUIT_OFFSET, "laps": 3}),
     {"sky": (0.35, 0.55, 0.85), "horizon": (0.85, 0.88, 0.9), "ambient": (0.47, 0.5, 0.55)},
     ((0.78, 0.82, 0.86), 150, 700), (40, 60, 0), (0.42, 0.45, 0.4)),
    ("Highlands", ["SegmentStraight", "SegmentHill", "SegmentTurnLeft", "SegmentHill", "SegmentTurnRight",
                   "SegmentHill", "SegmentStraight"], None,
     {"sky": (0.25, 0.45, 0.8), "horizon": (0.75, 0.85, 0.9), "ambient": (0.42, 0.46, 0.5)},
     ((0.7, 0.78, 0.82), 120, 600), (35, 150, 0), (0.28, 0.48, 0.22)),
    ("Canyon", ["SegmentStraight", "SegmentTurnLeft", "SegmentStraight", "SegmentTurnRight", "SegmentStraight",
                "SegmentTurnRight", "SegmentTurnLeft", "SegmentStraight"], None,
     {"sky": (0.4, 0.55, 0.8), "horizon": (0.95, 0.82, 0.65), "ambient": (0.55, 0.47, 0.4)},
     ((0.9, 0.75, 0.6), 150, 800), (30, -120, 0), (0.62, 0.42, 0.28)),
]


def main():
    race_elements.write_templates(CONTENT, write, material)
    opponents.write_templates(CONTENT, write, material)
    for name in SEGMENTS:
        write(os.path.join(CONTENT, "Prefabs/Segments/%s.prefab.json" % name), segment_template(name))
    material(os.path.join(CONTENT, "Prefabs/Segments/materials/Arch.json"), "Engine/Lit",
             {"_Color": [0.95, 0.55, 0.1, 1]})
    material(os.path.join(CONTENT, "scenes/materials/Finish.json"), "Engine/Lit", {"_Color": [0.9, 0.1, 0.1, 1]})
    environment.write_materials(CONTENT, material)
    for name, chain, scene_track, sky, fog, sun, ground in MAPS:
        # Two tracks of segments (0 and 1) and, where the map has one, a track lying in the scene.
        tracks = [chain, chain]
        document, ground = map_scene(name, tracks, scene_track, sky, fog, sun, ground)
        write(os.path.join(CONTENT, "scenes/%s.json" % name), document)
        material(os.path.join(CONTENT, "scenes/materials/%sGround.json" % name), "Engine/Lit",
                 {"_Color": list(ground) + [1]})


if __name__ == "__main__":
    main()
