// The mediation-or-cross-promotion selector of the three ad-unit kinds, its settings and its remote
// import.
#include "framework/ads/selectors/PlexoSelector.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Vantrel::Advertisements::Selectors {

ENGINE_REFLECT_ENUM(CrossPromoAdMode, "Vantrel.Advertisements.Selectors.CrossPromoAdMode", VALUE(Disabled),
                    VALUE(NoFillOnly), VALUE(Interval));
ENGINE_REFLECT(PlexoSelectorAdUnitConfig, "Vantrel.Advertisements.Selectors.PlexoSelectorAdUnitConfig",
               FIELD(mediationTimeout), FIELD(retryCount), FIELD(cpAdInterval), FIELD(crossPromoMaxNumber),
               FIELD(crossPromoPossibleFirst), FIELD(revenueThreshold), FIELD(crossPromoAdMode));
ENGINE_REFLECT_BASES(PlexoSelectorConfigNode, "Vantrel.Advertisements.Selectors.PlexoSelectorConfigNode",
                     BASES(Config::ConfigNode), FIELD(importFirebaseConfig), FIELD(firebaseConfigWaitTimeoutMs),
                     FIELD(interstitialConfiguration), FIELD(rewardedVideoConfiguration), FIELD(bannerConfiguration),
                     FIELD(waitBeforeRetry));

using PlexoSelectorInterstitial = PlexoSelector<IInterstitialAdResult>;
using PlexoSelectorRewarded = PlexoSelector<IRewardedAdResult>;
using PlexoSelectorBanner = PlexoSelector<IBannerAdResult>;
// The three instantiations register under one name, and only the generic argument tells them
// apart.
ENGINE_REFLECT_BASES(PlexoSelectorInterstitial, "Vantrel.Advertisements.Selectors.PlexoSelector`1",
                     BASES(ISelector<IInterstitialAdResult>), GENERIC_ARGS(IInterstitialAdResult));
ENGINE_REFLECT_BASES(PlexoSelectorRewarded, "Vantrel.Advertisements.Selectors.PlexoSelector`1",
                     BASES(ISelector<IRewardedAdResult>), GENERIC_ARGS(IRewardedAdResult));
ENGINE_REFLECT_BASES(PlexoSelectorBanner, "Vantrel.Advertisements.Selectors.PlexoSelector`1",
                     BASES(ISelector<IBannerAdResult>), GENERIC_ARGS(IBannerAdResult));

namespace PlexoDetail {

namespace {

// Returns a view into the caller's text without copying it, so the result is valid only as long as
// that text. A text of white space alone becomes empty.
std::string_view Trim(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes a minus sign but no plus sign.
std::string_view WithoutPlus(std::string_view text) {
    // The look at the second character keeps "+-5" from turning into "-5": its plus stays and
    // from_chars then refuses the text. A lone "+" stays as well and fails the same way.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<int> ParseInt32(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: " +15 " gives 15, while "15s" stops at the "s" and gives
    // nothing. A number beyond 32 bits, such as 3000000000, comes back as an error and gives
    // nothing too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as numbers; the isfinite test keeps them out of the
    // settings.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The order of the keys is their priority. With "abc" under the first and "5" under the second the
// result is none, and the importer then leaves its setting as it was.
std::optional<int> GetFirebaseConfig(const Firebase::RemoteConfigValues& remoteConfig, std::string_view firstKey,
                                     std::string_view secondKey) {
    for (const std::string_view key : {firstKey, secondKey}) {
        // An empty name means the unit has no such key, so it is skipped rather than looked up.
        if (key.empty()) continue;
        const auto found = remoteConfig.find(key);
        if (found == remoteConfig.end()) continue;
        // A present key decides, even with a value that is no number.
        if (found->second.empty()) return std::nullopt;
        return ParseInt32(found->second);
    }
    return std::nullopt;
}

bool IsTrueText(std::string_view text) {
    // The length test keeps the index within "TRUE" in the loop below. Nothing is trimmed here,
    // unlike with numbers: "True" passes, "true " and "1" do not.
    if (text.size() != 4) return false;
    constexpr std::string_view upper = "TRUE";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
    }
    return true;
}

std::string TimeSinceStartup() {
    return Engine::Format("Time since startup {0:F3}s", CoreSeam::RealtimeSinceStartup());
}

const char* TaskStatusName(Engine::TaskStatus status) {
    switch (status) {
    // The texts differ from the enumerator names, so a rename of the enum must not be carried over
    // into them.
    case Engine::TaskStatus::Running: return "WaitingForActivation";
    case Engine::TaskStatus::Completed: return "RanToCompletion";
    case Engine::TaskStatus::Cancelled: return "Canceled";
    case Engine::TaskStatus::Faulted: return "Faulted";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    // An exception_ptr gives no access to its message, so the error is thrown again and caught
    // here. A null pointer throws nothing and ends with the same text as an exception not derived
    // from std::exception.
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace PlexoDetail

} // namespace Vantrel::Advertisements::Selectors
