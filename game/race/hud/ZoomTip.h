#pragma once
// A tip whose shadow copy of the text, once the tip has faded in, grows over it and fades out: the
// race's result tip. The zoom runs in real time, so it plays while the game is held.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/race/hud/AlphaTip.h"

#include <string>

namespace Engine {
class Text;
}

namespace Game {

class ZoomTip final : public AlphaTip {
public:
    Engine::Ref<Engine::Text> zoomShadow; // a plain copy of the text, drawn over the tip
    float zoomScale = 2.0f;               // the shadow's scale at the end of the zoom
    float zoomDuration = 0.5f;            // seconds of the zoom

    // Sets the text of the tip and of its shadow, then shows it with the zoom.
    void Show(const std::string& text, float seconds);
    // The tip's show, then the zoom again from the start. (A show through an AlphaTip has no zoom.)
    void Show(float seconds);

protected:
    void Awake() override;

private:
    Engine::Routine Zoom();

    float _zoomDelay = 0.0f; // real seconds before the zoom: one full fade-in
};

} // namespace Game
