/*
 * Polls for an embedded square each frame while none is showing, then lets the square draw into a
 * temporary render texture that the raw image displays. OnShown enables the image, and the hide
 * callback clears the state so that polling resumes. OnDestroy undoes all of it and uses a flag to
 * keep the hide callback out of the way.
 */
#include "framework/crosspromo/samples/NativeAdVideoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/EmbeddedSquare.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo::Samples {

ENGINE_REFLECT_BASES(NativeAdVideoPlayer, "Vantrel.CrossPromo.Samples.NativeAdVideoPlayer",
                     BASES(::Engine::Component), FIELD(placement), FIELD(renderTextureResolution), FIELD(rawImage));

void NativeAdVideoPlayer::Awake() {
    // Kept as a member so that adding and removing use the same delegate.
    shownHandler = ::Engine::Delegate<void()>(this, &NativeAdVideoPlayer::OnShown);
    renderTexture = ::Engine::RenderTexture::GetTemporary(renderTextureResolution, renderTextureResolution, 0,
                                                          ::Engine::RenderTextureFormat::ARGB32,
                                                          ::Engine::RenderTextureReadWrite::Linear, 1);
    if (::Engine::RawImage* image = rawImage.get()) image->SetTexture(renderTexture);
}

void NativeAdVideoPlayer::Update() {
    if (isShowingAd) return;
    CrossPromoService* service = CoreSeam::GetService<CrossPromoService>();
    if (!service || !service->IsAdAvailable(AdUnit::EmbeddedSquare, Placement())) return;
    ShowAd();
}

void NativeAdVideoPlayer::ShowAd() {
    Log::Info("[CP] Show Ad");
    CrossPromoService* service = CoreSeam::GetService<CrossPromoService>();
    if (!currentAd && service) currentAd = service->GetAd<EmbeddedSquare>(Placement());
    // Nothing after all: the next frame asks again.
    if (!currentAd) return;
    // Set before Show, so a hide callback arriving during that call would not have its reset
    // overwritten.
    isShowingAd = true;
    currentAd->Shown() += shownHandler;
    currentAd->Show(renderTexture, gameObject(), [this](EmbeddedSquare& square) { OnHide(square); });
}

void NativeAdVideoPlayer::OnShown() {
    // Unsubscribes after the first call, so the image is enabled once per square.
    if (currentAd) currentAd->Shown() -= shownHandler;
    if (::Engine::RawImage* image = rawImage.get()) image->SetEnabled(true);
}

void NativeAdVideoPlayer::OnPointerClick(::Engine::PointerEventData&) {
    Log::Info("[CP] Clicked an ad");
    if (currentAd) currentAd->Click();
}

void NativeAdVideoPlayer::OnHide(EmbeddedSquare&) {
    // Hide in OnDestroy can call back here; OnDestroy then releases the square itself, so this
    // must leave currentAd alone.
    if (isInOnDestroy) return;
    currentAd.reset();
    isShowingAd = false;
    if (::Engine::RawImage* image = rawImage.get()) image->SetEnabled(false);
}

void NativeAdVideoPlayer::OnDestroy() {
    isInOnDestroy = true;
    if (currentAd) {
        currentAd->Shown() -= shownHandler;
        if (!currentAd->IsDestroyed()) currentAd->Hide();
        currentAd.reset();
    }
    // The image lets go of the texture before it returns to the temporary pool, from which a later
    // request may receive it.
    if (::Engine::RawImage* image = rawImage.get()) image->SetTexture(nullptr);
    if (renderTexture) {
        ::Engine::RenderTexture::ReleaseTemporary(renderTexture);
        renderTexture.reset();
    }
}

} // namespace Vantrel::CrossPromo::Samples
