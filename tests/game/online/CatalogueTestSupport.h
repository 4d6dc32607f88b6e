#pragma once
// A catalogue of car records with the given ids made the game's configuration, so that the car models a
// test hands the car system are listed (a model whose record is missing is skipped everywhere).
#include "game/flow/DefaultGameConfiguration.h"

#include <initializer_list>
#include <memory>

namespace OnlineTesting {

inline void ActivateCatalogue(std::initializer_list<int> ids) {
    auto config = std::make_shared<Game::DefaultGameConfiguration>();
    for (int id : ids) {
        Game::CarConfig record;
        record.id = id;
        record.basicPerf = {0.5f, 100, 20, 30};
        record.topPerf = {0.9f, 200, 40, 60};
        record.bpCosts = {10, 20, 40, 80, 160};
        config->carSystem.cars.push_back(record);
    }
    Game::DefaultGameConfiguration::SetActive(config);
}

} // namespace OnlineTesting
