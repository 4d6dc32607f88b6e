#pragma once

#include "framework/crosspromo/CrossPromoAnalytics.h"
#include "framework/crosspromo/CrossPromoClickTarget.h"
#include "framework/crosspromo/IWaterfallsSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource {

struct CrossPromoScreenResolution {
    int width = 0;
    int height = 0;
};

// The body of every campaign-server request; null members are written as null.
struct CrossPromoWaterfallQuery {
    std::optional<std::string> productId;
    std::optional<std::string> queueName;
    std::optional<std::string> idfa;
    std::optional<std::string> idfv;
    std::optional<std::string> gaid;
    std::optional<std::string> userCountry;
    std::optional<std::string> userRegion;
    CrossPromoScreenResolution resolution;
    std::optional<std::string> osType;
    std::optional<std::string> osVersion;
    int deviceMemory = 0;
    std::optional<std::string> userAgent;
    std::vector<std::string> supportedClickTargets;
    std::vector<std::string> adUnits;
    std::optional<std::string> deviceModel;
};

// One file of a campaign item.
struct QueueAsset {
    std::string url;
    std::string adUnitFormat;
    std::string assetId;
    std::string originalName;
    std::string size;
    bool isSplitScreen = false;
};

// One campaign of a format's queue.
struct QueueItem {
    std::string productName;
    std::string productId;
    std::vector<QueueAsset> assets;
    CrossPromoClickTarget clickTargets;
    std::shared_ptr<CrossPromoAnalytics> analytics;
    std::string creativeId;
    std::string creativeName;
    std::string clickTarget; // obsolete: read for compatibility, never used
};

// The campaigns of one format, in waterfall order.
struct CrossPromoQueue {
    std::string adUnit;
    std::vector<QueueItem> queue;
};

// The queue route's reply.
struct CrossPromoWaterfallResponse {
    std::string productId;
    std::string productName;
    std::string waterfallId;
    std::string queueName;
    std::vector<CrossPromoQueue> queues;
};

// The more-games route's reply: the page, and per promoted package where a click leads and what it tracks.
struct MoreGamesResponse {
    std::string htmlUrl;
    std::map<std::string, CrossPromoClickTarget> clickTargets;
    std::map<std::string, CrossPromoAnalytics> analytics;
};

// A store attribution signature; nothing on this build asks the server for one.
struct SignResponse final : public IAdSignature {
    std::optional<std::string> promotedAppId;
    std::optional<std::string> sourceAppId;
    std::optional<std::string> nonce;
    std::optional<std::string> signature;
    std::uint16_t campaignId = 0;
    std::int64_t timestamp = 0;
    std::optional<std::string> adNetworkSourceIdentifier;

    std::string Signature() const override { return signature.value_or(""); }
    std::string Nonce() const override { return nonce.value_or(""); }
    std::int64_t Timestamp() const override { return timestamp; }
    std::uint16_t CampaignId() const override { return campaignId; }
    std::string PromotedAppId() const override { return promotedAppId.value_or(""); }
    std::string PromotingAppId() const override { return sourceAppId.value_or(""); }
    // The record as JSON.
    std::string ToString() const;
};

struct SignRequest {
    std::optional<std::string> promotedAppId;
    std::optional<std::string> sourceAppId;
    std::optional<std::string> adUnit;
    std::string apiVersion = "2.1";
    std::uint16_t fidelityType = 0;

    // The record as JSON.
    std::string ToString() const;
};

struct PayloadBase {
    virtual ~PayloadBase() = default;

    std::optional<std::string> idfa;
    std::optional<std::string> idfv;
    std::optional<std::string> appId;
};

struct EventPayload : PayloadBase {
    std::optional<std::string> eventType;
    std::optional<std::string> adUnitType;
    std::optional<std::string> promotedAppName;
    std::optional<std::string> promotedAppId;
    std::optional<std::string> promotedAppType;
    std::optional<std::string> clickTrackingUrl;
    std::optional<std::string> assetUrl;
};

} // namespace Vantrel::CrossPromo::WaterfallSource
