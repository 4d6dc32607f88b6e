#include "framework/ui/SafeAreaStretch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/CanvasUtility.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Window.h"

namespace Vantrel::UI {

void SafeAreaStretch::Apply(const Window& window) {
    ::Engine::Vector2 scalerPadding;
    ::Engine::Vector2 horizontal; // left, right
    ::Engine::Vector2 vertical;   // top, bottom
    IUIService* ui = CoreSeam::GetService<IUIService>();
    if (ui && ui->IsShrankToSafeArea())
        CanvasUtility::CalculateSafeArea(window.alternativeCanvas, scalerPadding, horizontal, vertical);
    if (alwaysAddSmallPadding) {
        horizontal += {smallPadding, smallPadding};
        vertical += {smallPadding, smallPadding};
    }
    const float left = stretchToTheLeft ? horizontal.x : 0.0f;
    const float right = stretchToTheRight ? horizontal.y : 0.0f;
    const float top = stretchToTheTop ? vertical.x : 0.0f;
    const float bottom = stretchToTheBottom ? vertical.y : 0.0f;

    ::Engine::RectTransform* rect = gameObject()->GetComponent<::Engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({-left, -bottom});
    rect->SetOffsetMax({right, top});
}

ENGINE_REFLECT_BASES(SafeAreaStretch, "Vantrel.UI.SafeAreaStretch", BASES(::Engine::Component),
                     FIELD(alwaysAddSmallPadding), FIELD(smallPadding), FIELD(stretchToTheRight),
                     FIELD(stretchToTheLeft), FIELD(stretchToTheTop), FIELD(stretchToTheBottom));

} // namespace Vantrel::UI
