/*
 * Turns ready campaigns into banners and routes the web view's events back to them.
 * SetWaterfallsData filters out MP4 content before the base class fills the queues, and
 * GetAdForPlacement builds a banner from the next ready campaign. Banner::Show registers the
 * banner, and from then on HandleAdEvent finds it by id until "unloaded" removes it. Events arrive
 * through a static function, so Initialize must have set the static controller pointer first.
 */
#include "framework/crosspromo/BannerController.h"

#include "framework/crosspromo/CrossPromoService.h"
#include "framework/kernel/utility/Guid.h"

#include <algorithm>

namespace Vantrel::CrossPromo {

BannerController::BannerController(CrossPromoService& service)
    : AdUnitControllerBase(service.QueueServices()), _service(service) {}

BannerController::~BannerController() {
    // The comparison keeps an old controller's destruction from clearing a newer one that has
    // already taken over.
    if (controller == this) controller = nullptr;
}

// Without a configuration the name is empty, and FindQueue then falls back to a queue with an
// empty name, if there is one.
std::string BannerController::DefaultPlacement() const {
    const AdUnitConfiguration* configuration = _service.GetAdUnitConfiguration(AdUnit::Banner);
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

void BannerController::Initialize() {
    controller = this;
    GetSupportedBannerSize();
}

void BannerController::Deinitialize() {
    if (controller == this) controller = nullptr;
}

Engine::Vector2 BannerController::GetSupportedBannerSize() {
    const float dx = supportedBannerSize.x;
    const float dy = supportedBannerSize.y;
    // A size of practically zero counts as not set yet and becomes 320 x 50; the static field
    // keeps it for later calls.
    if (dx * dx + dy * dy < 1e-10f) supportedBannerSize = Engine::Vector2(320.0f, 50.0f);
    return supportedBannerSize;
}

// Returns null before the first waterfall data, when neither the placement nor the default has a
// queue, or when no campaign is ready. Both files are demanded, matching RequiredContent, so this
// and the availability check apply the same condition.
std::shared_ptr<IAd> BannerController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return nullptr;
    const std::shared_ptr<AdData> adData = queue->GetNextReadyQueueElement(true, true);
    if (!adData) return nullptr;
    // A fresh id per banner keeps events apart when two banners come from the same campaign. The
    // ad info gets the placement that was asked for, even if the default placement's queue
    // answered.
    auto banner = std::make_shared<Banner>(Utility::Guid::NewGuid(), adData->localHostAssetUrl().value_or(""),
                                           adData->localContentAssetUrl().value_or(""),
                                           DisplayedAdInfo::FromAdData(adData, placement));
    Log::InfoFormat("[CP] Created banner ad with content at index {0} out of {1}.", adData->ContentIndex + 1,
                    static_cast<int>(adData->contents.size()));
    return banner;
}

// Showing a hidden banner again lands here with a known id and changes nothing. The map shares
// ownership, so a shown banner lives on even if the game drops its own pointer.
void BannerController::Register(const std::shared_ptr<Banner>& banner) {
    if (!banner || banners.contains(banner->Identifier())) return;
    banners.emplace(banner->Identifier(), banner);
    Log::InfoFormat("[CP] Add banner id to banners. Id: {0}.", banner->Identifier());
}

bool BannerController::HasMp4Extension(const std::string& url) {
    std::string_view path = url;
    path = path.substr(0, path.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t pathStart = path.find('/', scheme + 3);
        path = pathStart == std::string_view::npos ? std::string_view() : path.substr(pathStart);
    }
    const std::string_view segment = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    const std::size_t dot = segment.rfind('.');
    return dot != std::string_view::npos && segment.substr(dot) == ".mp4";
}

// Filters copies, leaving the caller's entries untouched. Of three creatives with one MP4, two
// remain; a campaign whose creatives are all MP4 is dropped. The entry's own asset map is
// consulted just when it lists no creatives.
void BannerController::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    std::vector<WaterfallEntry> kept;
    kept.reserve(entries.size());
    for (const WaterfallEntry& original : entries) {
        WaterfallEntry entry = original;
        if (!entry.contents.empty()) {
            std::erase_if(entry.contents, [](const Content& content) {
                const std::shared_ptr<Asset> video = content.VideoAsset();
                return video && HasMp4Extension(video->RemoteUri);
            });
            if (entry.contents.empty()) continue;
        } else if (entry.contentAssetsUrl) {
            const auto video = entry.contentAssetsUrl->find(Content::VideoAssetKey);
            if (video != entry.contentAssetsUrl->end() && HasMp4Extension(video->second)) continue;
        }
        kept.push_back(std::move(entry));
    }
    // A new placement whose campaigns were all dropped gets no queue here, so requests for it fall
    // back to the default placement.
    AdUnitControllerBase::SetWaterfallsData(kept);
}

// Returns a shared pointer, so the banner survives its handler even if that handler leads to its
// removal from the map.
std::shared_ptr<Banner> BannerController::Find(const std::string& bannerId) const {
    const auto found = banners.find(bannerId);
    return found == banners.end() ? nullptr : found->second;
}

// Each event is matched by its exact name. The data text matters for "shown", where it tells
// success from failure; the other events just log it.
void BannerController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    if (!controller) {
        Log::Error("[CP] Banner event received, but the controller is not set!");
        return;
    }
    Log::InfoFormat("[CP] Native callback from banner ad. adId: {0}, eventId: {1}, data: {2}.", adId, eventId, data);
    if (eventId == "click")
        controller->OnAdClicked(adId);
    else if (eventId == "hidden")
        controller->OnAdHidden(adId);
    else if (eventId == "override")
        controller->OnAdOverriden(adId);
    else if (eventId == "unloaded")
        controller->OnBannerUnloaded(adId);
    else if (eventId == "shown")
        controller->OnAdExecuted(adId, WebViewAd::ReadBoolean(data));
    else
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for banner with id {1} and data: {2}.", eventId, adId, data);
}

void BannerController::OnAdClicked(const std::string& bannerId) {
    if (const std::shared_ptr<Banner> banner = Find(bannerId))
        banner->Click();
    else
        Log::ErrorFormat("[CP] Couldn't match banner on click event! Id: {0}.", bannerId);
}

void BannerController::OnAdHidden(const std::string& bannerId) {
    Log::InfoFormat("[CP] Banner with id {0} hidden.", bannerId);
}

void BannerController::OnAdOverriden(const std::string& bannerId) {
    Log::Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
    // Marks the old banner destroyed without an unload call, which carries no id and could take
    // down the banner that replaced it. The map entry stays until "unloaded" arrives.
    if (const std::shared_ptr<Banner> banner = Find(bannerId))
        banner->DestroyInternal();
    else
        Log::WarningFormat("[CP] Couldn't match banner on overriden event! Id: {0}.", bannerId);
}

// Drops the map's reference; a later event with this id finds no banner and is logged.
void BannerController::OnBannerUnloaded(const std::string& bannerId) {
    Log::InfoFormat("[CP] Remove banner from banners. Id: {0}.", bannerId);
    if (!banners.erase(bannerId)) Log::WarningFormat("[CP] Couldn't match banner on unload event! Id: {0}.", bannerId);
}

void BannerController::OnAdExecuted(const std::string& bannerId, bool success) {
    if (const std::shared_ptr<Banner> banner = Find(bannerId))
        banner->OnBannerExecuted(success);
    else
        Log::ErrorFormat("[CP] Couldn't match banner on shown event! Id: {0}.", bannerId);
}

} // namespace Vantrel::CrossPromo
