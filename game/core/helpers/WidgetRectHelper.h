#pragma once
// Puts its own rectangle over another rectangle: same place and size, in its own parent's space (the
// tutorial's highlight frames sit over the widgets they point at this way).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {
class RectTransform;
}

namespace Game {

class WidgetRectHelper final : public Engine::Component {
public:
    // Own rectangle, looked up on first use.
    Engine::RectTransform* RectTrans();
    // Covers `inTrans`; the size is multiplied by customScale's y (for both axes).
    void ClonePositionSize(Engine::RectTransform* inTrans,
                           const Engine::Vector3& customScale = {1.0f, 1.0f, 1.0f});

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Engine::RectTransform> OwnRTrans;
};

} // namespace Game
