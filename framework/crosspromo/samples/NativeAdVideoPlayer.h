#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "engine/ui/EventSystemHandlers.h"

#include <memory>
#include <string>

namespace Engine {
class RawImage;
class RenderTexture;
} // namespace Engine

namespace Vantrel::CrossPromo {
class EmbeddedSquare;
}

namespace Vantrel::CrossPromo::Samples {

// A sample of how a game drives the embedded square: a raw image showing a square of its placement as
// soon as one is available, passing taps on to it and looking for the next square once it hides.
class NativeAdVideoPlayer final : public ::Engine::Component, public ::Engine::IPointerClickHandler {
public:
    std::string placement;
    int renderTextureResolution = 512;
    ::Engine::Ref<::Engine::RawImage> rawImage;

    void OnPointerClick(::Engine::PointerEventData& eventData) override;

    const std::shared_ptr<::Engine::RenderTexture>& RenderTarget() const { return renderTexture; }
    bool IsShowingAd() const { return isShowingAd; }
    const std::shared_ptr<EmbeddedSquare>& CurrentAd() const { return currentAd; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECT_ACCESS(NativeAdVideoPlayer);

    std::string Placement() const { return placement.empty() ? std::string("default") : placement; }
    void ShowAd();
    void OnShown();
    void OnHide(EmbeddedSquare& square);

    std::shared_ptr<::Engine::RenderTexture> renderTexture;
    bool isShowingAd = false;
    bool isInOnDestroy = false;
    std::shared_ptr<EmbeddedSquare> currentAd;
    ::Engine::Delegate<void()> shownHandler;
};

} // namespace Vantrel::CrossPromo::Samples
