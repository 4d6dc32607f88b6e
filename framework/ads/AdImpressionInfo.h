#pragma once

#include <string>

namespace Vantrel::Advertisements {

// One paid impression as the mediation reports it.
class IAdImpressionInfo {
public:
    virtual ~IAdImpressionInfo() = default;

    virtual const std::string& Mediation() const = 0; // "LevelPlay" for the LevelPlay SDK
    virtual const std::string& AdNetwork() const = 0;
    virtual const std::string& AdFormat() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual const std::string& Placement() const = 0;
    // US dollars for this one impression; 0 when the SDK reports none.
    virtual double Revenue() const = 0;
};

class AdImpressionInfo final : public IAdImpressionInfo {
public:
    // Placement comes second and revenue third, unlike the order of the properties.
    AdImpressionInfo(std::string mediation, std::string placement, double revenue, std::string adNetwork,
                     std::string adFormat, std::string adUnitId);

    const std::string& Mediation() const override { return _mediation; }
    const std::string& AdNetwork() const override { return _adNetwork; }
    const std::string& AdFormat() const override { return _adFormat; }
    const std::string& AdUnitId() const override { return _adUnitId; }
    const std::string& Placement() const override { return _placement; }
    double Revenue() const override { return _revenue; }

private:
    std::string _mediation;
    std::string _adNetwork;
    std::string _adFormat;
    std::string _adUnitId;
    std::string _placement;
    double _revenue;
};

} // namespace Vantrel::Advertisements
