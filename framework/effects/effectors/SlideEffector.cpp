/*
 * Works out an origin for the slide once, then posts offsets between it and the resting place,
 * which is the zero targetPosition. Recalculate takes the origin from the data or, for an
 * off-screen slide, combines GetEdgePosition of the canvas with GetCornerPosition of the object.
 * Apply triggers that calculation if it has not happened yet and picks the direction of travel.
 */
#include "framework/effects/effectors/SlideEffector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/internal/TransformationsController.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::Effects {

namespace {
constexpr float kEpsilon = Engine::Mathf::Epsilon;
}

bool SlideEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::SlideEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to SlideEffectorData. Assuming defaults.");
        return false;
    }
    return true;
}

Engine::Vector3 SlideEffector::GetEdgePosition(const Engine::RectTransform& rt, const Engine::Vector3& d) {
    // Dividing by the larger component puts the point on the border: for an 800 by 600 rect
    // centred on its pivot, (2, 1) becomes (1, 0.5) and gives (400, 150). A zero direction returns
    // early, before the division.
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    if (m < kEpsilon) return Engine::Vector3::zero();
    const Engine::Rect& rect = rt.rect();
    const Engine::Vector2 pivot = rt.pivot();
    Engine::Vector3 result{};
    if (!(std::fabs(d.x / m) < kEpsilon))
        result.x = Engine::Mathf::Lerp(rect.xMin(), rect.xMin() + rect.width,
                                       Engine::Mathf::Clamp01((d.x / m + 1) * 0.5f)) +
                   rect.width * (pivot.x - 0.5f) * 2.0f;
    if (!(std::fabs(d.y / m) < kEpsilon))
        result.y = Engine::Mathf::Lerp(rect.yMin(), rect.yMin() + rect.height,
                                       Engine::Mathf::Clamp01((d.y / m + 1) * 0.5f)) +
                   rect.height * (pivot.y - 0.5f) * 2.0f;
    return result;
}

Engine::Vector3 SlideEffector::GetCornerPosition(const Engine::RectTransform& rt, const Engine::Vector3& d) {
    const Engine::Rect& rect = rt.rect();
    const Engine::Vector2 pivot = rt.pivot();
    Engine::Vector3 result{};
    // Only the sign of a component counts. The pivot term turns the rect's edge into the distance
    // the pivot must lie beyond the canvas edge: with xMin 0, width 100 and pivot.x 0, moving
    // right gives 0 + 100 - 100 = 0.
    if (!(std::fabs(d.x) < kEpsilon))
        result.x = (d.x < 0 ? rect.xMin() : rect.xMin() + rect.width) + rect.width * (pivot.x - 0.5f) * 2.0f;
    if (!(std::fabs(d.y) < kEpsilon))
        result.y =
            (d.y < 0 ? rect.yMin() : rect.yMin() + rect.height) + rect.height * (pivot.y - 0.5f) * 2.0f;
    return result;
}

void SlideEffector::Recalculate() {
    // An inactive effector leaves isCalculated false, so Apply asks again at its next call.
    if (!Data || !isActiveAndEnabled()) return;
    // Set before the lookups: without a RectTransform or a parent canvas the origin keeps its
    // value and Apply does not search again.
    isCalculated = true;
    if (!Data->OffScreen()) {
        originPosition = Data->Offset();
        return;
    }
    auto* r = GetComponent<Engine::RectTransform>();
    auto* canvas = r ? GetComponentInParent<Engine::Canvas>() : nullptr;
    auto* c = canvas ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
    if (!r || !c) return;
    const Engine::Vector3 d = Data->ReflectedDirection();
    const Engine::Transform* ct = c->transform();
    const Engine::Vector3 e = ct->TransformPoint(GetEdgePosition(*c, d));
    const Engine::Vector3 p = ct->position();
    const Engine::Vector3 k = ct->TransformPoint(GetCornerPosition(*r, d));
    const Engine::Vector3 own = r->transform()->position();
    Engine::Vector3 target;
    // e and k both contain the canvas position, so p is taken off once: with p.x 500, e.x 900 and
    // k.x 550 the target is 950. An axis without direction keeps the object's own coordinate.
    target.x = std::fabs(d.x) < kEpsilon ? own.x : e.x - p.x + k.x;
    target.y = std::fabs(d.y) < kEpsilon ? own.y : e.y - p.y + k.y;
    target.z = e.z - p.z + k.z;
    // Local space makes this an offset from where the object stands at this moment.
    originPosition = r->transform()->InverseTransformPoint(target);
}

void SlideEffector::Apply(float t, bool transition) {
    if (!Data) return;
    if (!isCalculated) Recalculate();
    // With an origin at x = 100 and t = 0.25, coming in gives 75 and moving away gives 25.
    const Engine::Vector3 offset = (transition || Data->OffScreen())
                                       ? originPosition + (targetPosition - originPosition) * t
                                       : targetPosition + (originPosition - targetPosition) * t;
    Transform()->UpdatePosition(TransformationId(), offset);
}

void SlideEffector::ProcessPlayForward(float t, bool transition) {
    Apply(t, transition);
}

void SlideEffector::ProcessPlayReversed(float t, bool transition) {
    Apply(1.0f - t, transition);
}

void SlideEffector::Reset() {
    if (Data) Transform()->UpdatePosition(TransformationId(), originPosition);
}

ENGINE_REFLECT_BASES(SlideEffector, "Vantrel.Effects.SlideEffector", BASES(TransformEffector));

} // namespace Vantrel::Effects
