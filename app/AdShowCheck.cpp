/*
 * Shows a queue of ads one after another, as a small state machine stepped once a frame. Update
 * works on kinds[_next]: it waits until that ad can be shown, starts it, waits for its end and
 * moves on. The end comes from outside: Awake hooks one printing handler to each event in a shared
 * table, and during a show OnFacadeEvent sets _ended when the table ties the event to the current
 * kind, which Update then sees on a later pass. OnDestroy unhooks the handlers.
 */
#include "app/AdShowCheck.h"

#include "engine/core/Time.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/ads/plexo/PLEXO.h"

#include <cstdio>

namespace App {

namespace {

using Orvik::HyperCasual::PLEXO;

// The longest wait for one kind, in seconds of real time: for the facade and the unit, then for the
// show's end.
constexpr double MaxWait = 30.0;

struct NamedEvent {
    const char* name;
    Engine::Event<>* event;
    const char* endsKind; // the kind whose show this event ends; null for none
};

const std::vector<NamedEvent>& FacadeEvents() {
    // Built on the first call and kept, so both users walk the same rows and a name pointer stays
    // valid for the whole run. A banner has no closing event here, so its display already counts
    // as its end.
    static const std::vector<NamedEvent> events{
        {"VideoSuccessEvent", &PLEXO::VideoSuccessEvent, "rewarded"},
        {"VideoFailEvent", &PLEXO::VideoFailEvent, "rewarded"},
        {"VideoCancelEvent", &PLEXO::VideoCancelEvent, "rewarded"},
        {"VideoDisplayEvent", &PLEXO::VideoDisplayEvent, nullptr},
        {"VideoClickEvent", &PLEXO::VideoClickEvent, nullptr},
        {"InterstitialCloseEvent", &PLEXO::InterstitialCloseEvent, "interstitial"},
        {"InterstitialDisplayEvent", &PLEXO::InterstitialDisplayEvent, nullptr},
        {"InterstitialClickEvent", &PLEXO::InterstitialClickEvent, nullptr},
        {"InterstitialFailEvent", &PLEXO::InterstitialFailEvent, "interstitial"},
        {"InitializationStartEvent", &PLEXO::InitializationStartEvent, nullptr},
        {"BannerDisplayEvent", &PLEXO::BannerDisplayEvent, "banner"},
        {"BackFromBackgroundEvent", &PLEXO::BackFromBackgroundEvent, nullptr},
        {"FbInitComplete", &PLEXO::FbInitComplete, nullptr},
    };
    return events;
}

} // namespace

bool AdShowCheck::IsKind(const std::string& kind) {
    return kind == "interstitial" || kind == "rewarded" || kind == "banner";
}

void AdShowCheck::Awake() {
    for (const NamedEvent& named : FacadeEvents()) {
        const char* name = named.name;
        Engine::Event<>::Handler handler = [this, name] { OnFacadeEvent(name); };
        named.event->Add(handler);
        // The handler is kept beside its event because OnDestroy must hand the same one to Remove;
        // it captures this and must not outlive the component.
        _subscriptions.emplace_back(named.event, handler);
    }
}

void AdShowCheck::OnDestroy() {
    for (auto& [event, handler] : _subscriptions)
        event->Remove(handler);
    _subscriptions.clear();
}

void AdShowCheck::OnFacadeEvent(const char* name) {
    std::printf("PLEXO event: %s\n", name);
    std::fflush(stdout);
    // Outside a show an event is only printed. The index check also keeps kinds[_next] below
    // within the list once the queue is done.
    if (!_showing || _next >= kinds.size()) return;
    for (const NamedEvent& named : FacadeEvents()) {
        // The std::string makes this a comparison of text, not of pointers. A failed or cancelled
        // video ends a rewarded show just as a successful one does.
        if (named.name == std::string(name) && named.endsKind && kinds[_next] == named.endsKind) _ended = true;
    }
}

bool AdShowCheck::Bound() const {
    return PLEXO::InitializationComplete();
}

bool AdShowCheck::Ready(const std::string& kind) const {
    if (kind == "interstitial") {
        const auto* controller = PLEXO::InterstitialController();
        return controller && controller->IsReady();
    }
    if (kind == "rewarded") {
        const auto* controller = PLEXO::RewardedController();
        return controller && controller->IsReady();
    }
    // A banner loads when it is shown.
    return PLEXO::BannerController() != nullptr;
}

void AdShowCheck::Show(const std::string& kind) {
    std::printf("Showing ad: %s\n", kind.c_str());
    std::fflush(stdout);
    if (kind == "interstitial") PLEXO::ShowInterstitial(Vantrel::Advertisements::DefaultPlacement);
    if (kind == "rewarded") PLEXO::ShowRewarded(Vantrel::Advertisements::DefaultPlacement);
    if (kind == "banner") PLEXO::ShowBanner();
}

void AdShowCheck::Update() {
    if (_next >= kinds.size()) return;
    // The game's start-up glue starts the facade too; this run does not wait for it.
    if (!PLEXO::Instance()) return;
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    if (_waitStart < 0) _waitStart = now;
    const std::string& kind = kinds[_next];
    if (_showing) {
        if (!_ended && now - _waitStart < MaxWait) return;
        if (!_ended) std::printf("Ad %s did not end within %.0f s\n", kind.c_str(), MaxWait);
    } else if (Bound() && Ready(kind)) {
        // The flags are set before Show because an event raised inside that call would be ignored
        // while _showing is false, or wiped by a later reset of _ended.
        _showing = true;
        _ended = false;
        // Restarting the clock gives the end its own 30 s: an ad shown at 12.0 is given up on the
        // first frame at or after 42.0.
        _waitStart = now;
        Show(kind);
        return;
    } else if (now - _waitStart < MaxWait) {
        return;
    } else {
        std::printf("Ad %s not ready within %.0f s\n", kind.c_str(), MaxWait);
    }
    std::fflush(stdout);
    // A timed-out kind is passed over like a finished one, so one missing ad doesn't hold up the
    // rest. The -1 below makes the next frame start a fresh wait.
    ++_next;
    _showing = false;
    _ended = false;
    _waitStart = -1;
}

} // namespace App
