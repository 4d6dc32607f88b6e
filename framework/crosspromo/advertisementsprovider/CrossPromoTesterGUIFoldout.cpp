/*
 * Builds a tester page whose buttons call the cross-promotion service directly and report what its
 * ads do. FillContent keeps the element factory, so that later events can add lines to the same
 * page. Showing an ad first registers four handlers on it and records them in _listening; the ad's
 * end, a rebuild or the destructor takes them off again. The handlers capture the page itself, so
 * they check a weak life token before they touch it.
 */
#include "framework/crosspromo/advertisementsprovider/CrossPromoTesterGUIFoldout.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "framework/crosspromo/Banner.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>

namespace Vantrel::CrossPromo::AdvertisementsProvider {

ENGINE_REFLECT_BASES(CrossPromoTesterGUIFoldout, "Vantrel.CrossPromo.AdvertisementsProvider.CrossPromoTesterGUIFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

namespace {

// InteractiveIcon leaves the switch and shares the final return, which also covers a value outside
// the enumeration. Without a default case, compilers can warn about a newly added unit.
std::string UnitName(AdUnit unit) {
    switch (unit) {
    case AdUnit::EmbeddedSquare:
        return "EmbeddedSquare";
    case AdUnit::Banner:
        return "Banner";
    case AdUnit::Interstitial:
        return "Interstitial";
    case AdUnit::Rewarded:
        return "Rewarded";
    case AdUnit::MoreGames:
        return "MoreGames";
    case AdUnit::InteractiveIcon:
        break;
    }
    return "InteractiveIcon";
}

CrossPromoService* Service() { return CoreSeam::GetService<CrossPromoService>(); }

// The two fixed names come first and are the whole list when the config or its node is absent. Two
// additional queues give four choices; repeated names are not removed.
std::vector<std::string> Placements() {
    std::vector<std::string> choices{"default", std::string(CrossPromoConfigNode::OfflineQueueName)};
    const std::shared_ptr<Config::Config> config = CoreSeam::Config();
    if (const auto node =
            config ? config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey) : nullptr)
        choices.insert(choices.end(), node->additionalQueues.begin(), node->additionalQueues.end());
    return choices;
}

} // namespace

CrossPromoTesterGUIFoldout::~CrossPromoTesterGUIFoldout() {
    // The token goes first, so a handler that still runs from here on finds it expired and leaves
    // the page alone.
    _life.reset();
    StopListeningToAll();
}

void CrossPromoTesterGUIFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    // A rebuilt page starts without listeners: each event writes one line.
    StopListeningToAll();
    // Kept as a plain pointer, so the factory must stay valid for as long as events or presses can
    // reach LogInfo.
    _factory = &factory;
    factory.AddLabel("Placement");
    factory.AddDropdownField("", [this](const std::string& chosen) { placement = chosen; }, Placements());
    factory.AddLabel("Show ads");
    for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner})
        factory.AddButton("Show " + UnitName(unit), [this, unit] { ShowAd(unit); });
    // Bears the same label as the loop's banner button but takes another path: ShowBanner ignores
    // the chosen placement and keeps the banner for HideBanner.
    factory.AddButton("Show Banner", [this] { ShowBanner(); });
    factory.AddButton("HideBanner", [this] { HideBanner(); });
    factory.AddButton("Show " + UnitName(AdUnit::MoreGames), [this] { ShowAd(AdUnit::MoreGames); });
    factory.AddLabel("Check availability");
    for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner, AdUnit::MoreGames})
        factory.AddButton("Is Available " + UnitName(unit), [this, unit] { IsAvailable(unit); });
}

void CrossPromoTesterGUIFoldout::LogInfo(const std::string& message) {
    // Before the first FillContent there is no factory, and the message goes to the log alone.
    if (_factory) _factory->AddLabel(message);
    Log::Info(message);
}

void CrossPromoTesterGUIFoldout::ShowAd(AdUnit unit) {
    CrossPromoService* service = Service();
    const std::shared_ptr<IAd> ad = service ? service->GetAd(unit, placement) : nullptr;
    if (!ad) {
        Engine::Debug::Log("no ad");
        return;
    }
    // Listening starts before Show, so an event raised during the call is reported too.
    Listen(ad, UnitName(unit));
    ad->Show();
}

void CrossPromoTesterGUIFoldout::ShowBanner() {
    CrossPromoService* service = Service();
    // Replaces the kept banner even when none is found, after which HideBanner has nothing to
    // hide.
    banner = service ? std::dynamic_pointer_cast<Banner>(service->GetAd(AdUnit::Banner)) : nullptr;
    if (!banner) {
        LogInfo("No banner");
        return;
    }
    Listen(banner, "Banner");
    banner->Show();
}

void CrossPromoTesterGUIFoldout::HideBanner() {
    // Only a banner from ShowBanner is known here, not one shown through ShowAd. It is kept after
    // hiding.
    if (banner) {
        banner->Hide();
        return;
    }
    Engine::Debug::Log("No Banner");
}

void CrossPromoTesterGUIFoldout::IsAvailable(AdUnit unit) {
    CrossPromoService* service = Service();
    const bool available = service && service->IsAdAvailable(unit, placement);
    Engine::Debug::Log("[CrossPromo] " + UnitName(unit) + " available? " + (available ? "True" : "False"));
}

void CrossPromoTesterGUIFoldout::Listen(const std::shared_ptr<IAd>& ad, const std::string& unitName) {
    // A second press on the same ad adds no handlers, so each event still writes one line.
    for (const Listening& listening : _listening)
        if (listening.ad == ad) return;
    const std::string prefix = std::string(Tag) + " " + unitName + " ";
    const std::weak_ptr<int> life = _life;
    // The ad's own events hold these handlers; a shared pointer in them would make the ad own
    // itself. The record in _listening is what keeps the ad alive meanwhile.
    const std::weak_ptr<IAd> weakAd = ad;
    Listening listening;
    listening.ad = ad;
    listening.shown = [this, life, prefix] {
        if (!life.expired()) LogInfo(prefix + "Shown");
    };
    listening.showFailed = [this, life, prefix, weakAd] {
        if (life.expired()) return;
        LogInfo(prefix + "ShowFailed");
        // The display has ended, so the handlers and the record go. Shown and Clicked keep them,
        // because Hidden may still follow.
        StopListening(weakAd.lock());
    };
    listening.hidden = [this, life, prefix, weakAd] {
        if (life.expired()) return;
        LogInfo(prefix + "Hidden");
        StopListening(weakAd.lock());
    };
    listening.clicked = [this, life, prefix] {
        if (!life.expired()) LogInfo(prefix + "Clicked");
    };
    ad->Shown().Add(listening.shown);
    ad->ShowFailed().Add(listening.showFailed);
    ad->Hidden().Add(listening.hidden);
    ad->Clicked().Add(listening.clicked);
    _listening.push_back(std::move(listening));
}

void CrossPromoTesterGUIFoldout::StopListening(const std::shared_ptr<IAd>& ad) {
    if (!ad) return;
    const auto found = std::find_if(_listening.begin(), _listening.end(),
                                    [&](const Listening& listening) { return listening.ad == ad; });
    if (found == _listening.end()) return;
    // The copy keeps the ad and its handlers at hand after the erase destroys the record; Remove
    // needs the same handlers that Listen added.
    const Listening listening = *found;
    _listening.erase(found);
    ad->Shown().Remove(listening.shown);
    ad->ShowFailed().Remove(listening.showFailed);
    ad->Hidden().Remove(listening.hidden);
    ad->Clicked().Remove(listening.clicked);
}

void CrossPromoTesterGUIFoldout::StopListeningToAll() {
    while (!_listening.empty()) {
        // Copied because StopListening takes a reference and erases the record it would point
        // into. Each round removes one record; a null ad would never be removed, but both callers
        // of Listen rule null out first.
        const std::shared_ptr<IAd> ad = _listening.back().ad;
        StopListening(ad);
    }
}

} // namespace Vantrel::CrossPromo::AdvertisementsProvider
