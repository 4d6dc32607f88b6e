/*
 * Blends linearly between two scales read from the data at each call, so edited values take effect
 * at the next one. Apply and Reset check Data, and Post relies on that check before it chooses
 * between the absolute and the relative scale.
 */
#include "framework/effects/effectors/ScaleEffector.h"

#include "engine/core/Reflect.h"
#include "framework/effects/internal/TransformationsController.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

bool ScaleEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::ScaleEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to ScaleEffectorData. Assuming defaults.");
        return false;
    }
    return true;
}

void ScaleEffector::Post(const Engine::Vector3& value) {
    // Fetched first because the first Transform() call registers the effector and gives it its id.
    Internal::TransformationsController* controller = Transform();
    if (Data->UseRelativeScale())
        controller->UpdateRelativeScale(TransformationId(), value);
    else
        controller->SetAbsoluteScale(TransformationId(), value);
}

void ScaleEffector::Apply(float t) {
    if (!Data) return;
    const Engine::Vector3 from = Data->ReflectedFrom();
    // The value is not clamped, so an overshooting curve overshoots the scale: from 1 to 2, t =
    // 1.2 gives 2.2.
    Post(from + (Data->ReflectedTo() - from) * t);
}

void ScaleEffector::ProcessPlayForward(float t, bool) {
    Apply(t);
}

void ScaleEffector::ProcessPlayReversed(float t, bool) {
    Apply(1.0f - t);
}

void ScaleEffector::Reset() {
    if (Data) Post(Data->ReflectedFrom());
}

ENGINE_REFLECT_BASES(ScaleEffector, "Vantrel.Effects.ScaleEffector", BASES(TransformEffector));

} // namespace Vantrel::Effects
