"""The scene objects of the race content that move on their own in a race, and where
make_race_content.py places them in the map scenes: shuttles running round a route of their own (one
of them stopped by a trigger the car drives through), a freight train that makes timed stops and a plane
crossing the sky. All of them keep clear of the road (x = 0 along z on the first straights)."""

MATERIAL = "materials/CarCabin"


def _box(ids, name, position, scale, material=MATERIAL):
    return {"id": ids(), "name": name, "position": list(position), "scale": list(scale), "components": [
        {"type": "Engine.MeshFilter", "id": ids()},
        {"type": "Game.PrimitiveMesh", "id": ids(), "fields": {"primitive": "Cube"}},
        {"type": "Engine.MeshRenderer", "id": ids(), "fields": {"_materials": [{"resource": material}]}}]}


def _route(ids, name, corners):
    """A closed spline track without road shapes: a path for movers only."""
    route_id = ids()
    nodes = [{"id": ids(), "name": "Node%d" % k, "position": list(c), "rotation": [0, 0, 0],
              "components": [{"type": "Game.TrackNode", "id": ids(), "fields": {"pathType": "Bezier"}}]}
             for k, c in enumerate(corners)]
    track = {"id": route_id, "name": name, "components": [
        {"type": "Game.SplineTrack", "id": ids(), "fields": {"closePath": True, "trackShapes": []}}],
        "children": [{"id": ids(), "name": "Spline", "children": nodes}]}
    return track, track["components"][0]["id"]


def _mover(ids, name, track_ref, start, speed, scale):
    body = _box(ids, "Body", (0, scale[1] / 2, 0), scale)
    mover_id = ids()
    return {"id": ids(), "name": name, "components": [
        {"type": "Game.TrackMover", "id": mover_id, "fields": {
            "track": {"ref": track_ref}, "startDistance": start, "speed": speed}}],
        "children": [body]}, mover_id


def check_sprint(ids):
    route, route_ref = _route(ids, "ShuttleRoute", [(30, 0, 20), (30, 0, 220), (60, 0, 220), (60, 0, 20)])
    forward, _ = _mover(ids, "Shuttle", route_ref, 0.0, 25.0, (2.4, 2.0, 5.0))
    backward, backward_ref = _mover(ids, "ShuttleBack", route_ref, 200.0, -15.0, (2.4, 2.0, 5.0))
    # Driving through it puts the backward shuttle at the route's start and stops it for the race.
    trigger = {"id": ids(), "name": "ShuttleStop", "position": [0, 0, 150], "components": [
        {"type": "Engine.BoxCollider", "id": ids(),
         "fields": {"_isTrigger": True, "_size": {"x": 16, "y": 8, "z": 2}, "_center": {"x": 0, "y": 4, "z": 0}}},
        {"type": "Game.TrackMoverTrigger", "id": ids(), "fields": {
            "actions": [{"trackMover": {"ref": backward_ref}, "stop": True, "distance": 0.0}]}}]}
    body_id = ids()
    train = {"id": ids(), "name": "FreightTrain", "position": [-45, 1.5, 40], "components": [
        {"type": "Engine.Rigidbody", "id": body_id, "fields": {"_useGravity": False}},
        {"type": "Engine.BoxCollider", "id": ids(), "fields": {"_size": {"x": 3, "y": 3, "z": 24}}},
        {"type": "Game.Train", "id": ids(), "fields": {
            "speed": 30.0, "bufferDistance": 20.0,
            "stops": [{"distance": 120.0, "duration": 4.0}, {"distance": 200.0, "duration": 6.0}]}}],
        "children": [_box(ids, "Wagons", (0, 0, 0), (3, 3, 24))]}
    plane = {"id": ids(), "name": "Plane", "position": [-300, 70, 250], "rotation": [0, 90, 0], "components": [
        {"type": "Game.Plane", "id": ids(), "fields": {"speed": 90.0, "delay": 3.0}}],
        "children": [_box(ids, "Fuselage", (0, 0, 0), (2.5, 2.5, 14)), _box(ids, "Wings", (0, 0, 1), (18, 0.4, 3))]}
    return [route, forward, backward, trigger, train, plane]


MAPS = {"CheckSprint": check_sprint}


def map_objects(ids, name):
    """The moving objects of one map scene; none for a map without them."""
    make = MAPS.get(name)
    return make(ids) if make else []
