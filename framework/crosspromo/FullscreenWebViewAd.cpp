/*
 * Shows campaign pages in a Java web view and passes the view's events back to the ad they
 * concern. The controller builds an ad from a placement's next ready campaign; Show then puts it
 * in the registry, hands the page to Java and sets a listener. Events reach Route with an ad id,
 * and each handler looks the ad up in the registry. The registry owns what it holds, so a shown ad
 * stays alive until its hidden event ends and removes it.
 */
#include "framework/crosspromo/FullscreenWebViewAd.h"

#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/WebEventData.h"
#include "framework/kernel/utility/Guid.h"

namespace Vantrel::CrossPromo {

FullscreenWebViewAd::FullscreenWebViewAd(const Bridge& bridge, AdUnit adUnit, std::string identifier,
                                         std::string localHostAssetUrl,
                                         std::optional<std::string> localContentAssetUrl,
                                         CrossPromo::DisplayedAdInfo info)
    : WebViewAd(adUnit, std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(info)),
      _bridge(bridge) {}

std::string FullscreenWebViewAd::PlatformName() { return "googlePlay"; }

std::string FullscreenWebViewAd::DisplayContents() const {
    std::vector<std::pair<std::string, std::string>> contents;
    // The asset key is left out when the campaign has no local content, rather than sent with an
    // empty path.
    if (localContentAssetUrl) contents.emplace_back(AssetPathKey, FileUri(*localContentAssetUrl));
    // The page gets a line break where it held this key.
    contents.emplace_back(CrossPromoConfigNode::VideoPauseJsCallString, "\n");
    contents.emplace_back(PlatformNameKey, PlatformName());
    return SerializeContents(contents);
}

void FullscreenWebViewAd::Show() {
    if (!CanBeUsed()) return;
    // The routine receives an owning pointer, so the ad cannot vanish during the show. This needs
    // an ad already held by a shared_ptr; otherwise shared_from_this throws.
    Engine::Forget(ShowRoutine(std::static_pointer_cast<FullscreenWebViewAd>(shared_from_this())), "[CP]");
}

Engine::Awaitable<void> FullscreenWebViewAd::ShowRoutine(std::shared_ptr<FullscreenWebViewAd> self) {
    // Comes before the Java call so that an event sent back finds the ad by its id.
    self->JoinRegistry();
    const std::string contents = self->DisplayContents();
    Log::InfoFormat(self->_bridge.showLog, self->identifier, self->localHostAssetUrl, contents);
    CallJava(self->_bridge.javaClass, self->_bridge.showMethod,
             Engine::JavaArgsOf(self->identifier, self->localHostAssetUrl, contents));
    auto listener = std::make_shared<Android::AndroidCallbackHandler>(self->_bridge.handler);
    CallJava(self->_bridge.javaClass, "SetAdEventListener", Engine::JavaArgsOf(listener));
    // Nothing is awaited; this statement makes the function a coroutine, so a bridge error ends up
    // in its result, handled by Forget, and not in the caller of Show.
    co_return;
}

// A failed show reports no impression. On success the impression goes out before Shown is raised.
void FullscreenWebViewAd::OnAdExecuted(bool success) {
    if (!success) {
        _showFailed.Invoke();
        return;
    }
    Impress();
    _shown.Invoke();
}

void FullscreenWebViewAd::Click() { StartClick(_bridge.clickError, _bridge.clickSeverity); }

void FullscreenWebViewAd::Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) {
    StartSplitClick(appId, clickEndpoints, _bridge.splitClickError, _bridge.splitClickSeverity);
}

void FullscreenWebViewAd::Impress(const std::string&, const std::vector<std::string>& impressionEndpoints) {
    SplitImpress(impressionEndpoints);
}

FullscreenWebViewController::FullscreenWebViewController(CrossPromoService& service, AdUnit adUnit,
                                                         const Texts& texts)
    : AdUnitControllerBase(service.QueueServices()), _service(service), _adUnit(adUnit), _texts(texts) {}

std::string FullscreenWebViewController::DefaultPlacement() const {
    const AdUnitConfiguration* configuration = _service.GetAdUnitConfiguration(_adUnit);
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

void FullscreenWebViewController::Deinitialize() { isCurrentlyDisplayingFullscreenAd = false; }

std::shared_ptr<IAd> FullscreenWebViewController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) {
        if (LogsLookup()) Log::InfoFormat("[CP] No waterfall queue for {0}.", placement);
        return nullptr;
    }
    if (LogsLookup()) Log::InfoFormat("[CP] Queue size for {0} is {1}.", placement, queue->Size());
    const std::shared_ptr<AdData> adData = queue->GetNextReadyQueueElement(true, false);
    if (!adData) {
        if (LogsLookup()) Log::InfoFormat("[CP] GetNextReadyQueueElement returned null, placement = {0}.", placement);
        return nullptr;
    }
    // A missing host path becomes an empty string, while the content path stays optional so that
    // DisplayContents can tell whether there is one.
    std::shared_ptr<FullscreenWebViewAd> ad =
        MakeAd(Utility::Guid::NewGuid(), adData->localHostAssetUrl().value_or(""), adData->localContentAssetUrl(),
               DisplayedAdInfo::FromAdData(adData, placement));
    Log::InfoFormat(_texts.created, adData->ContentIndex + 1, static_cast<int>(adData->contents.size()));
    return ad;
}

void FullscreenWebViewController::Register(const std::shared_ptr<FullscreenWebViewAd>& ad) {
    // emplace keeps an existing entry, so registering the same id again changes nothing. A null ad
    // is ignored.
    if (ad) activeAds.emplace(ad->Identifier(), ad);
}

std::shared_ptr<FullscreenWebViewAd> FullscreenWebViewController::Find(const std::string& adId) const {
    const auto found = activeAds.find(adId);
    return found == activeAds.end() ? nullptr : found->second;
}

// The meaning of the data depends on the event: a boolean for hidden (grant the reward) and shown
// (success), text for a click, JSON for an impression. The hidden test is virtual, so a unit can
// accept event names of its own.
void FullscreenWebViewController::Route(const std::string& adId, const std::string& eventId, const std::string& data) {
    if (eventId == "click")
        OnAdClicked(adId, data);
    else if (IsHiddenEvent(eventId))
        OnAdHidden(adId, WebViewAd::ReadBoolean(data));
    else if (eventId == "impression")
        OnAdImpress(adId, data);
    else if (eventId == "shown")
        OnAdExecuted(adId, WebViewAd::ReadBoolean(data));
    else
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for {1} with id {2} and data: {3}.", eventId,
                         std::string(_texts.unitName), adId, data);
}

void FullscreenWebViewController::OnAdClicked(const std::string& adId, const std::string& rawData) {
    const std::shared_ptr<FullscreenWebViewAd> ad = Find(adId);
    if (!ad) {
        Log::Warning(_texts.clickedGone);
        return;
    }
    // Empty data or the bare word "click" means the ad as a whole. Anything else must be JSON
    // naming one promoted app and its links, and becomes a split click.
    if (rawData.empty() || rawData == "click") {
        ad->Click();
        return;
    }
    std::string error;
    const std::optional<WebEventData> clicked = WebEventData::FromJson(rawData, &error);
    if (!clicked) {
        Log::WarningFormat("[CP] Dropped the 'click' event of {0} {1}: {2} Data: {3}", std::string(_texts.unitName),
                           adId, error, rawData);
        return;
    }
    ad->Click(clicked->platformId, clicked->links);
}

void FullscreenWebViewController::OnAdHidden(const std::string& adId, bool grantReward) {
    // The local pointer keeps the ad alive through EndAd and past the erase, which drops the
    // registry's ownership.
    if (const std::shared_ptr<FullscreenWebViewAd> ad = Find(adId)) {
        EndAd(*ad, grantReward);
        activeAds.erase(adId);
        isCurrentlyDisplayingFullscreenAd = false;
    } else {
        Log::Warning(_texts.hiddenGone);
    }
    // Runs even when the ad was not found, so a late or repeated hidden event still lets the
    // queues fetch ahead.
    for (const std::shared_ptr<AdQueue>& queue : Queues())
        queue->QueueNextAdForDownload();
}

void FullscreenWebViewController::OnAdImpress(const std::string& adId, const std::string& rawData) {
    std::string error;
    const std::optional<WebAppImpressEvent> impression = WebAppImpressEvent::FromJson(rawData, &error);
    if (!impression) {
        Log::WarningFormat("[CP] Dropped the 'impression' event of {0} {1}: {2} Data: {3}",
                           std::string(_texts.unitName), adId, error, rawData);
        return;
    }
    const std::shared_ptr<FullscreenWebViewAd> ad = Find(adId);
    if (!ad) {
        Log::Warning(_texts.impressGone);
        return;
    }
    // One event can cover several apps: with two entries the ad reports twice, each time with that
    // app's own links.
    for (const WebEventData& seen : impression->data)
        ad->Impress(seen.platformId, seen.links);
}

void FullscreenWebViewController::OnAdExecuted(const std::string& adId, bool success) {
    const std::shared_ptr<FullscreenWebViewAd> ad = Find(adId);
    if (!ad) {
        Log::Warning(_texts.executedGone);
        return;
    }
    // Runs before the flag is raised, so a Shown subscriber that asks the controller still gets
    // the earlier value.
    ad->OnAdExecuted(success);
    // Only a view that appeared keeps banners off.
    if (success) isCurrentlyDisplayingFullscreenAd = true;
}

} // namespace Vantrel::CrossPromo
