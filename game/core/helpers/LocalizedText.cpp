/*
 * Looks the service up again on each call and stores no text, so the result follows what the
 * service holds at that moment.
 */
#include "game/core/helpers/LocalizedText.h"

#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"

namespace Game {

std::string LocalizedText(const std::string& key) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    std::string text;
    if (localization && localization->TryGetString(key, text)) return text;
    return key;
}

} // namespace Game
