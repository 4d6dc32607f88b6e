#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "engine/ui/EventSystemHandlers.h"
#include "framework/kernel/collections/StablePriorityQueue.h"

#include <memory>

namespace Engine {
class CanvasGroup;
class Image;
class Texture;
} // namespace Engine

namespace Vantrel::CrossPromo {
class CrossPromoService;
}
namespace Vantrel::CrossPromo::InteractiveIcons {
class InteractiveIcon;
}

namespace Vantrel::CrossPromo::InteractiveIconsUI {

// One interactive icon on a canvas: waits for icons, shows one in its image, passes a tap on to it and
// takes the next icon. Displays that load at start do so in priority order (lowest first).
class InteractiveIconsUiSingleDisplay final : public ::Engine::Component, public ::Engine::IPointerClickHandler {
public:
    bool loadAdAtStart = true;
    int priority = 1;
    ::Engine::Ref<::Engine::Image> image;
    ::Engine::Ref<::Engine::CanvasGroup> canvasGroup;

    ::Engine::Event<InteractiveIconsUiSingleDisplay*> Shown;
    ::Engine::Event<InteractiveIconsUiSingleDisplay*> Hidden;
    bool IsVisible() const { return isVisible; }

    void Show();
    void Hide();
    void NextAd();
    void Unload();

    const std::shared_ptr<InteractiveIcons::InteractiveIcon>& Ad() const { return ad; }
    void OnPointerClick(::Engine::PointerEventData& eventData) override;

    // The displays waiting for their start-up load, lowest priority value first.
    static StablePriorityQueue<InteractiveIconsUiSingleDisplay*>& InitQueue();
    static bool AlreadyStartedInit() { return alreadyStartedInit; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECT_ACCESS(InteractiveIconsUiSingleDisplay);

    void ChangeVisibility(bool visible);
    void SetPicture(const std::shared_ptr<::Engine::Texture>& texture);
    ::Engine::Routine StartUp();
    ::Engine::Routine StartUpPass();
    ::Engine::Routine LoadRoutine();
    ::Engine::Routine NextAdRoutine();
    ::Engine::Routine ShowWhenReady(std::shared_ptr<InteractiveIcons::InteractiveIcon> icon);

    std::shared_ptr<InteractiveIcons::InteractiveIcon> ad;
    CrossPromoService* service = nullptr;
    bool forceHide = false;
    bool isVisible = false;
    std::shared_ptr<::Engine::Texture> shownTexture;
    static inline bool alreadyStartedInit = false;
};

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
