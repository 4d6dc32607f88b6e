#pragma once

#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "game/core/GameMode.h"
#include "game/track/Track.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// One configured map: the scene a race on it loads, its tracks and who may race there.
struct Map {
    int id = 0;
    // The map's picture and its theme picture in the menus.
    std::shared_ptr<Engine::Sprite> image;
    std::shared_ptr<Engine::Sprite> theme;
    // The modes that offer this map; empty: every mode.
    std::vector<GameMode> modes;
    std::vector<Track> tracks;
    // The car class required here; -1: any class.
    int carType = -1;
    // The experience level the player must have reached.
    int expLevel = 0;
    // The licence required in match modes; -1: none.
    int license = -1;
    // The map scene, by name under content/scenes ("CheckSprint").
    std::string scenePath;
    bool enabled = false;
};

} // namespace Game
