#pragma once

#include <string_view>

namespace Vantrel::Localization {

class ILanguage;

// Something that redraws its texts when the active language changes. The localization service calls
// the ILanguage form of OnLanguageChanged.
class ILanguageChangeObserver {
public:
    virtual ~ILanguageChangeObserver() = default;

    virtual void OnRegisteredToLanguageChanges() = 0;
    virtual void OnUnregisteredFromLanguageChanges() = 0;
    virtual void OnLanguageChanged(const ILanguage* language) = 0;
    virtual void OnLanguageChanged(std::string_view language) = 0;
};

} // namespace Vantrel::Localization
