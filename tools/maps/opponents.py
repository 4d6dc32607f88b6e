"""The opponents of the race content and where make_race_content.py places them: the AI car and
helicopter templates under Prefabs/Enemies (generated shapes painted in their own colours, with their
guns, smoke and explosion bursts that leave a cloud of dark smoke), and on track 0 of the check sprint and of the first chapter's map,
and on that map's circuit, a missile pick-up followed by a smasher, an elite blocker and a helicopter
that the player meets in the first lap."""
import os

M='Prefabs/Enemies/materials/'
class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n
def box(ids, name, pos, scale, mat, prim='Cube', rot=None, layer=10, extra=None):
    o={"id":ids(),"name":name,"layer":layer,"position":pos,"scale":scale,
       "components":[{"type":"Engine.MeshFilter"},{"type":"Game.PrimitiveMesh","fields":{"primitive":prim}},
                     {"type":"Engine.MeshRenderer","fields":{"_materials":[{"resource":M+mat}]}}]}
    if rot: o["rotation"]=rot
    if extra: o["components"]+=extra
    return o
def burst(ids, name, pos, color, count, size, speed, life, mat='Fire'):
    pid=ids()
    return pid, {"id":ids(),"name":name,"layer":10,"position":pos,"components":[{"type":"Engine.ParticleSystem","id":pid,"fields":{
        "_main":{"duration":1.0,"loop":False,"startLifetime":{"constant":life,"constantMin":life,"constantMax":life},
                 "startSpeed":{"constant":speed,"constantMin":speed,"constantMax":speed},
                 "startSize":{"constant":size,"constantMin":size,"constantMax":size},
                 "startColor":{"color":color},"simulationSpace":"World","playOnAwake":False,"maxParticles":300},
        "_emission":{"enabled":True,"rateOverTime":{"constant":0,"constantMin":0,"constantMax":0},
                     "bursts":[{"time":0,"count":{"constant":count,"constantMin":count,"constantMax":count},"cycleCount":1,"repeatInterval":0.01}]},
        "_shape":{"enabled":True,"shapeType":"Sphere","radius":1.0}}},
        {"type":"Engine.ParticleSystemRenderer","fields":{"_materials":[{"resource":M+mat}]}}]}
def blast_smoke(ids):
    """The dark smoke an explosion leaves, rising slowly for two seconds; played with its explosion."""
    return {"id":ids(),"name":"Smoke","layer":10,"position":[0,0,0],"components":[{"type":"Engine.ParticleSystem","id":ids(),"fields":{
        "_main":{"duration":1.0,"loop":False,"startLifetime":{"constant":2.2,"constantMin":2.2,"constantMax":2.2},
                 "startSpeed":{"constant":2.5,"constantMin":2.5,"constantMax":2.5},
                 "startSize":{"constant":3.5,"constantMin":3.5,"constantMax":3.5},
                 "startColor":{"color":{"r":0.22,"g":0.2,"b":0.19,"a":0.75}},
                 "gravityModifier":{"constant":-0.15,"constantMin":-0.15,"constantMax":-0.15},
                 "simulationSpace":"World","playOnAwake":False,"maxParticles":100},
        "_emission":{"enabled":True,"rateOverTime":{"constant":0,"constantMin":0,"constantMax":0},
                     "bursts":[{"time":0,"count":{"constant":24,"constantMin":24,"constantMax":24},"cycleCount":1,"repeatInterval":0.01}]},
        "_shape":{"enabled":True,"shapeType":"Sphere","radius":1.2}}},
        {"type":"Engine.ParticleSystemRenderer","fields":{"_materials":[{"resource":M+"Smoke"}]}}]}
def smoke(ids, name, pos):
    pid=ids()
    return pid, {"id":ids(),"name":name,"layer":10,"position":pos,"components":[{"type":"Engine.ParticleSystem","id":pid,"fields":{
        "_main":{"duration":1.0,"loop":True,"startLifetime":{"constant":0.8,"constantMin":0.8,"constantMax":0.8},
                 "startSpeed":{"constant":1,"constantMin":1,"constantMax":1},
                 "startSize":{"constant":1.2,"constantMin":1.2,"constantMax":1.2},
                 "startColor":{"color":{"r":0.85,"g":0.85,"b":0.85,"a":0.5}},"simulationSpace":"World","playOnAwake":True,"maxParticles":200},
        "_emission":{"enabled":True,"rateOverTime":{"constant":0,"constantMin":0,"constantMax":0}},
        "_shape":{"enabled":True,"shapeType":"Sphere","radius":0.3}}},
        {"type":"Engine.ParticleSystemRenderer","fields":{"_materials":[{"resource":M+"Smoke"}]}}]}
def launcher(ids, name, pos, ammo, rng, dmg, capacity, interval, reload, angle, barrel_children, rot=None,
             muzzles=([0,0,1.4],), track_targets=None):
    """A launcher whose rest direction is its own forward (turned by `rot`), firing from its muzzles in turn;
    with `track_targets` its shots land on points along the track ahead of the player car instead."""
    lid=ids(); oids=[ids() for _ in muzzles]
    children=[{"id":oid,"name":"Muzzle" if len(muzzles)==1 else "Muzzle%d"%i,"layer":10,"position":list(m)}
              for i,(oid,m) in enumerate(zip(oids,muzzles))]
    fields={"owner":"Enemy","damage":dmg,"range":rng,"ammo":{"resource":ammo},"origins":[{"ref":oid} for oid in oids],
            "angleDelta":angle,"interval":interval,"capacity":capacity,"reloadTime":reload}
    if track_targets:
        fields["trackTargets"]=[{"offsets":[{"x":x,"y":y,"z":z} for x,y,z in pattern],"rotation":{"x":0,"y":0,"z":0}}
                                for pattern in track_targets]
    o={"id":ids(),"name":name,"layer":10,"position":pos,
       "components":[{"type":"Game.AmmoLauncher","id":lid,"fields":fields}],
       "children":barrel_children+children}
    if rot: o["rotation"]=rot
    return lid,o
# The height of the player car's body above the road, where a level shot meets it.
BODY_HEIGHT=1.0
def car_gun(ids, name, z, rearward, gun_range):
    """A turret at the height of the player car's body on the car's front or rear end, turning 30° either
    way from straight ahead or straight back. A launcher turns from its parent's forward direction, so a
    rear gun sits on a mount that faces backwards."""
    gun=launcher(ids,name,[0,0,0],"Prefabs/Ammo/Bullet",gun_range,2,10,0.1,2,30,
        [box(ids,"Turret",[0,0,0],[0.5,0.3,0.6],"EnemyTrim"),box(ids,"Barrel",[0,0,0.7],[0.12,0.12,1.2],"EnemyTrim",prim="Cylinder",rot=[90,0,0])])[1]
    mount={"id":ids(),"name":name+"Mount","layer":10,"position":[0,BODY_HEIGHT,z],"children":[gun]}
    if rearward: mount["rotation"]=[0,180,0]
    return mount

def laser_gun(ids, name, z, rearward):
    """A short-range beam at the height of the player car's body: 0.1 s shots of a 12 m laser."""
    gun=launcher(ids,name,[0,0,0],"Prefabs/Ammo/Laser",25,3,6,0.3,2,20,
        [box(ids,"Emitter",[0,0,0.3],[0.3,0.3,0.6],"LaserTrim")],muzzles=([0,0,0.7],))[1]
    mount={"id":ids(),"name":name+"Mount","layer":10,"position":[0,BODY_HEIGHT,z],"children":[gun]}
    if rearward: mount["rotation"]=[0,180,0]
    return mount

def missile_rack(ids, name):
    """A roof rack whose missiles fly to points of the road ahead of the player car, turned back towards
    it, and then on at it."""
    patterns=[[(-2,1,35),(2,1,40),(0,1,45),(-2,1,50)],[(2,1,30),(-2,1,38),(2,1,46),(0,1,54)]]
    lid,gun=launcher(ids,name,[0,1.7,0],"Prefabs/Ammo/Missile",80,4,4,0.35,2.5,0,
        [box(ids,"Rack",[0,0,0],[1.2,0.35,1.4],"EnemyTrim"),box(ids,"Tube",[0,0.25,0],[0.25,0.25,1.2],"MissileTrim",prim="Cylinder",rot=[90,0,0])],
        muzzles=([-0.4,0.3,0.7],[0.4,0.3,0.7]),track_targets=patterns)
    for target in gun["components"][0]["fields"]["trackTargets"]:
        target["rotation"]={"x":0,"y":180,"z":0}
    return gun

def aicar(name, kind, paint, hp, elite, dmg, gun_range, front_gun, guns_extra=None, pointer=False, fields=None, ids=None):
    ids=ids or Ids()
    root=ids(); body=ids(); col=ids(); comp=ids(); watch=ids()
    model=box(ids,"Model",[0,0.75,0],[1.9,0.7,4.2],paint,extra=[{"type":"Game.VisibilityWatcher","id":watch}])
    cabin=box(ids,"Cabin",[0,1.35,-0.3],[1.6,0.55,2.0],"EnemyGlass")
    ram=box(ids,"Ram",[0,0.6,2.2],[2.1,0.35,0.25],"EnemyTrim")
    mounts=[];wheels=[];wheelrefs=[]
    for wname,x,z in [("FL",-0.85,1.35),("FR",0.85,1.35),("RL",-0.85,-1.35),("RR",0.85,-1.35)]:
        cw=ids(); mt=ids(); wt=ids()
        mounts.append({"id":mt,"name":"Mount"+wname,"layer":10,"position":[x,0.66,z],"components":[{"type":"Game.CarWheel","id":cw,"fields":{
            "mode":"Raycast","wheelRadius":0.36,"springTravel":0.3,"originDistance":0.4,"restLength":0.5,"springStiffness":90000,"damperStiffness":9000,"groundLayers":2049}}]})
        wheels.append({"id":wt,"name":"Wheel"+wname,"layer":10,"position":[x,0.36,z],"children":[
            box(ids,"Tyre",[0,0,0],[0.72,0.13,0.72],"EnemyTyre",prim="Cylinder",rot=[0,0,90])]})
        wheelrefs.append({"trans":{"ref":wt},"collider":{"ref":cw}})
    sfid,sf=smoke(ids,"SmokeFront",[0,0.3,1.4]); srid,sr=smoke(ids,"SmokeRear",[0,0.3,-1.6])
    exid,ex=burst(ids,"Explosion",[0,1,0],{"r":1,"g":0.6,"b":0.2,"a":0.8},45,2.8,7,1.0)
    # Both kinds run ahead of the player car for most of their time, so their main gun looks back at it;
    # the smasher, which also rams it from behind, has a gun on its nose too.
    guns=[car_gun(ids,"RearGun",-2.25,True,gun_range)] if gun_range else []
    if front_gun: guns.append(car_gun(ids,"FrontGun",2.25,False,gun_range))
    for make in guns_extra or []:
        guns.append(make(ids))
    ex["children"]=[blast_smoke(ids)]
    car_fields={"hp":hp,"rigid":{"ref":body},"model":{"ref":watch},"elite":elite,"damage":dmg,
            "type":kind,"bodySize":{"x":1.9,"y":1.4,"z":4.2},"wheels":wheelrefs,"smokeFront":{"ref":sfid},"smokeRear":{"ref":srid},
            "explosion":{"ref":exid}}
    car_fields.update(fields or {})
    components=[
        {"type":"Engine.Rigidbody","id":body,"fields":{"_mass":1200,"_isKinematic":True}},
        {"type":"Engine.BoxCollider","id":col,"fields":{"_size":{"x":1.9,"y":1.1,"z":4.2},"_center":{"x":0,"y":0.95,"z":0}}},
        {"type":"Game.AiCar","id":comp,"fields":car_fields},
        # Lays a box under the road or the ground it is about to meet, so a hard landing cannot pass through.
        {"type":"Game.CollisionFixer","fields":{"mask":2049,"layer":2048}}]
    if pointer:
        # The arrow on the ground ahead of the car, along its direction of travel.
        components.append({"type":"Game.DirectionPointer","id":ids(),"fields":{"width":1.2,"length":5,"samples":10,
            "offset":{"x":0,"y":0.08,"z":2.4},"material":{"resource":M+"Pointer"}}})
    return {"id":root,"name":name,"layer":10,"components":components,
        "children":[model,cabin,ram]+mounts+wheels+[sf,sr,ex]+guns+[minimap_icon(ids,"MinimapEnemy")]}

def minimap_icon(ids, mat):
    """The car's marker on the minimap: a flat plate on the "Minimap" layer, which only the minimap
    camera draws, lit without light probes."""
    icon=box(ids,"MinimapIcon",[0,2,0],[5,0.2,7],mat,layer=19)
    renderer=ids()
    icon["components"][2]["id"]=renderer
    icon["components"].append({"type":"Game.MinimapIcon","fields":{"renderer":{"ref":renderer}}})
    return icon

# The rocket pod's magazine: six rockets, one every 0.2 s (a shot goes on the frame after that, so one
# every 0.21 s on average at 50 frames a second).
ROCKET_SHOTS=6
ROCKET_INTERVAL=0.2
ROCKET_CADENCE=0.21
# A rocket strikes its mark a second after its shot: it climbs for 0.5 s, then dives from 50 m above the
# mark at 100 m/s.
ROCKET_FLIGHT=1.0
# Each pattern leads a car driving at its pace (metres a second along the road): the marks are laid from
# the car's track distance at the magazine's first shot, and shot k lands where such a car is when it
# strikes, pace x (flight + k x cadence) further on, alternating about the road's line by `sides`.
# 45 m/s is 162 km/h, 55 m/s 198 km/h (a car at full speed with its nitro).
ROCKET_PATTERNS=[(45, (0, -1.5, 1.5)), (55, (-1, 1, 0))]


def rocket_pattern(speed, sides):
    return [(sides[k % len(sides)], 0, round(speed * (ROCKET_FLIGHT + k * ROCKET_CADENCE), 1))
            for k in range(ROCKET_SHOTS)]


def heli():
    ids=Ids()
    root=ids(); body=ids(); col=ids(); comp=ids(); watch=ids(); main=ids(); tail=ids()
    model=box(ids,"Model",[0,0,0],[2.2,2.0,4.5],"HelicopterPaint",prim="Sphere",extra=[{"type":"Game.VisibilityWatcher","id":watch}])
    glass=box(ids,"Canopy",[0,0.3,1.6],[1.6,1.2,1.4],"EnemyGlass",prim="Sphere")
    boom=box(ids,"TailBoom",[0,0.3,-4.2],[0.5,0.5,5.0],"HelicopterPaint")
    fin=box(ids,"Fin",[0,1.0,-6.5],[0.15,1.5,0.9],"HelicopterPaint")
    skidL=box(ids,"SkidLeft",[-1.0,-1.3,0],[0.15,0.15,4.0],"EnemyTrim"); skidR=box(ids,"SkidRight",[1.0,-1.3,0],[0.15,0.15,4.0],"EnemyTrim")
    rotor={"id":main,"name":"MainRotor","layer":10,"position":[0,1.25,0],"children":[
        box(ids,"Hub",[0,0,0],[0.4,0.3,0.4],"RotorBlade",prim="Cylinder"),
        box(ids,"BladeA",[0,0.15,0],[0.35,0.05,10.0],"RotorBlade"),
        box(ids,"BladeB",[0,0.15,0],[10.0,0.05,0.35],"RotorBlade")]}
    trotor={"id":tail,"name":"TailRotor","layer":10,"position":[0.35,1.0,-6.6],"children":[
        box(ids,"BladeA",[0,0,0],[0.05,1.8,0.2],"RotorBlade"),box(ids,"BladeB",[0,0,0],[0.05,0.2,1.8],"RotorBlade")]}
    exid,ex=burst(ids,"Explosion",[0,0,0],{"r":1,"g":0.55,"b":0.15,"a":0.8},60,3.2,9,1.1)
    lid,gun=launcher(ids,"Gun",[0,-1.1,1.6],"Prefabs/Ammo/Bullet",0,2,10,0.1,1,60,
        [box(ids,"Barrel",[0,0,0.5],[0.15,0.15,1.0],"EnemyTrim",prim="Cylinder",rot=[90,0,0])])
    # Rockets that climb off the pod and fall on marked points of the road where the player car will
    # be about a second later (measured from the player car's place along the race's road).
    rid,pod=launcher(ids,"RocketPod",[0,-0.9,0],"Prefabs/Ammo/Rocket",0,8,ROCKET_SHOTS,ROCKET_INTERVAL,2,0,
        [box(ids,"Pod",[0,0,0],[1.4,0.4,1.0],"EnemyTrim")],rot=[-60,0,0],muzzles=([-0.5,0,0.6],[0.5,0,0.6]),
        track_targets=[rocket_pattern(speed, sides) for speed, sides in ROCKET_PATTERNS])
    ex["children"]=[blast_smoke(ids)]
    return {"id":root,"name":"Helicopter","layer":10,"components":[
        {"type":"Engine.Rigidbody","id":body,"fields":{"_mass":800,"_isKinematic":True,"_useGravity":False}},
        {"type":"Engine.BoxCollider","id":col,"fields":{"_size":{"x":2.4,"y":2.2,"z":5.0},"_center":{"x":0,"y":0,"z":0}}},
        {"type":"Game.Helicopter","id":comp,"fields":{"hp":10,"rigid":{"ref":body},"model":{"ref":watch},"elite":True,
            "targetOffsets":[{"x":0,"y":6,"z":20},{"x":-6,"y":7,"z":24},{"x":6,"y":7,"z":24}],
            "mainRotor":{"ref":main},"tailRotor":{"ref":tail},"explosion":{"ref":exid}}}],
        "children":[model,glass,boom,fin,skidL,skidR,rotor,trotor,ex,gun,pod]}


MATERIALS = {
    "SmasherPaint": ("Engine/Lit", {"_Color": [0.85, 0.12, 0.1, 1]}),
    "BlockerPaint": ("Engine/Lit", {"_Color": [0.95, 0.55, 0.05, 1]}),
    "EnemyTrim": ("Engine/Lit", {"_Color": [0.12, 0.12, 0.14, 1]}),
    "EnemyTyre": ("Engine/Lit", {"_Color": [0.06, 0.06, 0.06, 1]}),
    "HelicopterPaint": ("Engine/Lit", {"_Color": [0.32, 0.38, 0.2, 1]}),
    "RotorBlade": ("Engine/Lit", {"_Color": [0.18, 0.18, 0.2, 1]}),
    "EnemyGlass": ("Engine/Lit", {"_Color": [0.3, 0.45, 0.6, 1]}),
    "RacerPaint": ("Engine/Lit", {"_Color": [0.15, 0.35, 0.9, 1]}),
    "TrackMoverPaint": ("Engine/Lit", {"_Color": [0.55, 0.15, 0.75, 1]}),
    "LaserTrim": ("Engine/Lit", {"_Color": [1.0, 0.3, 0.1, 1]}),
    "MissileTrim": ("Engine/Lit", {"_Color": [0.85, 0.85, 0.8, 1]}),
    "Pointer": ("Engine/Transparent", {"_Color": [0.2, 0.9, 1.0, 0.6]}),
    "MinimapEnemy": ("Engine/Unlit", {"_Color": [1.0, 0.15, 0.1, 1]}),
    "Fire": ("Engine/Particles Additive", {"_TintColor": [1, 0.55, 0.15, 1]}),
    "Smoke": ("Engine/Particles", {"_Color": [0.85, 0.85, 0.85, 0.6]}),
}


def write_templates(content, write, material):
    """Writes the enemy templates and their materials below `content`."""
    folder = os.path.join(content, "Prefabs/Enemies")
    write(os.path.join(folder, "Smasher.prefab.json"), aicar("Smasher", "Smasher", "SmasherPaint", 40, False, 10, 40, True))
    write(os.path.join(folder, "Blocker.prefab.json"), aicar("Blocker", "Blocker", "BlockerPaint", 30, True, 10, 40, False))
    write(os.path.join(folder, "Helicopter.prefab.json"), heli())
    # The racer runs its own race ahead and keeps off the walls, with a laser on its tail and an arrow
    # showing where it goes. (The track mover needs its map's path, so the map writes it whole.)
    write(os.path.join(folder, "Racer.prefab.json"),
          aicar("Racer", "Racer", "RacerPaint", 30, False, 10, 0, False,
                [lambda ids: laser_gun(ids, "LaserGun", -2.25, True)], pointer=True))
    for name, (shader, properties) in MATERIALS.items():
        material(os.path.join(folder, "materials", "%s.json" % name), shader, properties)


def _missile_pickup(ids, position):
    return {"id": ids(), "name": "MissilePickup", "position": list(position), "components": [
        {"type": "Engine.SphereCollider", "id": ids(), "fields": {"_isTrigger": True, "_radius": 2.5}},
        {"type": "Game.BuffTrigger", "id": ids(), "fields": {"types": ["Missile"], "stage": 2}}],
        "children": [{"id": ids(), "name": "Model", "position": [0, 0, 0], "rotation": [45, 45, 0],
                      "scale": [1.2, 1.2, 1.2], "components": [
                          {"type": "Engine.MeshFilter", "id": ids()},
                          {"type": "Game.PrimitiveMesh", "id": ids(), "fields": {"primitive": "Cube"}},
                          {"type": "Engine.MeshRenderer", "id": ids(), "fields": {
                              "_materials": [{"resource": "Prefabs/Elements/materials/Buff"}]}}]}]}


def _placed(ids, template, position, yaw):
    return {"id": ids(), "name": template, "prefab": "Prefabs/Enemies/" + template, "position": list(position),
            "rotation": [0, yaw, 0]}


def _mine(ids, position, yaw):
    """A mine lying on the road: a projectile of the level, put back and launched at each countdown."""
    return {"id": ids(), "name": "Mine", "prefab": "Prefabs/Ammo/Explosive", "position": list(position),
            "rotation": [0, yaw, 0]}


def _mover_route(ids, place, distances, right, height):
    """An open path without road shapes, `right` metres beside the road and `height` above its level (on
    the open ground, so that the mover's wheels stand on it), for a track mover."""
    nodes = []
    for k, d in enumerate(distances):
        (x, y, z), yaw = place(d, right, height)
        nodes.append({"id": ids(), "name": "Node%d" % k, "position": [x, y, z], "rotation": [0, round(yaw, 3), 0],
                      "components": [{"type": "Game.TrackNode", "id": ids(), "fields": {"pathType": "Bezier"}}]})
    track = {"id": ids(), "name": "MoverRoute", "components": [
        {"type": "Game.SplineTrack", "id": ids(), "fields": {"closePath": False, "trackShapes": []}}],
        "children": [{"id": ids(), "name": "Spline", "children": nodes}]}
    return track, track["components"][0]["id"]


# The top of the maps' ground plane below the road's level.
GROUND_TOP = -1.1


def track_enemies(ids, map_name, place):
    """The "Enemies" node of a track of the map (track 0, and on the Harbour map its circuit too), or None. `place(distance, right, height)` is the pose
    (position, yaw) of a point `distance` metres along the track's road, `right` metres to the right of its
    line. The AI cars face along the road (their nose is +z); the helicopter waits high beside it, turned
    back towards the oncoming player. Each chapter's map has its own mix: the first the smasher, the
    blocker and the helicopter; the second a racer, a smasher, the helicopter and mines; the third a track
    mover beside the road, a blocker, a racer and mines."""
    if map_name == "CheckSprint":
        # The straight sprint: the road runs along +z from the start at z = 8.
        return {"id": ids(), "name": "Enemies", "children": [
            _missile_pickup(ids, (0, 1, 28)),
            _placed(ids, "Smasher", (3.5, 0, 62), 0),
            _placed(ids, "Blocker", (-3.5, 0, 150), 0),
            _placed(ids, "Helicopter", (14, 14, 205), 180)]}
    layouts = {
        # The first chapter's map: the smasher on the first straight, the blocker after the right turn,
        # the helicopter over the straight that follows it.
        "Harbour": [("Smasher", 62, 3.5, 0, 0), ("Blocker", 215, -3.5, 0, 0), ("Helicopter", 265, 14, 14, 180)],
        "Highlands": [("Racer", 45, -3.5, 0, 0), ("Smasher", 230, 3.5, 0, 0), ("Helicopter", 330, 14, 14, 180)],
        "Canyon": [("Blocker", 120, -3.5, 0, 0), ("Racer", 330, 3.5, 0, 0), ("Helicopter", 420, -14, 14, 180)],
    }
    if map_name not in layouts:
        return None
    children = [_missile_pickup(ids, place(28, 0, 1)[0])] if map_name == "Harbour" else []
    for template, distance, right, height, turn in layouts[map_name]:
        position, yaw = place(distance, right, height)
        children.append(_placed(ids, template, position, round(yaw + turn, 3)))
    mines = {"Highlands": [(140, -3), (150, 3), (420, -3)], "Canyon": [(60, 0), (250, -1.5), (260, 0)]}
    for distance, right in mines.get(map_name, []):
        position, yaw = place(distance, right, 0.6)
        children.append(_mine(ids, position, round(yaw, 3)))
    if map_name == "Canyon":
        # The track mover rolls along its own path 16 m left of the road, outside the wall, from 40 m to
        # 190 m, and starts again at the path's beginning when it reaches the end.
        route, route_ref = _mover_route(ids, place, [40, 70, 100, 130, 160, 190], -16.0, GROUND_TOP)
        mover = aicar("TrackMover", "TrackMover", "TrackMoverPaint", 40, True, 10, 0, False,
                      [lambda i: missile_rack(i, "MissileRack")],
                      fields={"range": 70, "circularDistance": 0, "track": {"ref": route_ref}, "trackDistance": 0},
                      ids=ids)
        children += [route, mover]
    return {"id": ids(), "name": "Enemies", "children": children}
