#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "engine/ui/documents/VisualElement.h"

#include <memory>
#include <vector>

namespace Engine::UIElements {
class UIDocument;
}
namespace Vantrel::CrossPromo::InteractiveIcons {
class InteractiveIcon;
}

namespace Vantrel::CrossPromo::InteractiveIconsUI {

class IconDisplay;

// Fills every element of class "icon" of a document with one interactive icon, sized in millimetres,
// and passes taps on to the icons. Elements without an icon stay hidden; the document's root shows
// once any icon does.
class InteractiveIconsUiOverlay final : public ::Engine::Component {
public:
    static constexpr float MmInInch = 25.4f;
    static constexpr const char* IconClassname = "icon";

    int iconCount = 4;
    bool showIconsOnStart = false;
    bool overrideIconSizeInLayout = false;
    float iconSizeInMm = 15.0f;
    ::Engine::Ref<::Engine::UIElements::UIDocument> iconLayoutDocument;

    void ShowAll();
    void HideAll();
    void UnloadAll();
    void ToggleVisibility(bool visible);

    const std::vector<std::shared_ptr<InteractiveIcons::InteractiveIcon>>& Ads() const { return ads; }
    std::vector<::Engine::UIElements::VisualElement*> Icons() const;

    // The overlay enabled last, and the notice raised each time one is enabled.
    static InteractiveIconsUiOverlay* Instance() { return instance.get(); }
    static inline ::Engine::Event<> Init;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECT_ACCESS(InteractiveIconsUiOverlay);

    ::Engine::UIElements::UIDocument* Document() const;
    ::Engine::UIElements::VisualElement* Root() const;
    ::Engine::Routine PrepareAds();
    ::Engine::Routine ShowWhenReady();
    ::Engine::Routine ShowAllWhenReady();
    bool AllReady() const;
    void RegisterClickForId(const std::shared_ptr<InteractiveIcons::InteractiveIcon>& icon);
    void ClearClicks();

    std::vector<std::weak_ptr<::Engine::UIElements::VisualElement>> icons;
    std::vector<IconDisplay*> displays;
    std::vector<std::shared_ptr<InteractiveIcons::InteractiveIcon>> ads;
    std::vector<::Engine::Delegate<void(const ::Engine::UIElements::PointerEvent&)>> tapHandlers;
    static inline ::Engine::Ref<InteractiveIconsUiOverlay> instance;
};

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
