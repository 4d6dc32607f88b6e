#pragma once
// A set of obstacles that all go down once `threshold` of them have been knocked away.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Game {

class Destroyable;

class DestroyableGroup final : public Engine::Component {
public:
    int threshold = 1;
    std::vector<Engine::Ref<Destroyable>> elements;
    float forceFactor = 50.0f;

    // Listens to every element's OnDestroyed.
    void OnElementDestroyed(Engine::Vector3 point, Engine::Vector3 velocity);

    bool Destroyed() const { return _destroyed; }
    int DestroyedElements() const { return _destroyedCount; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStart();

    bool _destroyed = false;
    int _destroyedCount = 0;
};

} // namespace Game
