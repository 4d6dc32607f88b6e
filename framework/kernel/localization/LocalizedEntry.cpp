#include "framework/kernel/localization/LocalizedEntry.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/localization/ILocalizationProvider.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Localization {

ENGINE_REFLECT(LocalizedEntry, "Vantrel.Localization.LocalizedEntry", FIELD(isValueLocalizedStringKey),
               FIELD(localizedStringKey), FIELD(rawString));

LocalizedEntry::LocalizedEntry(std::string text, bool isValueLocalizedStringKey)
    : isValueLocalizedStringKey(isValueLocalizedStringKey) {
    if (isValueLocalizedStringKey) {
        localizedStringKey = std::move(text);
    } else {
        rawString = std::move(text);
    }
}

std::string LocalizedEntry::GetTranslatedString() const {
    ILocalizationProvider* service = CoreSeam::GetService<ILocalizationProvider>();
    if (!isValueLocalizedStringKey) return rawString;
    return service != nullptr ? service->TryGetString(localizedStringKey) : localizedStringKey;
}

} // namespace Vantrel::Localization
