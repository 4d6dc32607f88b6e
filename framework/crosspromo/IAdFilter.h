#pragma once

#include <string>

namespace Vantrel::CrossPromo {

// The app a filter question is about.
class IAdFilterArgs {
public:
    virtual ~IAdFilterArgs() = default;

    virtual std::string BundleId() const = 0;
    virtual std::string NumericId() const = 0;
};

// Decides whether a campaign may be shown, from what is installed on the device.
class IAdFilter {
public:
    virtual ~IAdFilter() = default;

    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool CanShowAd(const IAdFilterArgs& args) = 0;
    virtual std::string GetIosSchema(const IAdFilterArgs& args) = 0;
    virtual bool IsTargetAppNotInstalled(const IAdFilterArgs& args) = 0;
    virtual void AddToFilter(const IAdFilterArgs& args) = 0;
};

} // namespace Vantrel::CrossPromo
