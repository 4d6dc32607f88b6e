#pragma once
// A graphic that masks and rect masks above it can clip. The canvas culls it when it lies wholly
// outside its clipping rectangle (it then draws nothing and takes no pointer hits) and tells
// onCullStateChanged.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class MaskableGraphic : public Graphic {
    ENGINE_REFLECT_ACCESS(MaskableGraphic);

public:
    bool maskable() const { return _maskable; }
    void SetMaskable(bool value);
    // Set on the graphic of a Mask: it draws the mask's shape into the stencil.
    bool isMaskingGraphic() const { return _isMaskingGraphic; }
    void SetIsMaskingGraphic(bool value) { _isMaskingGraphic = value; }

    Event<bool> onCullStateChanged;

    // Culls or shows the graphic (the canvas calls this as it gathers its draw list).
    virtual void Cull(bool culled);
    void RecalculateClipping() { SetMaterialDirty(); }
    void RecalculateMasking() { SetMaterialDirty(); }

private:
    bool _maskable = true;
    bool _isMaskingGraphic = false;
};

} // namespace Engine
