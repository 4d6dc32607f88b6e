#pragma once

#include <string>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Advertisements {

// The result of one ad display. An ad-unit kind is an interface derived from this one: it names
// one ad unit and is the type of that unit's results.
class IAdResult {
public:
    virtual ~IAdResult() = default;

    // The ad was displayed; false for every failed or unshown request.
    virtual bool WasSuccess() const = 0;
    virtual void SetWasSuccess(bool value) = 0;
    // Why the display failed; empty when nothing failed.
    virtual const std::string& ErrorDescription() const = 0;
    virtual void SetErrorDescription(std::string value) = 0;
    virtual const std::string& Placement() const = 0;
    virtual void SetPlacement(std::string value) = 0;
    virtual bool WasClicked() const = 0;
    virtual void SetWasClicked(bool value) = 0;
    // The class of the provider that delivered the result; null when none did.
    virtual const Engine::TypeInfo* ProviderType() const = 0;
    virtual void SetProviderType(const Engine::TypeInfo* value) = 0;
};

class IInterstitialAdResult : public virtual IAdResult {};

class IRewardedAdResult : public virtual IAdResult {
public:
    // The player earned the reward.
    virtual bool WasRewarded() const = 0;
    virtual void SetWasRewarded(bool value) = 0;
};

class IBannerAdResult : public virtual IAdResult {};

} // namespace Vantrel::Advertisements
