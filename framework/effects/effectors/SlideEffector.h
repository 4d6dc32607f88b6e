#pragma once

#include "engine/math/Vector3.h"
#include "framework/effects/effectors/TransformEffector.h"
#include "framework/effects/effectorsdata/SlideEffectorData.h"

namespace Engine {
class RectTransform;
}

namespace Vantrel::Effects {

// Slides its object between its resting place and an origin: an offset, or just beyond the canvas
// edge in a direction. A transition (or an off-screen slide) comes in from the origin; an
// independent slide moves away to it.
class SlideEffector final : public TransformEffector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;

    // Works out the origin once the effector is active (it needs the canvas for an off-screen slide).
    void Recalculate();
    static Engine::Vector3 GetCornerPosition(const Engine::RectTransform& rt,
                                             const Engine::Vector3& direction);
    static Engine::Vector3 GetEdgePosition(const Engine::RectTransform& rt, const Engine::Vector3& direction);

    const Engine::Vector3& OriginPosition() const { return originPosition; }

    Internal::SlideEffectorData* Data = nullptr;

private:
    void Apply(float t, bool transition);

    Engine::Vector3 targetPosition{};
    Engine::Vector3 originPosition{};
    bool isCalculated = false;
};

} // namespace Vantrel::Effects
