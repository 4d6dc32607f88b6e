/*
 * Declares what the game may ask of adverts: one root object hands out four advert kinds by
 * reference, each with its own Show call and events. Show returns nothing, so the outcome has to
 * come through the events, which callers should subscribe to before showing. The texts they carry
 * are passed by reference, so a listener that wants one later must copy it. Everything here is
 * pure virtual apart from the destructors.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/testplugins/PluginsTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Only a pointer to it appears below, so the declaration is enough; code that uses the object must
// include its header.
class GameObject;
}

namespace Vantrel::Plugins {

// A finished advert.
class IAdInfo {
public:
    virtual ~IAdInfo() = default;
    // None when no provider delivered the advert.
    virtual const std::optional<std::string>& ProviderId() const = 0;
    virtual const std::optional<std::string>& Variant() const = 0;
    virtual bool WasClicked() const = 0;
};

// Names one variant at a time: ShownVariant is a single optional, empty when there is no variant
// to name.
class IBanner {
public:
    virtual ~IBanner() = default;
    virtual const std::optional<std::string>& ShownVariant() const = 0;
    virtual bool IsShown() const = 0;
    virtual void Show(const std::string& variant, BannerPlacement placement) = 0;
    virtual void Hide() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual ::Engine::Event<const std::string&>& BannerShowSuccess() = 0;
    virtual ::Engine::Event<const std::string&>& BannerShowFail() = 0;
    virtual ::Engine::Event<>& BannerHide() = 0;
};

class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    // None before the first advert ended.
    virtual const IAdInfo* LastShown() const = 0;
    virtual const std::optional<std::string>& ShownVariant() const = 0;
    virtual bool IsShown() const = 0;
    virtual void Show(const std::string& variant) = 0;
    virtual void ShowCached(const std::string& variant) = 0;
    virtual void ShowMoreGames() = 0;
    virtual bool IsMoreGamesAvailable() = 0;
    virtual void Cache(const std::string& variant) = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // The variant; empty when the advert had none.
    virtual ::Engine::Event<const std::string&>& InterstitialWillShow() = 0;
    virtual ::Engine::Event<const std::string&>& InterstitialShowFail() = 0;
    virtual ::Engine::Event<const std::string&>& InterstitialHide() = 0;
};

// Beyond the start, a showing has three possible results here, and cancel is kept apart from
// failure. Code that waits for the end, for example to resume the game, should listen to all
// three.
class IVideo {
public:
    virtual ~IVideo() = default;
    // A plain pointer that can be null; test it, and do not delete the object through it.
    virtual const IAdInfo* LastShown() const = 0;
    virtual const std::optional<std::string>& ShownVariant() const = 0;
    virtual bool IsShowing() const = 0;
    virtual void Show() = 0;
    virtual void Show(const std::string& variant) = 0;
    virtual void Show(const std::string& variant, const std::string& placement) = 0;
    virtual void Cache(const std::string& variant) = 0;
    virtual bool IsAvailable(const std::string& variant) = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual ::Engine::Event<const std::string&>& ShowingStart() = 0;
    virtual ::Engine::Event<const std::string&>& ShowingSuccess() = 0;
    virtual ::Engine::Event<const std::string&>& ShowingFail() = 0;
    virtual ::Engine::Event<const std::string&>& ShowingCancel() = 0;
    // Carries the variant together with its new availability, so one listener can serve several
    // variants.
    virtual ::Engine::Event<const std::string&, bool>& AvailabilityChange() = 0;
};

// Several icons can be up together, hence a list of variants where the other kinds have one
// optional.
class IInteractiveIcons {
public:
    virtual ~IInteractiveIcons() = default;
    virtual const std::vector<std::string>& ShownVariants() const = 0;
    virtual bool IsShown() const = 0;
    virtual bool IsAvailable() = 0;
    virtual void RegisterSceneInteractiveIcon(const std::string& iconId) = 0;
    virtual void UnegisterSceneInteractiveIcon(const std::string& iconId, float timeToHide) = 0;
    virtual void RegisterInteractiveIconPlacement(float xPos, float yPos, float size) = 0;
    // Registering returns no handle, so a placement can be named only by its position; keep the
    // coordinates that were registered.
    virtual void UnregisterInteractiveIconPlacement(float xPos, float yPos, float timeToHide) = 0;
    virtual void InitializeCoreUIInteractiveIcon(::Engine::GameObject* sceneObject) = 0;
    virtual void Show(const std::string& variant) = 0;
    virtual void Hide(const std::string& variant) = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual ::Engine::Event<const std::string&>& IconsShown() = 0;
    virtual ::Engine::Event<const std::string&>& IconsHidden() = 0;
};

// The adverts of the native plugins.
class IAds {
public:
    virtual ~IAds() = default;
    virtual IBanner& Banner() = 0;
    virtual IInterstitial& Interstitial() = 0;
    virtual IVideo& Video() = 0;
    virtual IInteractiveIcons& InteractiveIcons() = 0;
    virtual bool IsBackgroundAdActive() const = 0;
    virtual void SetIsBackgroundAdActive(bool active) = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

} // namespace Vantrel::Plugins
