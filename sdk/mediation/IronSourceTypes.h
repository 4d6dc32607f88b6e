#pragma once
// The records of the mediation SDK's client interface: ad records, impressions, errors, placements,
// segments, banner sizes and positions.
#include <map>
#include <optional>
#include <string>

namespace Sdk::Mediation {

// One ad as the SDK reports it with its events.
struct IronSourceAdInfo {
    std::string auctionId;
    std::string adUnit; // "interstitial", "rewarded_video", "banner"
    std::string country;
    std::string ab;
    std::string segmentName;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue; // US dollars for one impression; none when the network tells none
    std::string precision;
    std::string encryptedCPM;

    // "IronSourceAdInfo{auctionId='…', adUnit='…', …, revenue=0.01, …}"; an absent revenue prints empty.
    std::string ToString() const;
};

// One paid impression.
struct IronSourceImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string country;
    std::string ab;
    std::string segmentName;
    std::string placement;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;
};

struct IronSourceError {
    int code = 0;
    std::string description;

    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    std::string ToString() const { return std::to_string(code) + " : " + description; }
};

// The placement of a rewarded event, with its reward.
struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;

    const std::string& getPlacementName() const { return placementName; }
    const std::string& getRewardName() const { return rewardName; }
    int getRewardAmount() const { return rewardAmount; }
};

// The user segment the SDK targets; only the members set are sent.
struct IronSourceSegment {
    std::string segmentName;
    int age = -1;
    std::string gender;
    int level = -1;
    int isPaying = -1;
    long long userCreationDate = -1;
    double iapt = 0;
    std::map<std::string, std::string> customs;
};

enum class IronSourceBannerSize { BANNER, LARGE, RECTANGLE, SMART };
enum class IronSourceBannerPosition { TOP, BOTTOM };

} // namespace Sdk::Mediation
