#pragma once

namespace Vantrel::Localization {

class LanguageParam;

// Event commands that switch the active language.
class LocalizationCommands {
public:
    static void SetActiveLanguage(LanguageParam* param);
};

// Older name of the commands.
class LocaleCommands {
public:
    static void SetActiveLanguage(LanguageParam* param);
};

} // namespace Vantrel::Localization
