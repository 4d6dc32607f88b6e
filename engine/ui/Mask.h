#pragma once
// Shows the children of its object only where the graphic on the same object draws (through the
// stencil buffer, so any shape works), and takes pointer hits only inside its rectangle. The mask's
// own graphic is drawn too unless showMaskGraphic is off. Masks nest.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Graphic;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_REFLECT_ACCESS(Mask);

public:
    bool showMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value);
    Graphic* graphic() const;
    // Masking takes place: the mask is active and has a graphic.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkDirty();
    bool _showMaskGraphic = true;
};

} // namespace Engine
