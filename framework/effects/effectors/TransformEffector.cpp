/*
 * Connects an effector to its object's combiner on demand: Transform finds or adds it, registers
 * the effector and caches the reference, and OnDestroy undoes the registration.
 */
#include "framework/effects/effectors/TransformEffector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/effects/internal/TransformationsController.h"

namespace Vantrel::Effects {

Internal::TransformationsController* TransformEffector::Transform() {
    if (effectorTransform) return effectorTransform.get();
    auto* controller = GetComponent<Internal::TransformationsController>();
    if (!controller) {
        controller = gameObject()->AddComponent<Internal::TransformationsController>();
        // Must come before Register below; a controller that was already on the object is taken as
        // initialized.
        controller->Initialize();
    }
    effectorTransform = controller;
    _transformationId = controller->Register(*this);
    return controller;
}

void TransformEffector::OnDestroy() {
    // Uses the cached reference, because Transform() could add a new combiner to an object that is
    // being destroyed.
    if (effectorTransform) effectorTransform->Unregister(*this);
}

ENGINE_REFLECT_BASES(TransformEffector, "Vantrel.Effects.TransformEffector", BASES(Effector));

} // namespace Vantrel::Effects
