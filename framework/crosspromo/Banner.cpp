/*
 * Shows, hides and unloads a banner through static calls to the Java web view, and raises the ad's
 * events. Show registers the banner with BannerController and passes its id and files to Java; the
 * outcome comes back through the shared listener and the controller to OnBannerExecuted, which
 * counts the impression or destroys the banner. The hide and unload calls carry no banner id, so
 * they act on whatever the web view holds.
 */
#include "framework/crosspromo/Banner.h"

#include "engine/core/Reflect.h"
#include "framework/crosspromo/BannerController.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo {

ENGINE_REFLECT_BASES(Banner, "Vantrel.CrossPromo.Banner", BASES(IAd));

Banner::Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
               CrossPromo::DisplayedAdInfo info)
    : WebViewAd(AdUnit::Banner, std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(info)) {
    EnsureTypeInitialized();
}

void Banner::EnsureTypeInitialized() {
    if (typeInitialized) return;
    typeInitialized = true;
    CallJava(JavaClassName, "Initialize");
}

void Banner::ResetProcessState() {
    callbackHandler.reset();
    typeInitialized = false;
}

void Banner::Show() {
    if (!CanBeUsed()) return;
    auto* service = CoreSeam::GetService<CrossPromoService>();
    // A refused banner raises the failure event and is neither registered nor passed to Java.
    // Without the service this check is skipped.
    if (service && service->IsFullscreenAdCurrentlyDisplayed()) {
        Log::Warning("[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over the "
                     "fullscreen ad.");
        _showFailed.Invoke();
        return;
    }
    // Registration comes before the Java call because the "shown" event is matched by id among the
    // registered banners. shared_from_this needs the banner to be owned by a shared_ptr, as
    // GetAdForPlacement creates it.
    if (BannerController* controller = BannerController::Controller())
        controller->Register(std::static_pointer_cast<Banner>(shared_from_this()));
    const std::string contents =
        SerializeContents({{AssetPathKey, "file://" + localContentAssetUrl.value_or(std::string())}});
    Log::InfoFormat("[CP] Show banner with id {0}. Host asset {1}. Contents:{2}.", identifier, localHostAssetUrl,
                    contents);
    CorShowBannerWithData(identifier, localHostAssetUrl, contents);
}

void Banner::Hide() {
    Log::Info("[CP] Hide banner");
    CorHideBanner();
    // Raised here, as the controller merely logs the web view's "hidden" event.
    _hidden.Invoke();
}

// The controller keeps its reference until the web view reports "unloaded".
void Banner::Destroy() {
    isDestroyed = true;
    CorUnloadBanner();
}

void Banner::OnBannerExecuted(bool success) {
    // Failure handlers run before the banner is marked destroyed and unloaded.
    if (!success) {
        _showFailed.Invoke();
        Destroy();
        return;
    }
    Impress();
    _shown.Invoke();
}

void Banner::Click() {
    Log::Info("CP Banner has been clicked.");
    StartClick("[CP] Exception during click: {0}.", FilteredLogger::Severity::Error);
}

void Banner::CorShowBannerWithData(const std::string& bannerId, const std::string& htmlContentPath,
                                   const std::string& displayContent) {
    EnsureTypeInitialized();
    // The listener must be set before ShowBanner, or the events of the first show would have no
    // receiver. Later shows reuse it.
    if (!callbackHandler) {
        callbackHandler = std::make_shared<Android::AndroidCallbackHandler>(&BannerController::HandleAdEvent);
        CallJava(JavaClassName, "SetAdEventListener", Engine::JavaArgsOf(callbackHandler));
    }
    CallJava(JavaClassName, "ShowBanner", Engine::JavaArgsOf(bannerId, htmlContentPath, displayContent));
}

void Banner::CorHideBanner() {
    EnsureTypeInitialized();
    CallJava(JavaClassName, "HideBanner");
}

void Banner::CorUnloadBanner() {
    EnsureTypeInitialized();
    CallJava(JavaClassName, "UnloadBanner");
}

} // namespace Vantrel::CrossPromo
