#pragma once
// A buff pick-up on the road: it shows a randomly drawn buff with its stage, and the player car
// driving through it takes that buff. Pick-ups of a type that was just taken offer the next stage.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/BuffType.h"

#include <memory>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Game {

class RaceEvent;

class BuffTrigger final : public Engine::Component {
public:
    // The buff kinds this pick-up may offer; empty means any.
    std::vector<BuffType> types;
    // A fixed stage; negative means drawn at random.
    int stage = -1;
    // Show the buff's picture, tinted with the stage colour.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers;
    // The stage indicator, pairwise by index: one unlit and one lit star per stage.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> grayStars;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> stars;

    BuffType Type() const { return _type; }
    int Stage() const { return _stage; }

    // Active again, with a newly drawn buff (outside replays).
    void ResetStatus();
    // Refreshes the stage indicator and the tint.
    void UpdateStage();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnRaceEvent(const std::shared_ptr<RaceEvent>& event);
    void OnBuffTriggered(BuffType type);

    BuffType _type = BuffType::Speed;
    int _stage = 0;
    Engine::Ref<Engine::GameObject> _gameObj;
};

} // namespace Game
