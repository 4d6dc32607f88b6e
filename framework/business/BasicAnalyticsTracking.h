#pragma once

#include "framework/attribution/IAttributionService.h"
#include "framework/business/EventHistory.h"
#include "framework/business/configuration/BusinessLogicConfigNode.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <memory>
#include <string>

namespace Vantrel::Firebase {
class IFirebaseService;
}
namespace Vantrel::Facebook {
class IFacebookService;
}

namespace Vantrel::BusinessLogic {

// Ad fills, displays and failures to Firebase, ad clicks to the social and attribution streams as
// configured, the attribution conversion data as Firebase user properties and the stored ad source,
// and once per install that the device is no tablet. Main thread only.
class BasicAnalyticsTracking {
public:
    static constexpr double TabletDiagonalInches = 7.0;

    // Sends "no_tablet" (once per install) when the device is no tablet.
    explicit BasicAnalyticsTracking(const Configuration::BusinessLogicConfigNode& node);

    // Takes the four click flags from the node, then from the remote values that are present.
    void SetConfiguration(const Configuration::BusinessLogicConfigNode& node, const Firebase::RemoteConfigValues* remote);

    void TrackAdFill(const std::string& adType);
    void TrackAdDisplay(const std::string& adType, const std::string& placement);
    void TrackAdFail(const std::string& adType, const std::string& placement);
    void TrackAdClick(bool isCrossPromotion);

    void ConversionDataReceived(const Attribution::ConversionMap& data);
    void ConversionDataFail(const std::string& error);

    // The current activity's display diagonal is at least 7 inches; false when the metrics cannot be
    // read.
    static bool IsTablet();

    const std::shared_ptr<EventHistory>& History() const { return _eventHistory; }
    bool FacebookMediationClickedEvents() const { return _facebookMediationClickedEvents; }
    bool MmpMediationClickedEvents() const { return _mmpMediationClickedEvents; }
    bool FacebookCrossPromotionClickedEvents() const { return _facebookCrossPromotionClickedEvents; }
    bool MmpCrossPromotionClickedEvents() const { return _mmpCrossPromotionClickedEvents; }

private:
    std::shared_ptr<EventHistory> _eventHistory;
    Facebook::IFacebookService* _facebookService = nullptr;
    Attribution::IAttributionService* _attributionService = nullptr;
    Firebase::IFirebaseService* _firebaseService = nullptr;
    bool _facebookMediationClickedEvents = false;
    bool _mmpMediationClickedEvents = false;
    bool _facebookCrossPromotionClickedEvents = false;
    bool _mmpCrossPromotionClickedEvents = false;
};

} // namespace Vantrel::BusinessLogic
