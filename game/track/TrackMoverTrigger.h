#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game {

class TrackMover;

// A trigger volume that, the first time the player car enters it in a race, stops or starts movers and
// puts them at a distance along their tracks.
class TrackMoverTrigger final : public Engine::Component {
public:
    struct Action {
        Engine::Ref<TrackMover> trackMover;
        bool stop = false;
        float distance = 0.0f;
    };

    std::vector<Action> actions;

    bool Triggered() const { return _triggered; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnCountdownStart() { _triggered = false; }

    bool _triggered = false;
};

} // namespace Game
