#pragma once
// A drift strip: it paints the stretch of the strip the player car has drifted over, from where the
// drift began to where the car's front wheel is (and on at the last speed while the wheel is off the
// strip), through the shader values "_DriftStart" and "_DriftEnd". The strip's mesh runs its texture
// coordinate v from 0 to 1 along the strip.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Game {

class RaceEvent;

class DriftArea final : public Engine::Component {
public:
    static constexpr float Offset = 0.1f;
    static int DriftStart();
    static int DriftEnd();

    // The v coordinate where the car's front wheel (on the side of its slip) touches this strip, or -1.
    float GetPercentage() const;
    void ResetState();

    bool Started() const { return _started; }
    float Speed() const { return _speed; }
    // The painted band's shader values.
    float BandStart() const;
    float BandEnd() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnRaceEvent(const std::shared_ptr<RaceEvent>& event);
    void SetBand(float start, float end);

    Engine::Ref<Engine::Transform> _trans;
    std::shared_ptr<Engine::Material> _material;
    float _speed = 0.0f;
    bool _started = false;
    float _lastTime = 0.0f;
    float _lastPercentage = 0.0f;
    float _startPercentage = 0.0f;
};

} // namespace Game
