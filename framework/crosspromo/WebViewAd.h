#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "engine/device/JavaValue.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAd.h"
#include "framework/kernel/logger/Log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel::CrossPromo {

// What the web-view units share: the ad shown in a Java web view (banner, interstitial, rewarded), its
// identity and files, its once-only impression, its clicks through the service and its events. Made by
// its controller from a queued campaign; single use once destroyed. Main thread.
class WebViewAd : public IAd, public std::enable_shared_from_this<WebViewAd> {
public:
    static constexpr const char* DisposedMessage =
        "This ad is disposed and should no longer be used. Request new ad through the service.";
    static constexpr const char* AssetPathKey = "$asset_path_0$";
    static constexpr const char* PlatformNameKey = "$platform_name$";

    WebViewAd(AdUnit adUnit, std::string identifier, std::string localHostAssetUrl,
              std::optional<std::string> localContentAssetUrl, CrossPromo::DisplayedAdInfo info);

    Engine::Event<>& Shown() override { return _shown; }
    Engine::Event<>& Hidden() override { return _hidden; }
    Engine::Event<>& ShowFailed() override { return _showFailed; }
    Engine::Event<>& Clicked() override { return _clicked; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
    // Reports the ad's impression once, moving its queue on.
    void Impress() override;
    void AddTrackingParam(const std::string& key, const std::string& value) override;

    const std::string& Identifier() const { return identifier; }
    const std::string& LocalHostAssetUrl() const { return localHostAssetUrl; }
    const std::optional<std::string>& LocalContentAssetUrl() const { return localContentAssetUrl; }
    bool IsDestroyed() const { return isDestroyed; }
    bool ImpressionTracked() const { return impressionTracked; }

    // "true" or "false" in any letter case, with white space around it; anything else is false.
    static bool ReadBoolean(std::string_view text);
    // "file://" and the path as a URI: spaces, controls, non-ASCII and the characters a URI cannot hold
    // percent-encoded.
    static std::string FileUri(std::string_view path);
    // The display contents as a compact JSON object, keys in the order given.
    static std::string SerializeContents(const std::vector<std::pair<std::string, std::string>>& contents);
    // One static call on the Java class, on a handle of its own.
    static Engine::JavaValue CallJava(std::string_view className, std::string_view method,
                                      const Engine::JavaArgs& args = {});

protected:
    // False (after handing the disposed error to the exceptions policy) once destroyed.
    bool CanBeUsed() const;
    // A click through the service; an error is logged with `errorFormat` ("{0}": the error) at
    // `severity`, and then no Clicked follows.
    void StartClick(const char* errorFormat, FilteredLogger::Severity severity);
    // A click on one app of a split ad.
    void StartSplitClick(std::string appId, std::vector<std::string> clickEndpoints, const char* errorFormat,
                         FilteredLogger::Severity severity);
    // An impression of one app of a split ad: every time, the queue left alone.
    void SplitImpress(std::vector<std::string> impressionEndpoints);
    std::shared_ptr<CrossPromo::DisplayedAdInfo> InfoCopy() const;

    const AdUnit adUnit;
    bool isDestroyed = false;
    bool impressionTracked = false;
    std::string identifier;
    std::string localHostAssetUrl;
    std::optional<std::string> localContentAssetUrl;
    CrossPromo::DisplayedAdInfo currentlyDisplayedAdInfo;
    Engine::Event<> _shown;
    Engine::Event<> _hidden;
    Engine::Event<> _showFailed;
    Engine::Event<> _clicked;

private:
    static Engine::Awaitable<void> ClickRoutine(std::shared_ptr<WebViewAd> self, std::optional<std::string> appId,
                                                std::vector<std::string> clickEndpoints, std::string errorFormat,
                                                FilteredLogger::Severity severity);
};

} // namespace Vantrel::CrossPromo
