/*
 * Registers a layout element and, whenever its geometry changes, turns the gap between the
 * screen's corners and the safe area's corners into four margins.
 */
#include "framework/crosspromo/interactiveiconsui/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/documents/LayoutTemplate.h"
#include "engine/ui/documents/Panel.h"

namespace Vantrel::CrossPromo::InteractiveIconsUI {

namespace {

using ::Engine::UIElements::Length;
using ::Engine::UIElements::StyleProperty;

// The lambda runs during static initialisation; the bool exists only to give the registration a
// place to run.
const bool registered = [] {
    ::Engine::UIElements::LayoutTemplate::RegisterElementType("SafeArea", [] { return std::make_shared<SafeArea>(); });
    return true;
}();

} // namespace

SafeArea::SafeArea() {
    (void)registered;
    style().SetFloat(StyleProperty::FlexGrow, 1.0f);
    style().SetFloat(StyleProperty::FlexShrink, 1.0f);
    geometryChanged += [this](const ::Engine::UIElements::GeometryChangedEvent& event) { OnGeometryChanged(event); };
}

void SafeArea::OnGeometryChanged(const ::Engine::UIElements::GeometryChangedEvent&) {
    const ::Engine::Rect area = ::Engine::Screen::safeArea();
    // Set before the panel check, so it applies even when the margins cannot be worked out.
    SetPickingMode(::Engine::UIElements::PickingMode::Ignore);
    // Without a panel to convert through, the margins stay as they are.
    ::Engine::UIElements::Panel* owner = panel();
    if (!owner) return;
    const float screenWidth = static_cast<float>(::Engine::Screen::width());
    // Panel conversion takes screen pixels from the bottom left; the corners are those of the safe area.
    const ::Engine::Vector2 topLeft = owner->ScreenToPanel({area.x, area.y + area.height});
    const ::Engine::Vector2 bottomRight = owner->ScreenToPanel({area.x + area.width, area.y});
    const ::Engine::Vector2 screenBottomRight = owner->ScreenToPanel({screenWidth, 0.0f});
    const ::Engine::Vector2 screenTopLeft = owner->ScreenToPanel({0.0f, static_cast<float>(::Engine::Screen::height())});
    // Panel y grows downwards. At one unit per pixel, a screen 2400 high with a safe area of y 60
    // and height 2240 has its safe top at 2300, so the top margin is 100 and the bottom margin
    // 2400 - 2340 = 60.
    SetStyle(StyleProperty::MarginLeft, Length::Px(topLeft.x - screenTopLeft.x));
    SetStyle(StyleProperty::MarginTop, Length::Px(topLeft.y - screenTopLeft.y));
    SetStyle(StyleProperty::MarginRight, Length::Px(screenBottomRight.x - bottomRight.x));
    SetStyle(StyleProperty::MarginBottom, Length::Px(screenBottomRight.y - bottomRight.y));
}

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
