/*
 * Fills the page with one copiable user id, and the label tells which service it came from. With
 * neither service present the page stays empty.
 */
#include "framework/ads/userjourney/UserJourneyFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/ads/userjourney/IUserJourneyService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Advertisements::UserJourney {

ENGINE_REFLECT_BASES(UserJourneyFoldout, "Vantrel.Advertisements.UserJourney.UserJourneyFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

void UserJourneyFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    // The presence of the service decides, not its id: an empty id, as before the journey starts,
    // is shown as it is and the attribution service isn't asked.
    if (auto* journey = CoreSeam::GetService<IUserJourneyService>()) {
        factory.AddCopiableValue("User Id (User Journey)", journey->UserId());
    } else if (auto* attribution = CoreSeam::GetService<Attribution::IAttributionService>()) {
        factory.AddCopiableValue("User Id (Attribution Service)", attribution->UniqueDeviceId());
    }
}

} // namespace Vantrel::Advertisements::UserJourney
