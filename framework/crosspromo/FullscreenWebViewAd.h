#pragma once

#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/WebViewAd.h"
#include "framework/crosspromo/android/AndroidCallbackHandler.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

class CrossPromoService;

// What the interstitial and the rewarded ad share: a campaign page shown full screen in a Java web
// view, reported shown or not by the view, which may promote several apps (split clicks and
// impressions), and a new listener registered with every show.
class FullscreenWebViewAd : public WebViewAd, public ISplitAd {
public:
    // The web view's Java side and the unit's own texts.
    struct Bridge {
        const char* javaClass;
        const char* showMethod;
        const char* showLog; // "{0}" ad id, "{1}" host path, "{2}" contents
        Android::AndroidAdEventReceivedDelegate handler;
        const char* clickError;
        FilteredLogger::Severity clickSeverity;
        const char* splitClickError;
        FilteredLogger::Severity splitClickSeverity;
    };

    FullscreenWebViewAd(const Bridge& bridge, AdUnit adUnit, std::string identifier, std::string localHostAssetUrl,
                        std::optional<std::string> localContentAssetUrl, CrossPromo::DisplayedAdInfo info);

    // Hands the page to the web view: the show call, then a new listener. A bridge error ends the show
    // and is logged; no ShowFailed follows.
    void Show() override;
    void Click() override;
    void Destroy() override { isDestroyed = true; }
    using WebViewAd::Impress;
    void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) override;
    void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) override;

    // The outcome of a show, from the controller: the impression (once) and Shown, or ShowFailed.
    void OnAdExecuted(bool success);
    // The text the web view puts in place of each key of the page.
    std::string DisplayContents() const;

    // "googlePlay": the build's store platform.
    static std::string PlatformName();

protected:
    // Puts the ad in its controller's registry; called as it is shown.
    virtual void JoinRegistry() = 0;

private:
    static Engine::Awaitable<void> ShowRoutine(std::shared_ptr<FullscreenWebViewAd> self);

    const Bridge& _bridge;
};

// The controller of a fullscreen web-view format: the ads shown and not yet closed by ad id, the flag
// that keeps banners off while one is up, and the routing of the web view's events.
class FullscreenWebViewController : public AdUnitControllerBase, public IFullscreenAdController {
public:
    // The unit's log texts.
    struct Texts {
        const char* unitName;       // "interstitial", "rewarded"
        const char* noController;
        const char* clickedGone;
        const char* hiddenGone;
        const char* impressGone;
        const char* executedGone;
        const char* created;        // "{0}" content index + 1, "{1}" contents
    };

    FullscreenWebViewController(CrossPromoService& service, AdUnit adUnit, const Texts& texts);

    AdUnit SupportedAdUnit() const override { return _adUnit; }
    std::string DefaultPlacement() const override;
    ContentRequirements RequiredContent() const override { return {true, false}; }
    bool IsCurrentlyDisplayingFullscreenAd() const override { return isCurrentlyDisplayingFullscreenAd; }

    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

    void Register(const std::shared_ptr<FullscreenWebViewAd>& ad);
    const std::map<std::string, std::shared_ptr<FullscreenWebViewAd>>& ActiveAds() const { return activeAds; }

protected:
    // The events every fullscreen view sends; the hidden ones are the unit's.
    void Route(const std::string& adId, const std::string& eventId, const std::string& data);
    void OnAdClicked(const std::string& adId, const std::string& rawData);
    // Ends the ad (with the reward decision for the rewarded ad); every queue then fetches ahead.
    void OnAdHidden(const std::string& adId, bool grantReward);
    void OnAdImpress(const std::string& adId, const std::string& rawData);
    void OnAdExecuted(const std::string& adId, bool success);

    virtual std::shared_ptr<FullscreenWebViewAd> MakeAd(std::string identifier, std::string host,
                                                        std::optional<std::string> content,
                                                        CrossPromo::DisplayedAdInfo info) = 0;
    // Ends a closed ad: the hide of the unit.
    virtual void EndAd(FullscreenWebViewAd& ad, bool grantReward) = 0;
    virtual bool IsHiddenEvent(const std::string& eventId) const { return eventId == "hidden"; }
    // The rewarded controller logs each step of finding its ad.
    virtual bool LogsLookup() const { return false; }

    bool isCurrentlyDisplayingFullscreenAd = false;

private:
    std::shared_ptr<FullscreenWebViewAd> Find(const std::string& adId) const;

    CrossPromoService& _service;
    AdUnit _adUnit;
    const Texts& _texts;
    std::map<std::string, std::shared_ptr<FullscreenWebViewAd>> activeAds;
};

} // namespace Vantrel::CrossPromo
