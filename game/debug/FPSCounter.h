#pragma once

#include "engine/core/Component.h"

namespace Game {

// The race's frame-rate statistics: one sample of 1 / unscaled frame time each frame of a race's
// gameplay, forgotten when the next race's countdown starts.
class FPSCounter final : public Engine::Component {
public:
    // The counter in the scene, found when first needed and again once destroyed.
    static FPSCounter* Instance();

    // The lowest frame rate measured, rounded to the nearest whole number (halves to even); 0 before
    // the first sample.
    int MinFps() const;
    // The samples' average, rounded the same way.
    int AvgFps() const;
    int SampleCount() const { return _count; }
    // Forgets the samples (a new race).
    void ResetStatistics();
    void AddSample(float fps);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float _min = 0;
    double _sum = 0;
    int _count = 0;
};

} // namespace Game
