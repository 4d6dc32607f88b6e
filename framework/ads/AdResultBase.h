#pragma once

#include "framework/ads/IAdResult.h"

#include <string>
#include <utility>

namespace Vantrel::Advertisements {

// The fields every result carries; the kinds' result classes derive from it.
class AdResultBase : public virtual IAdResult {
public:
    explicit AdResultBase(std::string placement = {}) : _placement(std::move(placement)) {}

    // "Result: WasSuccess: False Type: InterstitialAdResult Provider: null  " and, with an error,
    // "... Provider: LevelPlayProvider Error: No fill ".
    virtual std::string ToString() const;

    bool WasSuccess() const override { return _wasSuccess; }
    void SetWasSuccess(bool value) override { _wasSuccess = value; }
    const std::string& ErrorDescription() const override { return _errorDescription; }
    void SetErrorDescription(std::string value) override { _errorDescription = std::move(value); }
    const std::string& Placement() const override { return _placement; }
    void SetPlacement(std::string value) override { _placement = std::move(value); }
    bool WasClicked() const override { return _wasClicked; }
    void SetWasClicked(bool value) override { _wasClicked = value; }
    const Engine::TypeInfo* ProviderType() const override { return _providerType; }
    void SetProviderType(const Engine::TypeInfo* value) override { _providerType = value; }

protected:
    // The class name of the provider type, "null" when there is none.
    std::string ProviderName() const;

private:
    bool _wasSuccess = false;
    std::string _errorDescription;
    std::string _placement;
    bool _wasClicked = false;
    const Engine::TypeInfo* _providerType = nullptr;
};

class InterstitialAdResult : public AdResultBase, public virtual IInterstitialAdResult {
public:
    explicit InterstitialAdResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}
};

class RewardedAdResult : public AdResultBase, public virtual IRewardedAdResult {
public:
    explicit RewardedAdResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}

    // "Result: WasSuccess: False WasRewarded: False Type: RewardedAdResult Provider: null  ".
    std::string ToString() const override;

    bool WasRewarded() const override { return _wasRewarded; }
    void SetWasRewarded(bool value) override { _wasRewarded = value; }

private:
    bool _wasRewarded = false;
};

class BannerAdResult : public AdResultBase, public virtual IBannerAdResult {
public:
    explicit BannerAdResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}
};

} // namespace Vantrel::Advertisements
