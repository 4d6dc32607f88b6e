#pragma once

#include "framework/kernel/services/ICoreService.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Localization {

// Translated texts of the active language, and the choice of that language.
class ILocalizationService : public virtual ICoreService {
public:
    // True with the translation when the active language has the key; otherwise false with the
    // fallback text (the key itself, or debug information when the service is set to give it).
    virtual bool TryGetString(std::string_view key, std::string& text) = 0;
    // The translation or the fallback text of TryGetString.
    virtual std::string GetString(std::string_view key) = 0;
    // The translation formatted with `values` ("{0}", "{1}"...); a missing key gives the fallback text
    // unformatted. A pattern that needs more values than given throws FormatException.
    virtual std::string GetStringFormat(std::string_view key, const std::vector<std::string>& values) = 0;
    // Makes a configured language active; an unknown name is reported as an argument error.
    virtual void SetActiveLanguage(std::string_view name) = 0;
};

// Older name of the contract.
using ILocaleService [[deprecated("Use ILocalizationService")]] = ILocalizationService;

} // namespace Vantrel::Localization
