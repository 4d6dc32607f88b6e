/*
 * Declares simulated advert plugins behind the game's advert interfaces, with an Ads object that
 * owns one of each kind. Callers reach the parts as interfaces, or through the Mock accessors as
 * concrete types with extra members such as ShowEvent. Each part holds its own configuration
 * pointer, filled by Initialize, and reports results through events as well as getters. The
 * getters hand out references or pointers to live members, so what they refer to changes with
 * later shows and hides.
 */
#pragma once

#include "framework/testplugins/IAds.h"
#include "framework/testplugins/TestEvent.h"
#include "framework/testplugins/TestPluginsConfigNode.h"
#include "framework/testplugins/Utils.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::TestPlugins::Adverts {

// An unchanging record of how one show ended. The plugins replace the whole record at the next
// ending and don't edit it in place.
class AdInfo final : public Plugins::IAdInfo {
public:
    // The strings are taken by value and moved into place. An empty provider id stands for a show
    // that failed or was cancelled, and the plugins here pass false for the click.
    AdInfo(std::optional<std::string> providerId, std::optional<std::string> variant, bool wasClicked)
        : _providerId(std::move(providerId)), _variant(std::move(variant)), _wasClicked(wasClicked) {}
    const std::optional<std::string>& ProviderId() const override { return _providerId; }
    const std::optional<std::string>& Variant() const override { return _variant; }
    bool WasClicked() const override { return _wasClicked; }

private:
    std::optional<std::string> _providerId;
    std::optional<std::string> _variant;
    bool _wasClicked = false;
};

// Shows succeed or fail as "ads/banner/showBannerResult" says, 0.2 to 0.5 s of real time later.
class Banner final : public Plugins::IBanner {
public:
    // Empty before the first success, after Hide and after a failed show. Copy the value if it
    // must survive the next change.
    const std::optional<std::string>& ShownVariant() const override { return _shownVariant; }
    bool IsShown() const override { return _isShown; }
    void Show(const std::string& variant, Plugins::BannerPlacement placement) override;
    void Hide() override;
    // Calling this again swaps the node, and shows still waiting use the new one, since their
    // callbacks read this member when they run.
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    ::Engine::Event<const std::string&>& BannerShowSuccess() override { return _bannerShowSuccess; }
    ::Engine::Event<const std::string&>& BannerShowFail() override { return _bannerShowFail; }
    ::Engine::Event<>& BannerHide() override { return _bannerHide; }

    // The outcome of the latest show.
    const std::shared_ptr<TestConfig::TestEvent>& ShowEvent() const { return _showEvent; }

private:
    // The single route to success, with or without a configuration node, so both leave the same
    // state and raise the same event.
    void Succeed(const std::string& variant);

    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    // Null until the first show made with a configuration node. It tracks the latest show; an
    // earlier one still waiting is kept alive by its callback.
    std::shared_ptr<TestConfig::TestEvent> _showEvent;
    std::optional<std::string> _shownVariant;
    bool _isShown = false;
    ::Engine::Event<const std::string&> _bannerShowSuccess;
    ::Engine::Event<const std::string&> _bannerShowFail;
    ::Engine::Event<> _bannerHide;
    // Wraps the delayed callbacks, which capture a raw pointer to this object. Members are
    // destroyed in reverse order of declaration, so standing last this one goes before the state
    // and events those callbacks use; keep new members above it.
    Utilities::LifeToken _life;
};

// An interstitial is on screen from Show until its configured outcome, 0.2 to 0.5 s later.
class Interstitial final : public Plugins::IInterstitial {
public:
    // Null until a show has ended. The record is owned here and replaced at the next ending, so
    // the pointer should not be kept across shows.
    const Plugins::IAdInfo* LastShown() const override { return _lastShown.get(); }
    const std::optional<std::string>& ShownVariant() const override { return _shownVariant; }
    bool IsShown() const override { return _isShown; }
    void Show(const std::string& variant) override;
    // Takes the same path as Show and needs no earlier Cache call, because Cache does no more than
    // log.
    void ShowCached(const std::string& variant) override { Show(variant); }
    void ShowMoreGames() override;
    bool IsMoreGamesAvailable() override;
    void Cache(const std::string& variant) override;
    // Ends the advert on screen at once: InterstitialHide with the variant of the latest show.
    void Hide();
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    ::Engine::Event<const std::string&>& InterstitialWillShow() override { return _willShow; }
    ::Engine::Event<const std::string&>& InterstitialShowFail() override { return _showFail; }
    ::Engine::Event<const std::string&>& InterstitialHide() override { return _hide; }

private:
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    // The variant of the latest request, set as soon as Show starts and not cleared by a failure.
    // _shownVariant, in contrast, is set by a successful outcome and reset by a failed one.
    std::optional<std::string> _lastShownVariant;
    std::shared_ptr<TestConfig::TestEvent> _showEvent;
    std::shared_ptr<const AdInfo> _lastShown;
    std::optional<std::string> _shownVariant;
    bool _isShown = false;
    ::Engine::Event<const std::string&> _willShow;
    ::Engine::Event<const std::string&> _showFail;
    ::Engine::Event<const std::string&> _hide;
    // Declared last for the same reason as in Banner: it is destroyed before the members that
    // waiting callbacks touch.
    Utilities::LifeToken _life;
};

// A rewarded video plays from Show until its configured outcome (success, fail or cancel).
class Video final : public Plugins::IVideo {
public:
    // As with interstitials, null until a first video has ended, and replaced at each later
    // ending.
    const Plugins::IAdInfo* LastShown() const override { return _lastShown.get(); }
    const std::optional<std::string>& ShownVariant() const override { return _shownVariant; }
    bool IsShowing() const override { return _isShowing; }
    // The short overloads fill in empty strings and end up in the version with two arguments, so a
    // variant left out reaches the events as an empty string.
    void Show() override { Show(std::string()); }
    void Show(const std::string& variant) override { Show(variant, std::string()); }
    void Show(const std::string& variant, const std::string& placement) override;
    void Cache(const std::string& variant) override;
    bool IsAvailable(const std::string& variant) override;
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    ::Engine::Event<const std::string&>& ShowingStart() override { return _start; }
    ::Engine::Event<const std::string&>& ShowingSuccess() override { return _success; }
    ::Engine::Event<const std::string&>& ShowingFail() override { return _fail; }
    ::Engine::Event<const std::string&>& ShowingCancel() override { return _cancel; }
    // Never raised.
    ::Engine::Event<const std::string&, bool>& AvailabilityChange() override { return _availabilityChange; }

private:
    // The last parameter is one of this object's own event members, picked by the outcome, so
    // success, failure and cancellation share one body.
    void End(const std::string& variant, bool fromProvider, const ::Engine::Event<const std::string&>& raised);

    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    std::shared_ptr<TestConfig::TestEvent> _showEvent;
    std::shared_ptr<const AdInfo> _lastShown;
    std::optional<std::string> _shownVariant;
    // True from the start of Show until the outcome, and cleared before the outcome's event is
    // raised.
    bool _isShowing = false;
    ::Engine::Event<const std::string&> _start;
    ::Engine::Event<const std::string&> _success;
    ::Engine::Event<const std::string&> _fail;
    ::Engine::Event<const std::string&> _cancel;
    ::Engine::Event<const std::string&, bool> _availabilityChange;
    // Kept last so that it is destroyed first, ahead of the events a waiting callback would raise.
    Utilities::LifeToken _life;
};

// Icons shown and hidden at once; the list keeps duplicates in show order.
class InteractiveIcons final : public Plugins::IInteractiveIcons {
public:
    // This is the live list. Show and Hide modify it, so calling them while looping over the
    // reference invalidates the loop's iterators.
    const std::vector<std::string>& ShownVariants() const override { return _shownVariants; }
    // Derived from the list, so there is no separate flag to keep in step. A variant shown twice
    // and hidden once still counts as shown.
    bool IsShown() const override { return !_shownVariants.empty(); }
    bool IsAvailable() override;
    void RegisterSceneInteractiveIcon(const std::string& iconId) override;
    void UnegisterSceneInteractiveIcon(const std::string& iconId, float timeToHide) override;
    void RegisterInteractiveIconPlacement(float xPos, float yPos, float size) override;
    void UnregisterInteractiveIconPlacement(float xPos, float yPos, float timeToHide) override;
    void InitializeCoreUIInteractiveIcon(::Engine::GameObject* sceneObject) override;
    void Show(const std::string& variant) override;
    void Hide(const std::string& variant) override;
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    void Deinitialize() override {}
    ::Engine::Event<const std::string&>& IconsShown() override { return _iconsShown; }
    ::Engine::Event<const std::string&>& IconsHidden() override { return _iconsHidden; }

private:
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    // Changed directly inside Show and Hide. Nothing in this class is deferred, which is why it
    // has no LifeToken.
    std::vector<std::string> _shownVariants;
    ::Engine::Event<const std::string&> _iconsShown;
    ::Engine::Event<const std::string&> _iconsHidden;
};

// Owns the four parts by value, so the references it returns are valid as long as this object is
// and must not be used after it.
class Ads final : public Plugins::IAds {
public:
    Plugins::IBanner& Banner() override { return _banner; }
    Plugins::IInterstitial& Interstitial() override { return _interstitial; }
    Plugins::IVideo& Video() override { return _video; }
    Plugins::IInteractiveIcons& InteractiveIcons() override { return _interactiveIcons; }
    // A plain stored flag: setting it raises no event and doesn't affect the parts.
    bool IsBackgroundAdActive() const override { return _isBackgroundAdActive; }
    void SetIsBackgroundAdActive(bool active) override { _isBackgroundAdActive = active; }
    void Initialize() override;
    void Deinitialize() override;
    void SetUserId(const std::string& userId);

    // Gives access to the concrete type. The Adverts:: qualifier is needed because inside this
    // class the plain name Banner means the accessor method, which hides the type; the same goes
    // for the other three.
    Adverts::Banner& BannerMock() { return _banner; }
    Adverts::Interstitial& InterstitialMock() { return _interstitial; }
    Adverts::Video& VideoMock() { return _video; }
    Adverts::InteractiveIcons& InteractiveIconsMock() { return _interactiveIcons; }

private:
    Adverts::Banner _banner;
    Adverts::Interstitial _interstitial;
    Adverts::Video _video;
    Adverts::InteractiveIcons _interactiveIcons;
    bool _isBackgroundAdActive = false;
};

} // namespace Vantrel::TestPlugins::Adverts
