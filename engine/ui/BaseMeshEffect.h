#pragma once
// Base of mesh effects: components that rework the geometry of the graphic on their object each time
// it is rebuilt. Enabling, disabling or changing an effect rebuilds the graphic.
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    void OnDidApplyAnimationProperties() override { Refresh(); }
    void Refresh();
};

} // namespace Engine
