/*
 * At start, on an object with a window, anchors the rectangle to its parent's corners and then
 * moves its own corners outward by the padding.
 */
#include "game/race/utilities/SafeAreaStretchAdvanced.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Window.h"

namespace Vantrel::UI {

ENGINE_REFLECT_ENUM(SafeAreaStretchAdvanced::StretchMode, "Vantrel.UI.SafeAreaStretchAdvanced+StretchMode", VALUE(Both),
                    VALUE(OnlyTop), VALUE(OnlyBottom));
ENGINE_REFLECT_BASES(SafeAreaStretchAdvanced, "Vantrel.UI.SafeAreaStretchAdvanced", BASES(::Engine::Component),
                     FIELD(alwaysAddSmallPadding), FIELD(smallPadding), FIELD(stretchMode));

void SafeAreaStretchAdvanced::Start() {
    if (const Window* window = GetComponent<Window>()) Apply(window);
}

void SafeAreaStretchAdvanced::Apply(const Window* /*window*/) {
    auto* rect = GetComponent<::Engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    const float p = alwaysAddSmallPadding ? smallPadding : 0.0f;
    // Offsets are measured from the anchors. With a padding of 2, OnlyTop puts the upper right
    // corner 2 units past both the right and the top edge and leaves the lower left offset
    // unchanged.
    if (stretchMode == StretchMode::Both || stretchMode == StretchMode::OnlyTop) rect->SetOffsetMax({p, p});
    if (stretchMode == StretchMode::Both || stretchMode == StretchMode::OnlyBottom) rect->SetOffsetMin({-p, -p});
}

} // namespace Vantrel::UI
