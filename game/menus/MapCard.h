#pragma once
// A map's picture with its localized title, shown with its animation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animation;
class CanvasGroup;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class MapCard final : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Vantrel::UI::Label> title;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Animation> animation;

    // Title key "MAP_" and the id; the map's picture.
    void SetMap(int id);
    void Show();
    // Transparent but active, its animation stopped.
    void HideByAlpha();

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
