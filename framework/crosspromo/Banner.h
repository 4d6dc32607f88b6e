#pragma once

#include "framework/crosspromo/WebViewAd.h"
#include "framework/crosspromo/android/AndroidCallbackHandler.h"

#include <memory>
#include <string>

namespace Vantrel::CrossPromo {

// A cross-promotion banner in the Java banner web view ("com.orvik.crosspromotion.WebViewBanner"). Never
// shown over a fullscreen ad; may be hidden and shown again; unloaded by Destroy. One listener serves
// every banner of the process.
class Banner final : public WebViewAd {
public:
    static constexpr const char* JavaClassName = "com.orvik.crosspromotion.WebViewBanner";

    Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
           CrossPromo::DisplayedAdInfo info);

    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override;

    // The outcome of a show, from the web view.
    void OnBannerExecuted(bool success);
    // Marks the banner destroyed without any Java call (the web view already replaced it).
    void DestroyInternal() { isDestroyed = true; }

    static void CorShowBannerWithData(const std::string& bannerId, const std::string& htmlContentPath,
                                      const std::string& displayContent);
    static void CorHideBanner();
    static void CorUnloadBanner();

    // The banner listener of the process; null before the first show.
    static const std::shared_ptr<Android::AndroidCallbackHandler>& CallbackHandler() { return callbackHandler; }
    // Forgets the listener and the Java class's initialization, as in a new process (for tests).
    static void ResetProcessState();

private:
    // "Initialize" of the Java class once per process, when the type is first used.
    static void EnsureTypeInitialized();

    static inline std::shared_ptr<Android::AndroidCallbackHandler> callbackHandler;
    static inline bool typeInitialized = false;
};

} // namespace Vantrel::CrossPromo
