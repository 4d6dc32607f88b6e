#pragma once
// The player car's life bar, shown behind the car during the race and fed every frame. Hidden outside
// races, in replays and for a car without health.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game {

class LifeBar;

class Dashboard final : public Engine::Component {
public:
    Engine::Ref<LifeBar> lifeBar;
    float maxAngle = 15.0f; // kept for the scene; not used

    // The race scene's dashboard; null when it has none.
    static Dashboard* Instance();
    bool Shown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetShown(bool shown);
    void OnCountdownStart();
    void OnGameStart();
    void OnGameOver();
};

} // namespace Game
