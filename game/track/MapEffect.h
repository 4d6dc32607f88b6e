#pragma once
// An effect of the map scene shown only on the listed maps, and only at a graphics quality of 1 or more.
#include "engine/core/Component.h"

#include <vector>

namespace Game {

class MapEffect final : public Engine::Component {
public:
    // The map ids on which the effect is shown.
    std::vector<int> enableOnLevels;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnGameLoaded();
};

} // namespace Game
