/*
 * Places promotional icons into the elements of a UI document and wires their taps. OnEnable
 * collects the elements; PrepareAds, started by Start or ShowAll, then fetches the icons, and
 * ShowWhenReady puts up their pictures. The vectors icons, displays and tapHandlers are parallel,
 * one entry per element, so they must be resized together. The displays are raw pointers into the
 * icons held by ads, so they have to be cleared whenever those icons are destroyed.
 */
#include "framework/crosspromo/interactiveiconsui/InteractiveIconsUiOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/interactiveicons/IconDisplay.h"
#include "framework/crosspromo/interactiveicons/InteractiveIcon.h"
#include "framework/crosspromo/interactiveiconsui/SafeArea.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo::InteractiveIconsUI {

using InteractiveIcons::InteractiveIcon;
using ::Engine::UIElements::DisplayStyle;
using ::Engine::UIElements::Length;
using ::Engine::UIElements::StyleProperty;
using ::Engine::UIElements::VisualElement;

ENGINE_REFLECT_BASES(InteractiveIconsUiOverlay, "Vantrel.CrossPromo.InteractiveIconsUI.InteractiveIconsUiOverlay",
                     BASES(::Engine::Component), FIELD(iconCount), FIELD(showIconsOnStart),
                     FIELD(overrideIconSizeInLayout), FIELD(iconSizeInMm), FIELD(iconLayoutDocument));

namespace {

CrossPromoService* FindService() { return CoreSeam::GetService<CrossPromoService>(); }

void SetShown(VisualElement* element, bool visible) {
    // None takes the element out of the layout altogether. A null element is ignored, so callers
    // can pass a missing root or an expired icon.
    if (element) element->SetDisplay(visible ? DisplayStyle::Flex : DisplayStyle::None);
}

} // namespace

::Engine::UIElements::UIDocument* InteractiveIconsUiOverlay::Document() const {
    // An assigned document wins over the one on this game object.
    if (auto* document = iconLayoutDocument.get()) return document;
    return gameObject()->GetComponent<::Engine::UIElements::UIDocument>();
}

VisualElement* InteractiveIconsUiOverlay::Root() const {
    auto* document = Document();
    return document ? document->rootVisualElement() : nullptr;
}

std::vector<VisualElement*> InteractiveIconsUiOverlay::Icons() const {
    std::vector<VisualElement*> elements;
    for (const auto& icon : icons)
        elements.push_back(icon.lock().get());
    return elements;
}

void InteractiveIconsUiOverlay::OnEnable() {
    instance = ::Engine::Ref<InteractiveIconsUiOverlay>(this);
    auto* document = Document();
    VisualElement* root = document ? document->rootVisualElement() : nullptr;
    const float referenceDpi = document && document->panelSettings() ? document->panelSettings()->referenceDpi : 96.0f;
    // Must come before icons is emptied, because handlers are matched to their elements by slot.
    ClearClicks();
    icons.clear();
    if (root) {
        root->Visit([&](VisualElement& element) {
            if (element.ClassListContains(IconClassname)) icons.push_back(element.shared_from_this());
        });
    }
    iconCount = static_cast<int>(icons.size());
    if (displays.empty()) displays.assign(icons.size(), nullptr);
    // Displays from an earlier enable keep their slots: going from four elements to six adds two
    // null entries, and going to three drops the last.
    displays.resize(icons.size(), nullptr);
    tapHandlers.assign(icons.size(), {});
    if (overrideIconSizeInLayout) {
        // Millimetres to inches to pixels: 15 mm at 96 dpi is 96 * (15 / 25.4), about 56.7 px.
        const float size = referenceDpi * (iconSizeInMm / MmInInch);
        for (const auto& icon : icons)
            if (auto element = icon.lock()) {
                element->SetStyle(StyleProperty::Width, Length::Px(size));
                element->SetStyle(StyleProperty::Height, Length::Px(size));
            }
    }
    if (root) {
        root->Visit([](VisualElement& element) {
            if (dynamic_cast<SafeArea*>(&element)) element.SetPickingMode(::Engine::UIElements::PickingMode::Ignore);
        });
    }
    // Everything starts hidden, and ShowWhenReady later shows the slots that have a picture.
    ToggleVisibility(false);
    Init.Invoke();
    if (!ads.empty()) {
        // Icons kept from an earlier enable are reused. Their taps need registering again, since
        // the handlers were cleared above and the elements may be different ones.
        for (const auto& ad : ads)
            if (ad) RegisterClickForId(ad);
        StartRoutine(ShowWhenReady());
    }
}

void InteractiveIconsUiOverlay::Start() {
    // With icons already held, OnEnable has started showing them, so no new ones are requested.
    if (showIconsOnStart && ads.empty()) StartRoutine(PrepareAds());
}

::Engine::Routine InteractiveIconsUiOverlay::PrepareAds() {
    co_yield ::Engine::Wait::Until([] {
        CrossPromoService* found = FindService();
        return found && found->IsAdAvailable<InteractiveIcon>();
    });
    ads = FindService()->GetAdsInBulk<InteractiveIcon>(iconCount);
    displays.assign(icons.size(), nullptr);
    // Bounded by both sizes, as the number of icons received may differ from the number of
    // elements. A null icon leaves its slot empty.
    for (std::size_t slot = 0; slot < ads.size() && slot < displays.size(); ++slot) {
        const std::shared_ptr<InteractiveIcon>& icon = ads[slot];
        if (!icon) continue;
        // The order matters: Show creates the display that Display() returns, and
        // RegisterClickForId finds the slot through that display's id.
        icon->Show();
        displays[slot] = icon->Display();
        RegisterClickForId(icon);
    }
    co_yield ShowWhenReady();
}

void InteractiveIconsUiOverlay::RegisterClickForId(const std::shared_ptr<InteractiveIcon>& icon) {
    for (std::size_t slot = 0; slot < displays.size(); ++slot) {
        // An icon gives its own id to its display, so equal ids mark the slot the icon fills.
        if (!displays[slot] || displays[slot]->Id() != icon->Id()) continue;
        auto element = icons[slot].lock();
        if (!element) return;
        // Removes the slot's earlier handler first, or one tap would click twice.
        if (tapHandlers[slot]) element->pointerUp -= tapHandlers[slot];
        // Held weakly, so a handler left on an element does not keep a destroyed icon alive.
        std::weak_ptr<InteractiveIcon> weak = icon;
        tapHandlers[slot] = ::Engine::Delegate<void(const ::Engine::UIElements::PointerEvent&)>(
            [weak](const ::Engine::UIElements::PointerEvent&) {
                if (auto tapped = weak.lock()) tapped->Click();
            });
        element->pointerUp += tapHandlers[slot];
        return;
    }
}

void InteractiveIconsUiOverlay::ClearClicks() {
    // The element may have gone with its document; then there is nothing left to detach from.
    for (std::size_t slot = 0; slot < tapHandlers.size() && slot < icons.size(); ++slot)
        if (auto element = icons[slot].lock(); element && tapHandlers[slot]) element->pointerUp -= tapHandlers[slot];
    tapHandlers.clear();
}

bool InteractiveIconsUiOverlay::AllReady() const {
    for (const IconDisplay* display : displays)
        if (display && !display->IsReady()) return false;
    return true;
}

::Engine::Routine InteractiveIconsUiOverlay::ShowWhenReady() {
    co_yield ::Engine::Wait::NextFrame();
    co_yield ::Engine::Wait::Until([this] { return AllReady(); });
    if (iconCount < 1) {
        ToggleVisibility(false);
        co_return;
    }
    bool anyVisible = false;
    for (std::size_t slot = 0; slot < icons.size(); ++slot) {
        auto element = icons[slot].lock();
        if (!element) continue;
        IconDisplay* display = slot < displays.size() ? displays[slot] : nullptr;
        std::shared_ptr<::Engine::Texture> picture;
        // AllReady has passed, so a display without a current texture has at least one frame to
        // take.
        if (display) picture = display->Tex() ? display->Tex() : display->Frames().front().texture;
        if (picture) element->style().SetBackgroundImage(picture);
        element->MarkDirtyRepaint();
        SetShown(element.get(), picture != nullptr);
        anyVisible = anyVisible || picture != nullptr;
    }
    // The root appears only if some slot got a picture; otherwise the whole document stays hidden.
    SetShown(Root(), anyVisible);
}

::Engine::Routine InteractiveIconsUiOverlay::ShowAllWhenReady() {
    co_yield ::Engine::Wait::NextFrame();
    co_yield ::Engine::Wait::Until([this] { return AllReady(); });
    ToggleVisibility(true);
}

void InteractiveIconsUiOverlay::ShowAll() {
    if (ads.empty()) {
        StartRoutine(PrepareAds());
        return;
    }
    // The icons held are shown again without calling their Show, so neither a new load nor a new
    // impression follows.
    StartRoutine(ShowAllWhenReady());
}

// Changes only the elements' display style; the icons stay loaded for the next ShowAll.
void InteractiveIconsUiOverlay::HideAll() { ToggleVisibility(false); }

void InteractiveIconsUiOverlay::ToggleVisibility(bool visible) {
    SetShown(Root(), visible);
    for (const auto& icon : icons)
        SetShown(icon.lock().get(), visible);
}

void InteractiveIconsUiOverlay::UnloadAll() {
    ClearClicks();
    // ClearClicks leaves the vector empty, but RegisterClickForId indexes it by slot, so it gets
    // its full size back.
    tapHandlers.assign(icons.size(), {});
    for (const auto& ad : ads)
        if (ad) ad->Destroy();
    // Destroy has freed the displays, so the raw pointers go in the same call, before a waiting
    // routine can run AllReady on them.
    displays.assign(icons.size(), nullptr);
    ToggleVisibility(false);
    // An empty list makes the next ShowAll request new icons.
    ads.clear();
}

void InteractiveIconsUiOverlay::OnDestroy() {
    // Detaches the taps while icons and tapHandlers still match, then destroys the icons, which
    // also takes them off the controller's live list.
    ClearClicks();
    for (const auto& ad : ads)
        if (ad) ad->Destroy();
    ads.clear();
    displays.clear();
}

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
