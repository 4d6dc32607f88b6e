#!/usr/bin/env python3
"""Writes the `tournament` section of content/DefaultGameConfiguration.json, as the file's last member.

The prerecorded opponents are the qualifying section's recorded runs (tools/qualifying/qualifying_section.py
records them), so run this after that one has written its ghosts.

    python3 tools/tournament/tournament_section.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONFIG = ROOT / "content" / "DefaultGameConfiguration.json"

# Experience level index each of the ten slots needs: three open from the start.
TOUR_EXP_LEVELS = [0, 0, 0, 1, 2, 3, 4, 5, 7, 9]
# The ladder: coins, then gems, then a box (box -1: none).
STAR_REWARDS = [
    {"coins": 300, "gems": 0, "box": -1, "minStars": 5},
    {"coins": 0, "gems": 10, "box": -1, "minStars": 10},
    {"coins": 0, "gems": 0, "box": 1, "minStars": 15},
]
# The first board: Harbour's three tracks.
DEFAULT_TOURS = [(1, 0, 0, 120), (1, 1, 0, 140), (1, 2, 0, 160)]


def line(value):
    return json.dumps(value, ensure_ascii=False)


def section(ghosts, speed):
    def tour(map_id, track, car_type, potential):
        return {"mode": "Tournament", "rule": "Standard", "carType": car_type, "map": map_id, "track": track,
                "version": 1, "potential": potential}
    text = '  "tournament": {\n'
    text += '    "opponentCount": 3,\n    "toursAmount": 10,\n    "refreshPeriod": 10800,\n'
    text += '    "refreshGems": 10,\n    "potentialOffset": 20,\n'
    text += f'    "tourExpLevels": {line(TOUR_EXP_LEVELS)},\n'
    text += '    "starRewards": [\n      ' + ",\n      ".join(line(r) for r in STAR_REWARDS) + '],\n'
    text += '    "rewardCoins": [200, 120, 60, 20],\n'
    text += '    "defaultTours": [\n      ' + ",\n      ".join(line(tour(*t)) for t in DEFAULT_TOURS) + '],\n'
    text += '    "ghosts": [\n      ' + ",\n      ".join(line(g) for g in ghosts) + '],\n'
    text += '    "baseSpeed": {"sections": [\n      ' + ",\n      ".join(line(s) for s in speed) + ']}\n'
    text += '  }\n'
    return text


def main():
    text = CONFIG.read_text()
    document = json.loads(text)
    qualifying = document["qualifying"]
    ghosts = qualifying.get("ghosts", [])
    speed = qualifying.get("baseSpeed", {}).get("sections", [])
    cut = text.find('\n  "tournament": {')
    if cut < 0:
        cut = text.rstrip().rfind("}")
        head = text[:cut].rstrip() + ",\n"
    else:
        head = text[:cut + 1]
    CONFIG.write_text(head + section(ghosts, speed) + "}\n")
    json.loads(CONFIG.read_text())


if __name__ == "__main__":
    main()
