#pragma once
// Base of the components that find what a pointer is over (graphics of a canvas, for the graphic
// raycaster). The event system asks every enabled raycaster and sorts their hits together.
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

#include <climits>
#include <vector>

namespace Engine {

class Camera;
class PointerEventData;

class BaseRaycaster : public UIBehaviour {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera hits are seen through; null for screen overlays.
    virtual Camera* eventCamera() const = 0;
    // Hits of raycasters that sort above others (overlay canvases by their sorting order, then the
    // order they drew in) come first.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The raycaster of the outermost canvas above this one (this one for a root canvas).
    virtual BaseRaycaster* rootRaycaster() const { return const_cast<BaseRaycaster*>(this); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
