/*
 * Simulates four kinds of web view: bridge calls change the state kept for the kind, build or
 * close a UI panel, and answer through events queued for the main thread. A show stores the view,
 * opens the panel and queues "shown"; taps on the panel queue "click" or "hidden". The mutex
 * guards the listeners, views, view time and generation, while panels are opened and closed
 * outside it. The mutex is not recursive, so it must be released before an event is sent.
 */
#include "sdk/crosspromo/DesktopWebViews.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/device/JavaBridge.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/common/CallLog.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace Sdk::CrossPromotion {

// The panel's clock: how long the view has been up, in unscaled seconds.
class SimulatedWebView final : public Engine::Component {
public:
    // Each opened panel gets a clock, but only the close of a rewarded view reads it.
    double elapsed = 0.0;

protected:
    void Update() override { elapsed += Engine::Time::unscaledDeltaTime(); }
};
ENGINE_REFLECT_BASES(SimulatedWebView, "Sdk.CrossPromotion.SimulatedWebView", BASES(Engine::Component));

namespace {

// Must match the number of WebViewKind values, because the enum value is used directly as the
// index into the views array.
constexpr std::size_t KindCount = 4;

// What is kept for one kind of view. The view and the panel are separate: a banner whose host file
// could not be read has a view but no panel, and a hidden banner keeps both. Taps are accepted
// only when both are there.
struct ViewState {
    std::shared_ptr<Engine::JavaProxy> listener;
    std::optional<DesktopWebViews::View> view;
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<SimulatedWebView> clock;
};

struct State {
    std::mutex mutex;
    std::array<ViewState, KindCount> views;
    double rewardedViewTime = DesktopWebViews::DefaultRewardedViewTime;
    // Events posted before a Reset are dropped.
    int generation = 0;
};

State& Shared() {
    static State state;
    return state;
}

std::size_t Index(WebViewKind kind) { return static_cast<std::size_t>(kind); }

// MoreGames leaves the switch with a break and gets its class from the last line, which also gives
// every path a return value.
std::string_view ClassOf(WebViewKind kind) {
    switch (kind) {
    case WebViewKind::Interstitial:
        return DesktopWebViews::InterstitialClass;
    case WebViewKind::Rewarded:
        return DesktopWebViews::RewardedClass;
    case WebViewKind::Banner:
        return DesktopWebViews::BannerClass;
    case WebViewKind::MoreGames:
        break;
    }
    return DesktopWebViews::MoreGamesClass;
}

// Takes the part after the last dot: "com.orvik.crosspromotion.WebViewBanner" gives
// "WebViewBanner". The call log uses it as the prefix of each call.
std::string ShortName(WebViewKind kind) {
    const std::string_view name = ClassOf(kind);
    return std::string(name.substr(name.rfind('.') + 1));
}

// A missing argument reads as an empty string. A show called without a host path therefore goes
// on, finds no readable file and is answered "shown" with "false".
std::string Text(const Engine::JavaArgs& args, std::size_t index) {
    return index < args.size() ? args[index].As<std::string>() : std::string();
}

void Record(WebViewKind kind, const std::string& call, nlohmann::json args = nlohmann::json::array()) {
    CallLog::Record(DesktopWebViews::CallLogName, ShortName(kind) + "." + call, std::move(args));
}

// The error code overload reports a failed lookup as false instead of throwing. A directory fails
// the regular file test, and opening the file catches one that exists but cannot be read.
bool IsReadableFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// Can be called with no panel up, so it runs before each open and on each reset. It leaves the
// stored view alone; the caller decides whether that goes too.
void ClosePanel(ViewState& state) {
    if (Engine::GameObject* panel = state.panel.get()) Engine::Object::Destroy(panel);
    state.panel.Reset();
    state.clock.Reset();
}

Engine::RectTransform* Child(const std::string& name, Engine::Transform* parent) {
    return Engine::RectTransform::Create(name, parent);
}

// With the anchors on the parent's corners, a zero size delta makes the rect exactly as large as
// its parent.
void Stretch(Engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// The panel over the game: the host file's name, the tap area and the close button.
void OpenPanel(WebViewKind kind, ViewState& state, const std::string& hostPath) {
    ClosePanel(state);
    Engine::GameObject* root = Engine::GameObject::Create("Simulated " + ShortName(kind));
    Engine::Canvas* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(DesktopWebViews::SortingOrder);
    root->AddComponent<Engine::GraphicRaycaster>();

    Engine::RectTransform* panelRect = Child("Panel", root->transform());
    if (kind == WebViewKind::Banner) {
        // Both anchors sit on the same point, the middle of the bottom edge, so the size delta is
        // the banner's actual size rather than an addition to the parent's.
        panelRect->SetAnchorMin({0.5f, 0});
        panelRect->SetAnchorMax({0.5f, 0});
        panelRect->SetPivot({0.5f, 0});
        panelRect->SetSizeDelta({DesktopWebViews::BannerWidth, DesktopWebViews::BannerHeight});
        panelRect->SetAnchoredPosition({0, 0});
    } else {
        Stretch(panelRect);
    }
    Engine::Image* panel = panelRect->gameObject()->AddComponent<Engine::Image>();
    panel->SetColor(Engine::Color(0.12f, 0.14f, 0.20f, 1.0f));
    // The handler captures only the kind, not the state, and goes through the same public method a
    // test calls, so it acts on the view that is current at the moment of the tap.
    panelRect->gameObject()->AddComponent<Engine::Button>()->onClick += [kind] { DesktopWebViews::TapAd(kind); };

    Engine::RectTransform* labelRect = Child("Label", panelRect->transform());
    Stretch(labelRect);
    Engine::Text* label = labelRect->gameObject()->AddComponent<Engine::Text>();
    label->SetFont(Engine::Font::GetDefault());
    label->SetFontSize(kind == WebViewKind::Banner ? 14 : 24);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color::white());
    // The label covers the whole panel; leaving it out of raycasts lets taps reach the panel image
    // under it.
    label->SetRaycastTarget(false);
    label->SetText(std::filesystem::path(hostPath).filename().string());

    // For the banner this is 50 * 0.6 = 30, which fits within its height; the fullscreen kinds use
    // 40.
    const float side = kind == WebViewKind::Banner ? DesktopWebViews::BannerHeight * 0.6f
                                                   : DesktopWebViews::CloseButtonSize;
    Engine::RectTransform* closeRect = Child("Close", panelRect->transform());
    closeRect->SetAnchorMin({1, 1});
    closeRect->SetAnchorMax({1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetSizeDelta({side, side});
    closeRect->SetAnchoredPosition({0, 0});
    Engine::Image* close = closeRect->gameObject()->AddComponent<Engine::Image>();
    close->SetColor(Engine::Color(0.85f, 0.20f, 0.20f, 1.0f));
    closeRect->gameObject()->AddComponent<Engine::Button>()->onClick += [kind] { DesktopWebViews::TapClose(kind); };

    state.panel = root;
    // A new component for each panel, so showing a rewarded view again starts its time from zero.
    state.clock = root->AddComponent<SimulatedWebView>();
}

// A show of a fullscreen view or the banner: answered "shown" at the next frame.
void Show(WebViewKind kind, const Engine::JavaArgs& args) {
    const std::string adId = Text(args, 0);
    const std::string hostPath = Text(args, 1);
    const std::string contents = Text(args, 2);
    // Dropping the seven characters of "WebView" from the short name leaves the bridge method's
    // name: "WebViewRewarded" is logged as "ShowRewarded".
    Record(kind, kind == WebViewKind::Banner ? "ShowBanner" : "Show" + ShortName(kind).substr(7),
           nlohmann::json::array({adId, hostPath, contents}));
    // Checked before the mutex is taken, so file access does not hold up other users of the state.
    const bool readable = IsReadableFile(hostPath);
    std::optional<std::string> overridden;
    {
        State& shared = Shared();
        std::lock_guard lock(shared.mutex);
        ViewState& state = shared.views[Index(kind)];
        // Only a different ad id counts as an override. Showing "a" and then "b" queues "override"
        // for "a" and then "shown" for "b"; showing "a" twice queues just the two "shown" events.
        // The old id is copied here because the next line replaces the view.
        if (kind == WebViewKind::Banner && state.view && state.view->adId != adId) overridden = state.view->adId;
        state.view = DesktopWebViews::View{adId, hostPath, contents, false};
    }
    // Sent after the lock is released, since SendEvent takes the same mutex, and before "shown",
    // so the old ad's event is queued ahead of the new one's.
    if (overridden) DesktopWebViews::SendEvent(kind, *overridden, "override", "");
    {
        State& shared = Shared();
        ViewState& state = shared.views[Index(kind)];
        if (readable) {
            OpenPanel(kind, state, hostPath);
        } else {
            // The panel of an earlier show goes as well, so it cannot stay up with the name of a
            // host file that is no longer the current one.
            ClosePanel(state);
            // A fullscreen view that could not show is gone; a banner stays loaded until unloaded.
            std::lock_guard lock(shared.mutex);
            if (kind != WebViewKind::Banner) state.view.reset();
        }
    }
    DesktopWebViews::SendEvent(kind, adId, "shown", readable ? "true" : "false");
}

// A call without arguments clears the listener. A change also applies to events already queued,
// because they look up the listener when they run, not when they are posted.
Engine::JavaValue SetListener(WebViewKind kind, const Engine::JavaArgs& args) {
    Record(kind, "SetAdEventListener");
    std::shared_ptr<Engine::JavaProxy> listener =
        args.empty() ? nullptr : args[0].As<std::shared_ptr<Engine::JavaProxy>>();
    State& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.views[Index(kind)].listener = std::move(listener);
    return {};
}

// Builds the bridge class for the kinds that have just a show method and a listener setter. The
// banner is defined separately because it can also be initialized, hidden and unloaded.
Engine::JavaClassDefinition FullscreenClass(WebViewKind kind, std::string showMethod) {
    return Engine::JavaClassDefinition(std::string(ClassOf(kind)))
        .Static(std::move(showMethod),
                [kind](const Engine::JavaArgs& args) -> Engine::JavaValue {
                    Show(kind, args);
                    return {};
                })
        .Static("SetAdEventListener",
                [kind](const Engine::JavaArgs& args) -> Engine::JavaValue { return SetListener(kind, args); });
}

} // namespace

void DesktopWebViews::Register() {
    Reset();
    Engine::JavaBridge::Register(FullscreenClass(WebViewKind::Interstitial, "ShowInterstitial"));
    Engine::JavaBridge::Register(FullscreenClass(WebViewKind::Rewarded, "ShowRewarded"));
    Engine::JavaBridge::Register(FullscreenClass(WebViewKind::MoreGames, "ShowMoreGames"));
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(BannerClass))
            .Static("Initialize",
                    [](const Engine::JavaArgs&) -> Engine::JavaValue {
                        Record(WebViewKind::Banner, "Initialize");
                        return {};
                    })
            .Static("SetAdEventListener",
                    [](const Engine::JavaArgs& args) -> Engine::JavaValue {
                        return SetListener(WebViewKind::Banner, args);
                    })
            .Static("ShowBanner",
                    [](const Engine::JavaArgs& args) -> Engine::JavaValue {
                        Show(WebViewKind::Banner, args);
                        return {};
                    })
            .Static("HideBanner",
                    [](const Engine::JavaArgs&) -> Engine::JavaValue {
                        // Keeps both view and panel, so the banner still counts as loaded, and
                        // queues no event. A tap on its close button hides it in the same way but
                        // does send "hidden".
                        Record(WebViewKind::Banner, "HideBanner");
                        State& shared = Shared();
                        ViewState& state = shared.views[Index(WebViewKind::Banner)];
                        if (Engine::GameObject* panel = state.panel.get()) panel->SetActive(false);
                        std::lock_guard lock(shared.mutex);
                        if (state.view) state.view->hidden = true;
                        return {};
                    })
            .Static("UnloadBanner", [](const Engine::JavaArgs&) -> Engine::JavaValue {
                Record(WebViewKind::Banner, "UnloadBanner");
                State& shared = Shared();
                ViewState& state = shared.views[Index(WebViewKind::Banner)];
                ClosePanel(state);
                std::optional<View> unloaded;
                {
                    std::lock_guard lock(shared.mutex);
                    // Taking the view out under the lock means a second unload finds nothing and
                    // sends no event. A banner that never got a panel is still answered
                    // "unloaded", because only the view is checked.
                    unloaded = std::exchange(state.view, std::nullopt);
                }
                if (unloaded) SendEvent(WebViewKind::Banner, unloaded->adId, "unloaded", "");
                return {};
            }));
}

void DesktopWebViews::Reset() {
    State& shared = Shared();
    for (ViewState& state : shared.views)
        ClosePanel(state);
    std::lock_guard lock(shared.mutex);
    for (ViewState& state : shared.views) {
        state.listener.reset();
        state.view.reset();
    }
    shared.rewardedViewTime = DefaultRewardedViewTime;
    // Each queued event carries the generation it was posted under. One posted in generation 3
    // finds 4 here when it runs and returns without being logged or delivered.
    ++shared.generation;
}

void DesktopWebViews::SetRewardedViewTime(double seconds) {
    State& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.rewardedViewTime = seconds;
}

// Returns a copy taken under the lock. After a close or a failed show a fullscreen kind gives no
// view, while a closed banner is still returned, with hidden set.
std::optional<DesktopWebViews::View> DesktopWebViews::Current(WebViewKind kind) {
    State& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return shared.views[Index(kind)].view;
}

bool DesktopWebViews::TapAd(WebViewKind kind) {
    std::string adId;
    {
        State& shared = Shared();
        std::lock_guard lock(shared.mutex);
        const ViewState& state = shared.views[Index(kind)];
        if (!state.view || !state.panel) return false;
        // The id is copied out so that the event can be sent after the lock is released.
        adId = state.view->adId;
    }
    SendEvent(kind, adId, "click", "");
    return true;
}

// Settles the outcome under the lock, then changes the scene outside it, then queues the event. A
// fullscreen view is gone afterwards, so a second tap returns false; a banner is only hidden and
// can still be unloaded.
bool DesktopWebViews::TapClose(WebViewKind kind) {
    State& shared = Shared();
    ViewState& state = shared.views[Index(kind)];
    std::string adId;
    std::string data;
    {
        std::lock_guard lock(shared.mutex);
        if (!state.view || !state.panel) return false;
        adId = state.view->adId;
        if (kind == WebViewKind::Rewarded) {
            const double elapsed = state.clock ? state.clock->elapsed : 0.0;
            // The small tolerance absorbs rounding in the summed frame times: with a view time of
            // 5, an elapsed 4.9999995 counts as reached and 4.99 does not. For the other kinds the
            // data stays empty.
            data = elapsed + 1e-6 >= shared.rewardedViewTime ? "true" : "false";
        }
        if (kind == WebViewKind::Banner)
            state.view->hidden = true;
        else
            state.view.reset();
    }
    if (kind == WebViewKind::Banner) {
        if (Engine::GameObject* panel = state.panel.get()) panel->SetActive(false);
    } else {
        ClosePanel(state);
    }
    SendEvent(kind, adId, "hidden", data);
    return true;
}

// Posts the event rather than calling the listener directly, so the listener does not run inside
// the bridge call or tap that caused it. The strings are moved into the closure because it
// outlives this call.
void DesktopWebViews::SendEvent(WebViewKind kind, std::string adId, std::string eventId, std::string data) {
    int generation = 0;
    {
        State& shared = Shared();
        std::lock_guard lock(shared.mutex);
        generation = shared.generation;
    }
    Engine::MainThreadQueue::Instance().Post([kind, adId = std::move(adId), eventId = std::move(eventId),
                                              data = std::move(data), generation] {
        std::shared_ptr<Engine::JavaProxy> listener;
        {
            State& shared = Shared();
            std::lock_guard lock(shared.mutex);
            if (shared.generation != generation) return;
            // The copied pointer keeps the listener alive during the call even if another one is
            // set meanwhile. The lock ends before Invoke, so a listener can show another ad or
            // change the listener without deadlocking.
            listener = shared.views[Index(kind)].listener;
        }
        // Logged before the listener check, so an event shows up in the call log even when nobody
        // listens.
        Record(kind, "event", nlohmann::json::array({adId, eventId, data}));
        if (!listener) return;
        // A standard exception thrown by the listener ends up in the call log instead of passing
        // into the main thread queue.
        try {
            listener->Invoke("OnAdEventReceived", Engine::JavaArgsOf(adId, eventId, data));
        } catch (const std::exception& error) {
            CallLog::Record(DesktopWebViews::CallLogName, "listener error", nlohmann::json::array({error.what()}));
        }
    });
}

} // namespace Sdk::CrossPromotion
