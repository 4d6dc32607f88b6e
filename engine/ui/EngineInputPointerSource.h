#pragma once
// The UI's pointers from the engine's input: fingers as they begin, move and end, and the mouse
// buttons the input does not already turn into a finger (on desktop the left button acts as one).
#include "engine/math/Vector2.h"
#include "engine/ui/PointerInputSource.h"

namespace Engine {

class EngineInputPointerSource final : public IPointerInputSource {
public:
    void ReadPointerEvents(std::vector<PointerInput>& events) override;
    bool mousePresent() const override { return true; }

private:
    Vector2 _lastMouse{-1.0f, -1.0f};
};

} // namespace Engine
