#pragma once

#include "framework/crosspromo/ITrackingEvents.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// What a shown ad knows about itself and the app it promotes.
class IAdInfo {
public:
    virtual ~IAdInfo() = default;

    // App identifiers of a split ad already clicked; shared by every copy of the ad's info.
    virtual std::shared_ptr<std::set<std::string>> AlreadyClickedSplit() const = 0;
    virtual bool IsInstalled() const = 0;
    virtual void SetIsInstalled(bool value) = 0;
    virtual std::string WebUrl() const = 0;
    virtual std::string StoreUrl() const = 0;
    // The completed tracking addresses.
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
    virtual bool AlreadyClicked() const = 0;
    virtual void SetAlreadyClicked(bool value) = 0;
    virtual std::shared_ptr<ITrackingEvents> TrackingEvents() const = 0;
    virtual std::string PlacementIdentifier() const = 0;
    virtual std::string AppStoreId() const = 0;
    virtual std::optional<std::string> SchemaUri() const = 0;
    virtual void SetSchemaUri(std::optional<std::string> value) = 0;
    virtual bool AlreadyImpressed() const = 0;
    virtual void SetAlreadyImpressed(bool value) = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string BundleId() const = 0;
    virtual std::string VendorBundleId() const = 0;
    virtual std::string UtmSource() const = 0;
    virtual std::string AppStoreProductPageId() const = 0;
};

} // namespace Vantrel::CrossPromo
