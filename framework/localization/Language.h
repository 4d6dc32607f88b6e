#pragma once

#include "framework/localization/ILanguage.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vantrel::Localization {

// One entry of the "languages" list of the "localization" configuration section.
class Language : public ILanguage {
public:
    std::string name;
    bool isSupported = true;
    std::string translatedName;
    bool rightToLeft = false;
    std::string cultureInfoName;

    // Language identifier to culture name, for languages configured without one.
    static const std::pair<std::string_view, std::string_view> CultureInfos[24];
    // The culture name of a language identifier in CultureInfos; empty when it is not listed.
    static std::string_view CultureNameOf(std::string_view languageName);

    Language() = default;
    Language(std::string name, std::string translatedName, bool rightToLeft, std::string cultureInfoName,
             bool isSupported = true);

    const std::string& Name() const override { return name; }
    const std::string& TranslatedName() const override { return translatedName; }
    bool RightToLeft() const override { return rightToLeft; }
    // Worked out on first use and kept: the configured culture, else the process's, else the one
    // listed for the language, else the invariant culture.
    const Metadata::CultureInfo& CultureInfo() const override;

private:
    mutable std::optional<Metadata::CultureInfo> _cultureInfo;
};

} // namespace Vantrel::Localization
