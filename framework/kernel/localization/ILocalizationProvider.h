#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Localization {

// What the kernel's localized texts and language commands need of the localization service. The
// running service registers itself for this contract (CoreSeam); without one, texts read as their
// keys.
class ILocalizationProvider {
public:
    virtual ~ILocalizationProvider() = default;

    // The translation of a key in the active language.
    virtual std::string GetString(std::string_view key) = 0;
    // The translation composed with the parameters ({0}, {1}, ...). Throws FormatException when the
    // translation does not fit the parameters (a placeholder past them, or a malformed pattern).
    virtual std::string GetStringFormat(std::string_view key, const std::vector<std::string>& parameters) = 0;
    // The translation, or what the service gives for a key it does not know.
    virtual std::string TryGetString(std::string_view key) = 0;
    // Switches the active language, by its name.
    virtual void SetActiveLanguage(std::string_view languageName) = 0;
};

} // namespace Vantrel::Localization
