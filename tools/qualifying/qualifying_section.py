#!/usr/bin/env python3
"""Writes the `matchSystem` and `qualifying` sections of content/DefaultGameConfiguration.json.

The prerecorded opponents are autopilot runs of every qualifying map and track, recorded by the game
itself: `--record RACER` races each track headless (`racer --race map:M:T --autopilot --seed 1`) in a
fresh data root, reads the run the game stored (`--print-storage Ghosts/RaceGhosts`) and keeps a sample
every half second. Without `--record` the ghosts already in the file are kept.

    python3 tools/qualifying/qualifying_section.py --record build/ci/app/racer
"""
import argparse
import json
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONFIG = ROOT / "content" / "DefaultGameConfiguration.json"

# (map, track) of every qualifying offer: Harbour's three tracks and Highlands' two.
TRACKS = [(1, 0), (1, 1), (1, 2), (2, 0), (2, 1)]
NAMES = ["Racer", "Speedster", "Drifter", "Roadrunner", "Nitro", "Outlaw", "Maverick", "Blaze",
         "Comet", "Piston", "Sparky", "Turbo", "Vortex", "Zephyr", "Falcon", "Rogue"]
SAMPLE_SPACING = 0.5  # seconds between the samples kept
FRAME = 5             # integers a sample


def record(racer, map_id, track):
    with tempfile.TemporaryDirectory() as root:
        base = [racer, "--headless", "--data-root", root, "--set-storage",
                'Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"]']
        subprocess.run(base + ["--race", f"map:{map_id}:{track}", "--autopilot", "--seed", "1"],
                       check=True, capture_output=True, text=True)
        out = subprocess.run(base + ["--frames", "5", "--print-storage", "Ghosts/RaceGhosts"],
                             check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        start = line.find("{")
        if "RaceGhosts" not in line or start < 0:
            continue
        try:
            store = json.loads(line[start:])
        except json.JSONDecodeError:
            continue
        for key, ghost in store.items():
            if key.endswith(f"_{map_id}_{track}") and ghost:
                return thin(ghost)
    raise SystemExit(f"no run of map {map_id} track {track} was stored")


def thin(ghost):
    data = ghost["data"]
    frames = [data[i:i + FRAME] for i in range(0, len(data) - FRAME + 1, FRAME)]
    kept, next_time = [], 0
    for frame in frames:
        if frame[0] >= next_time:
            kept.append(frame)
            next_time = frame[0] + int(SAMPLE_SPACING * 1000)
    if kept[-1] != frames[-1]:
        kept.append(frames[-1])
    ghost["data"] = [value for frame in kept for value in frame]
    ghost["id"] = ""
    ghost["user"] = {"distinctId": "", "id": None, "username": NAMES[len(ghost["data"]) % len(NAMES)]}
    return ghost


def line(value):
    return json.dumps(value, ensure_ascii=False)


def sections(ghosts):
    def match(map_id, track):
        return {"mode": "Qualifying", "rule": "Standard", "carType": -1, "map": map_id, "track": track,
                "version": 1, "potential": 140}
    speed = [
        {"startThreshold": 0.0, "endThreshold": 0.3, "aheadSpeedFactor": 0.95, "besideSpeedFactor": 1.0,
         "behindSpeedFactor": 1.1},
        {"startThreshold": 0.3, "endThreshold": 0.8, "aheadSpeedFactor": 0.97, "besideSpeedFactor": 1.0,
         "behindSpeedFactor": 1.06},
        {"startThreshold": 0.8, "endThreshold": 1.0, "aheadSpeedFactor": 1.0, "besideSpeedFactor": 1.0,
         "behindSpeedFactor": 1.03}]
    text = '  "matchSystem": {\n'
    text += '    "rewardExps": 10,\n'
    text += f'    "defaultNames": {line(NAMES)}\n'
    text += '  },\n'
    text += '  "qualifying": {\n'
    text += '    "opponentCount": 3,\n    "refreshPeriod": 300,\n    "potentialOffset": 20,\n'
    text += '    "rewardCoins": [150, 90, 50, 20],\n'
    text += '    "initialMatches": [\n      ' + ",\n      ".join(line(match(m, t)) for m, t in [(1, 0), (1, 1), (2, 0)]) + '],\n'
    text += '    "ghosts": [\n      ' + ",\n      ".join(line(g) for g in ghosts) + '],\n'
    text += '    "baseSpeed": {"sections": [\n      ' + ",\n      ".join(line(s) for s in speed) + ']}\n'
    text += '  }\n'
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", metavar="RACER", help="record the ghosts with this game executable")
    args = parser.parse_args()
    text = CONFIG.read_text()
    document = json.loads(text)
    if args.record:
        ghosts = [record(args.record, m, t) for m, t in TRACKS]
    else:
        ghosts = document.get("qualifying", {}).get("ghosts", [])
    # The two sections come last but for the tournament's (tools/tournament/tournament_section.py), which
    # is kept as it stands: cut them off and write them anew.
    cut = text.find('\n  "matchSystem": {')
    tail = text.find('\n  "tournament": {')
    rest = "}\n" if tail < 0 else "," + text[tail:]
    if cut < 0:
        cut = text.rstrip().rfind("}")
        head = text[:cut].rstrip() + ",\n"
    else:
        head = text[:cut + 1]
    body = sections(ghosts)
    CONFIG.write_text(head + (body if tail < 0 else body.rstrip("\n")) + rest)
    json.loads(CONFIG.read_text())


if __name__ == "__main__":
    main()
