/*
 * Builds an entry from a key or a raw text and resolves it to display text. Each read of a key
 * entry asks the service again and keeps no translation, so a later read can follow a language
 * change.
 */
#include "framework/kernel/localization/LocalizedEntry.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"

namespace Vantrel::Localization {

ENGINE_REFLECT(LocalizedEntry, "Vantrel.Localization.LocalizedEntry", FIELD(isValueLocalizedStringKey),
               FIELD(localizedStringKey), FIELD(rawString));

LocalizedEntry::LocalizedEntry(std::string text, bool isValueLocalizedStringKey)
    : isValueLocalizedStringKey(isValueLocalizedStringKey) {
    // Only the chosen string is filled; the other stays empty.
    if (isValueLocalizedStringKey) {
        localizedStringKey = std::move(text);
    } else {
        rawString = std::move(text);
    }
}

std::string LocalizedEntry::GetTranslatedString() const {
    if (!isValueLocalizedStringKey) return rawString;
    ILocalizationService* service = CoreSeam::GetService<ILocalizationService>();
    if (service == nullptr) return localizedStringKey;
    // The translation, or whatever the service gives for a key it does not know.
    std::string text;
    service->TryGetString(localizedStringKey, text);
    return text;
}

} // namespace Vantrel::Localization
