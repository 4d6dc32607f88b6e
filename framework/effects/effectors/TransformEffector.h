#pragma once

#include "engine/core/Object.h"
#include "framework/effects/effectors/Effector.h"

namespace Vantrel::Effects {

namespace Internal {
class TransformationsController;
}

// Base of the effectors that move, turn or scale their object. They post their contribution to the
// object's transform combiner under their own id and leave the combination to it.
class TransformEffector : public Effector {
public:
    // 0 until registered with the combiner.
    int TransformationId() const { return _transformationId; }
    // The object's combiner, found or added (and initialized) on first use; the effector registers
    // with it then.
    Internal::TransformationsController* Transform();

protected:
    // A destroyed effector takes its contribution off the object.
    void OnDestroy() override;

private:
    int _transformationId = 0;
    Engine::Ref<Internal::TransformationsController> effectorTransform;
};

} // namespace Vantrel::Effects
