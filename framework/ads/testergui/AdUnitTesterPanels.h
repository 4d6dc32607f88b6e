/*
 * Builds two foldouts for an ad-unit kind on top of the running ads service. Both classes look up
 * the controller once, in their constructor, and keep a raw pointer to it, so later access goes
 * through IsLive first. The log is pushed to: controller events reach Log, which adds a row and
 * restarts the fade. The status panel polls instead: Tick limits the rate and Refresh rewrites the
 * texts. UpdateSwitch silences both while the parent foldout is closed, and Release ends both,
 * called from the PanelLifetime callback and again from the destructor.
 */
#pragma once
// The parts of the "Advertisements Tester" page for one ad-unit kind T: the log of what was sent to
// the kind's controller and what came back, and the live status of the controller and its providers.
// Both drop their controller subscriptions and stop their refreshes when their elements leave the
// overlay's document, so reopening the overlay never adds handlers or timers.
#include "engine/core/Delegate.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "framework/ads/AdUnitController.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/testergui/PanelLifetime.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/IElementFactory.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Vantrel::Advertisements {

namespace TesterPanels {

using TesterGUI::Button;
using TesterGUI::Foldout;
using TesterGUI::IElementFactory;
using TesterGUI::Label;
using TesterGUI::VisualElement;
using Engine::UIElements::ChangeEvent;
using Engine::UIElements::Length;
using Engine::UIElements::StyleProperty;

// The running ads service's controller of kind T when it is a full controller; null otherwise.
template <class T> AdUnitController<T>* ControllerOf() {
    // The result is borrowed from the service and may be null, either because no service runs or
    // because its controller is of another class. Callers that keep it must ask IsLive before
    // using it again.
    auto* service = CoreSeam::GetService<IAdvertisementsService>();
    if (!service) return nullptr;
    return dynamic_cast<AdUnitController<T>*>(service->template GetAdUnitController<T>());
}

// Whether the controller still belongs to the running ads service (a reinitialized framework makes
// new ones). The pointer is only compared: it is taken as the base while the controller lived (a
// conversion to the base would read a destroyed controller).
inline bool IsLive(const IAdUnitControllerBase* controller) {
    // Gives false for null, for a service of another class and for one that is not initialized.
    // Callers then leave the controller and its events untouched.
    if (!controller) return false;
    auto* service = dynamic_cast<AdvertisementsService*>(CoreSeam::GetService<IAdvertisementsService>());
    if (!service || !service->IsInitialized()) return false;
    const std::vector<IAdUnitControllerBase*> controllers = service->Controllers();
    return std::find(controllers.begin(), controllers.end(), controller) != controllers.end();
}

// "(t=12.34s)": seconds since start-up.
inline std::string TimeText() {
    return Engine::Format("(t={0:F2}s)", static_cast<double>(Engine::Time::realtimeSinceStartup()));
}

// A null type gives an empty string, so types the registry does not know can be passed straight
// in.
inline std::string TypeName(const Engine::TypeInfo* type) {
    return type ? std::string(type->Name()) : std::string();
}

template <class T> std::string KindName() {
    return TypeName(Engine::TypeOf<T>());
}

// Erases each occurrence of `what` and searches again from the start, so a match formed by joining
// the two sides of a cut goes too: removing "Ad" from "AAdd" leaves "Ad" and then nothing. The
// match is case-sensitive.
inline void ReplaceAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
}

// Follows the open state of the sub-page foldout: `update` is true while it is open (and at first).
class UpdateSwitch {
public:
    bool update = true;

    // Tracks a single foldout. The handler captures `this`, and this class has no destructor that
    // removes it, so a derived class must call DetachSwitch before it is destroyed.
    void AttachToFoldoutWIthUpdates(const std::shared_ptr<Foldout>& foldout) {
        if (!foldout) return;
        update = foldout->value();
        _foldout = foldout;
        // The right-hand += runs first and returns the delegate, which is kept because -= needs it
        // to find the subscription.
        _handler = foldout->valueChanged += [this](const ChangeEvent<bool>& c) { update = c.newValue; };
        update = true;
    }

protected:
    // Can be called repeatedly: the weak pointer is reset, so a second call finds no foldout. A
    // foldout that is already gone needs no unsubscribing.
    void DetachSwitch() {
        if (std::shared_ptr<Foldout> foldout = _foldout.lock()) foldout->valueChanged -= _handler;
        _foldout.reset();
    }

private:
    // Weak, so that the switch does not keep the parent's elements alive.
    std::weak_ptr<Foldout> _foldout;
    Engine::Delegate<void(const ChangeEvent<bool>&)> _handler;
};

} // namespace TesterPanels

// The log of one kind's sub-page: every call made and every event and callback received, each with
// the time since start-up; the newest line makes the log bright and it fades back.
template <class T> class AdUnitControllerLogFoldout final : public TesterPanels::UpdateSwitch {
public:
    static constexpr float MinimumLogOpacity = 0.7f;
    static constexpr float LogFadeSpeed = 0.6f;
    static constexpr const char* LeftArrow = "← ";
    static constexpr const char* RightArrow = "→ ";
    static constexpr const char* headerFormat = "Logs ({0})";

    // The order matters: Clear builds its button with `factory`, which in turn needs `root`. The
    // switch follows `parent`, not the log's own foldout, and startOpen is applied without raising
    // a change event.
    AdUnitControllerLogFoldout(TesterGUI::IElementFactory& fact, std::shared_ptr<TesterGUI::Foldout> parent, bool startOpen) {
        if (parent) AttachToFoldoutWIthUpdates(parent);
        root = fact.GetSubFoldout("Logs (0)");
        if (startOpen) root->SetValueWithoutNotify(true);
        factory = fact.GetFactory(root);
        root->style().SetFloat(TesterPanels::StyleProperty::Opacity, 0.7f);
        Clear();
        Subscribe();
        // The callback holds a bare `this`, and the toggle shares ownership of the lifetime
        // element, which can therefore outlive this object. That is why the destructor calls
        // Forget.
        _lifetime = std::make_shared<PanelLifetime>([this] { Release(); });
        root->toggle().Add(_lifetime);
        _fade = root->Schedule([this] { FadeStep(); });
    }
    // Forget comes first, so the element cannot call back into a destroyed log. Release may
    // already have run by then; its second run finds nothing left to unsubscribe.
    ~AdUnitControllerLogFoldout() {
        if (_lifetime) _lifetime->Forget();
        Release();
    }
    // The event handlers, the button and the fade all capture `this`, so a copy would own handlers
    // that still point at the original. Declaring these also rules out implicit moves.
    AdUnitControllerLogFoldout(const AdUnitControllerLogFoldout&) = delete;
    AdUnitControllerLogFoldout& operator=(const AdUnitControllerLogFoldout&) = delete;

    operator std::shared_ptr<TesterGUI::VisualElement>() const { return root; }

    void LogIncoming(const std::string& message) { Log(LeftArrow + message); }
    void LogSent(const std::string& message) { Log(RightArrow + message); }

    void Log(const std::string& message) {
        // While the switch is off, messages are dropped and not counted, rather than queued.
        // Folding only the log itself does not stop it, since `update` follows the parent.
        if (!update || !root) return;
        try {
            ++logCount;
            auto row = std::make_shared<TesterGUI::VisualElement>();
            row->style().SetFlexDirection(Engine::UIElements::FlexDirection::Row);
            row->style().SetLength(TesterPanels::StyleProperty::MarginLeft, TesterPanels::Length::Px(-10));
            row->style().SetLength(TesterPanels::StyleProperty::MarginTop, TesterPanels::Length::Px(-5));
            auto time = std::make_shared<TesterGUI::Label>(
                Engine::Format("{0:F3}s", static_cast<double>(Engine::Time::realtimeSinceStartup())));
            time->style().SetFloat(TesterPanels::StyleProperty::FontSize, 9);
            time->style().SetLength(TesterPanels::StyleProperty::Width, TesterPanels::Length::Px(40));
            row->Add(time);
            row->Add(std::make_shared<TesterGUI::Label>(message));
            root->Add(row);
            root->SetText(Engine::Format(headerFormat, logCount));
            // A new line starts the fade over.
            _opacity = 1.0f;
            _fading = update;
        } catch (...) {
        }
    }

    // Empties the log; the count in the title stays.
    void Clear() {
        if (!root) return;
        root->Clear();
        // Created once and put into the header toggle instead of among the rows, so later clears
        // reuse the same button.
        if (!clearButton) {
            clearButton = factory->GetButton("Clear", [this] { Clear(); });
            clearButton->style().SetLength(TesterPanels::StyleProperty::Height, TesterPanels::Length::Px(22));
            root->toggle().Add(clearButton);
        }
    }

    std::shared_ptr<TesterGUI::IElementFactory> factory;
    std::shared_ptr<TesterGUI::Foldout> root;
    int logCount = 0;
    std::shared_ptr<TesterGUI::Button> clearButton;
    // The handlers subscribed to the controller's events (none once released).
    int subscriptionCount() const { return static_cast<int>(_unsubscribe.size()); }

private:
    // Without a controller the log stays usable but receives no events. Each subscription also
    // stores a matching undo function, which is what Release runs.
    void Subscribe() {
        AdUnitController<T>* controller = TesterPanels::ControllerOf<T>();
        if (!controller) return;
        _controller = controller;
        // Converted to the base now, while the controller is certainly alive; the undo functions
        // only compare this address until IsLive confirms it.
        const IAdUnitControllerBase* identity = controller;
        const auto on = [this, identity](Engine::Event<>& event, const char* text) {
            auto handler = event += [this, message = std::string(text)] { LogIncoming(message); };
            // `event` is a member of the controller, so the reference may dangle once the service
            // has been rebuilt. It must not be touched before IsLive has answered true.
            _unsubscribe.push_back([identity, &event, handler] {
                if (TesterPanels::IsLive(identity)) event -= handler;
            });
        };
        on(controller->Ready(), "Ready event");
        on(controller->Showing(), "Showing event");
        on(controller->Clicked(), "Clicked event");
        on(controller->WillShow(), "WillShow event");
        on(controller->ShowFailed(), "ShowFailed event");
        on(controller->PrepareFailed(), "PrepareFailed event");
        // Subscribed apart from the others because this event carries a result, which LogFinished
        // turns into text.
        auto finished = controller->Finished() += [this](std::shared_ptr<T> result) { LogFinished(result); };
        _unsubscribe.push_back([identity, controller, finished] {
            if (TesterPanels::IsLive(identity)) controller->Finished() -= finished;
        });
    }

    void LogFinished(const std::shared_ptr<T>& result) {
        if (!result) return;
        const std::string provider = TesterPanels::TypeName(result->ProviderType());
        // The kind is tested at run time, so one template serves all kinds and only results that
        // implement IRewardedAdResult get the Rewarded field.
        if (auto* rewarded = dynamic_cast<const IRewardedAdResult*>(result.get())) {
            LogIncoming(Engine::Format("Finished Success:{0} Rewarded:{1} Clicked:{2} \n{3}", result->WasSuccess(),
                                       rewarded->WasRewarded(), result->WasClicked(), provider));
        } else {
            LogIncoming(Engine::Format("Finished Success:{0} Clicked:{1}  \n{2}", result->WasSuccess(),
                                       result->WasClicked(), provider));
        }
    }

    void FadeStep() {
        if (!_fading || !root) return;
        // Starting at 1.0 and losing 0.6 per unit of deltaTime, the opacity reaches 0.7 after 0.3
        // / 0.6 = 0.5 units. Closing the parent ends the fade early at the current brightness, and
        // the next logged line starts it again.
        if (!update || _opacity <= MinimumLogOpacity) {
            _fading = false;
            return;
        }
        root->style().SetFloat(TesterPanels::StyleProperty::Opacity, _opacity);
        _opacity -= LogFadeSpeed * Engine::Time::deltaTime();
    }

    // Drops the controller subscriptions and stops the fade.
    void Release() {
        for (const auto& unsubscribe : _unsubscribe) unsubscribe();
        _unsubscribe.clear();
        if (_fade) _fade->Pause();
        DetachSwitch();
    }

    AdUnitController<T>* _controller = nullptr;
    std::vector<std::function<void()>> _unsubscribe;
    std::shared_ptr<PanelLifetime> _lifetime;
    std::shared_ptr<Engine::UIElements::ScheduledItem> _fade;
    float _opacity = 1.0f;
    bool _fading = false;
};

// The live status of one kind's controller: every provider with its state and readiness and buttons
// that prepare and show it directly, and which provider the controller uses, refreshed every 100 ms
// while the panel is open.
template <class T> class AdUnitControllerStatus final : public TesterPanels::UpdateSwitch {
public:
    static constexpr float statusRefreshTime = 100.0f; // milliseconds
    static constexpr float LabelOpacity = 0.7f;
    static inline const Engine::Color SelectedProviderColor{0.6f, 0.3f, 0.7f, 0.8f};
    static constexpr const char* placement = "testergui";

    // The name must be ready before the foldout title and AddProvider use it. A type named
    // IRewardedAdResult becomes IRewardedAd, then IRewarded, then Rewarded.
    AdUnitControllerStatus(TesterGUI::IElementFactory& fact, std::shared_ptr<TesterGUI::Foldout> parent, bool startOpen)
        : factory(&fact) {
        adUnitName = TesterPanels::KindName<T>();
        TesterPanels::ReplaceAll(adUnitName, "Result");
        TesterPanels::ReplaceAll(adUnitName, "Ad");
        if (!adUnitName.empty() && adUnitName.front() == 'I') adUnitName.erase(0, 1);
        controller = TesterPanels::ControllerOf<T>();
        _identity = controller;
        content = fact.GetSubFoldout("Controller Status " + adUnitName);
        if (startOpen) content->SetValueWithoutNotify(true);
        if (parent) AttachToFoldoutWIthUpdates(parent);
        if (controller) {
            // Rows are built once from the providers present now; Refresh updates their texts but
            // adds no rows.
            for (const ProviderPtr<T>& provider : controller->Providers()) AddProvider(provider);
        }
        auto heading = fact.GetLabel("Controller status:");
        heading->style().SetFloat(TesterPanels::StyleProperty::Opacity, LabelOpacity);
        content->Add(heading);
        _controllerLabel = fact.GetLabel("Controller status:");
        content->Add(_controllerLabel);
        _lifetime = std::make_shared<PanelLifetime>([this] { Release(); });
        content->toggle().Add(_lifetime);
        _refresh = content->Schedule([this] { Tick(); });
    }
    ~AdUnitControllerStatus() {
        if (_lifetime) _lifetime->Forget();
        Release();
    }
    AdUnitControllerStatus(const AdUnitControllerStatus&) = delete;
    AdUnitControllerStatus& operator=(const AdUnitControllerStatus&) = delete;

    operator std::shared_ptr<TesterGUI::VisualElement>() const { return content; }

    // Updates the texts now when the panel is open and updating.
    void Refresh() {
        // Needs both foldouts open: `content` is this panel's own, while `update` follows the
        // parent.
        if (!content || !content->value() || !update) return;
        // Rows hold weak pointers and never go through the controller, so they can be updated
        // before the IsLive check. A row whose provider is gone keeps its last text.
        for (const ProviderRow& row : _rows)
            if (const ProviderPtr<T> provider = row.provider.lock())
                row.status->SetText(Engine::Format("   Status: [{0}]\n   [Ready:{1}]", Engine::EnumName(provider->State()),
                                                   provider->IsReady()));
        // Alpha 0 makes each background transparent. Clearing all of them before painting the
        // current one keeps a former provider from staying highlighted after a switch.
        for (auto& [name, label] : providerStatusLabels)
            label->style().SetColor(TesterPanels::StyleProperty::BackgroundColor, Engine::Color(1, 0, 0, 0));
        if (!TesterPanels::IsLive(_identity)) return;
        const ProviderPtr<T> current = controller->CurrentProvider();
        if (!current) {
            _controllerLabel->SetText(
                Engine::Format("No active provider: [Null] [State:{0}]", Engine::EnumName(controller->State())));
            return;
        }
        const Engine::TypeInfo* type = ProviderType(*current);
        std::string shown = TesterPanels::TypeName(type);
        TesterPanels::ReplaceAll(shown, adUnitName);
        TesterPanels::ReplaceAll(shown, "Provider");
        _controllerLabel->SetText("Active provider: [" + shown + "]" +
                                  Engine::Format("\n[Ready:{0}] [State:{1}]", controller->IsReady(),
                                                 Engine::EnumName(controller->State())));
        // Uses the same full type name that AddProvider stored; a provider without a registered
        // type simply gets no highlight.
        if (type)
            if (auto found = providerStatusLabels.find(type->FullName()); found != providerStatusLabels.end())
                found->second->style().SetColor(TesterPanels::StyleProperty::BackgroundColor, SelectedProviderColor);
    }

    std::shared_ptr<TesterGUI::Foldout> content;
    // Borrowed, and used here only while the constructor builds the rows.
    TesterGUI::IElementFactory* factory;
    std::string adUnitName;
    AdUnitController<T>* controller = nullptr;
    std::map<std::string, std::shared_ptr<TesterGUI::Label>> providerStatusLabels;

private:
    // Providers belong to their controller: a panel outliving the ads service must not keep them.
    struct ProviderRow {
        std::weak_ptr<IAdUnitProvider<T>> provider;
        std::shared_ptr<TesterGUI::Label> status;
    };

    static const Engine::TypeInfo* ProviderType(const IAdUnitProvider<T>& provider) {
        // typeid on a reference to a polymorphic object yields its run-time class, so this finds
        // the concrete provider rather than the interface. Callers handle a null result.
        return Engine::TypeRegistry::Instance().Get(std::type_index(typeid(provider)));
    }

    void AddProvider(const ProviderPtr<T>& provider) {
        if (!provider) return;
        const Engine::TypeInfo* type = ProviderType(*provider);
        std::string shown = TesterPanels::TypeName(type);
        TesterPanels::ReplaceAll(shown, "Provider");
        TesterPanels::ReplaceAll(shown, adUnitName);
        auto name = factory->GetLabel(shown);
        name->style().SetLength(TesterPanels::StyleProperty::MarginRight, TesterPanels::Length::Percent(25));
        name->style().SetLength(TesterPanels::StyleProperty::MarginLeft, TesterPanels::Length::Px(-2));
        name->style().SetFloat(TesterPanels::StyleProperty::Opacity, LabelOpacity);
        // The map holds one label per full type name, because Refresh looks labels up by the type
        // of the current provider.
        providerStatusLabels[type ? type->FullName() : shown] = name;
        content->Add(name);

        auto row = std::make_shared<TesterGUI::VisualElement>();
        row->style().SetFlexDirection(Engine::UIElements::FlexDirection::Row);
        row->style().SetLength(TesterPanels::StyleProperty::Height, TesterPanels::Length::Px(20));
        std::weak_ptr<IAdUnitProvider<T>> weak = provider;
        // The buttons capture a weak pointer, so leftover elements neither keep a provider alive
        // nor call a destroyed one; a click then does nothing. The call goes to the provider
        // itself, bypassing the controller.
        auto prepare = factory->GetButton("Prepare", [weak] {
            if (auto p = weak.lock()) p->Prepare(placement);
        });
        auto show = factory->GetButton("Show", [weak] {
            if (auto p = weak.lock()) p->Show(placement);
        });
        for (auto* button : {prepare.get(), show.get()}) {
            button->style().SetLength(TesterPanels::StyleProperty::Width, TesterPanels::Length::Percent(47));
            button->style().SetLength(TesterPanels::StyleProperty::Height, TesterPanels::Length::Px(20));
        }
        auto spacer = std::make_shared<TesterGUI::VisualElement>();
        spacer->style().SetLength(TesterPanels::StyleProperty::Width, TesterPanels::Length::Px(5));
        row->Add(prepare);
        row->Add(spacer);
        row->Add(show);
        content->Add(row);

        auto status = factory->GetLabel("Status: ");
        status->style().SetLength(TesterPanels::StyleProperty::PaddingBottom, TesterPanels::Length::Px(30));
        content->Add(status);
        _rows.push_back({provider, status});
    }

    void Tick() {
        const float now = Engine::Time::realtimeSinceStartup();
        // Times are in seconds, hence the factor 1000: 0.05 s after the last refresh is 50 ms and
        // returns, 0.11 s is 110 ms and refreshes. The flag lets the first tick through whatever
        // the clock says.
        if (_hasRefreshed && (now - _lastRefresh) * 1000.0f < statusRefreshTime) return;
        _hasRefreshed = true;
        _lastRefresh = now;
        Refresh();
    }

    // Nothing is subscribed on the controller here, so stopping the timer and leaving the parent
    // foldout is enough. Both steps tolerate a second call from the destructor.
    void Release() {
        if (_refresh) _refresh->Pause();
        DetachSwitch();
    }

    // The controller's address as its base type, taken at construction; `controller` may be
    // dereferenced only after IsLive accepts this.
    const IAdUnitControllerBase* _identity = nullptr;
    std::vector<ProviderRow> _rows;
    std::shared_ptr<TesterGUI::Label> _controllerLabel;
    std::shared_ptr<PanelLifetime> _lifetime;
    std::shared_ptr<Engine::UIElements::ScheduledItem> _refresh;
    float _lastRefresh = 0.0f;
    bool _hasRefreshed = false;
};

} // namespace Vantrel::Advertisements
