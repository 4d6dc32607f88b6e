#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// Completes a campaign's tracking addresses: macros filled in, extra parameters appended.
class ITrackingEvents {
public:
    virtual ~ITrackingEvents() = default;

    virtual std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const = 0;
    // Sets a parameter appended to every completed address; a null value appends the bare name.
    virtual void AddParameter(const std::string& key, std::optional<std::string> value) = 0;
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
};

} // namespace Vantrel::CrossPromo
