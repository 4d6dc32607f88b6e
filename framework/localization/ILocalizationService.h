#pragma once

#include "engine/core/Event.h"
#include "engine/device/SystemLanguage.h"
#include "framework/kernel/services/ICoreService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Font;
}

namespace Vantrel::Localization {

class ILanguage;
class ILanguageChangeObserver;

// Translated texts of the active language, and the choice of that language. Languages are owned by the
// service and live as long as it does.
class ILocalizationService : public virtual ICoreService {
public:
    // The active language; null before the start language was set.
    virtual const ILanguage* ActiveLanguage() const = 0;
    // The usable language of that name (case ignored); null, with a log line, when there is none.
    virtual const ILanguage* GetLanguage(std::string_view languageName) = 0;

    // The translation of the active, named or given language; on a miss the key itself (or, with
    // "returnDebugInfoInLocalizedStrings", a text telling what was missing).
    virtual std::string GetString(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key, std::string_view languageName) = 0;
    virtual std::string GetString(std::string_view key, const ILanguage* language) = 0;
    // The active language's translation formatted with `values` ("{0}", "{1}"...); a missing key gives
    // the fallback text unformatted. A translation whose placeholders cannot be filled is logged and
    // returned unformatted: translations come from remote patches too and must never break the game.
    virtual std::string GetStringFormat(std::string_view key, const std::vector<std::string>& values) = 0;

    // True with the translation when the language has the key; otherwise false with the fallback text.
    virtual bool TryGetString(std::string_view key, std::string& value) = 0;
    virtual bool TryGetString(std::string_view key, std::string_view languageName, std::string& value) = 0;
    virtual bool TryGetString(std::string_view key, const ILanguage* language, std::string& value) = 0;
    // The same for the active language, formatted with `values` when found.
    virtual bool TryGetStringFormat(std::string_view key, std::string& value,
                                    const std::vector<std::string>& values) = 0;

    // The text in visual order, with a right-to-left mark in front of text starting with a
    // right-to-left letter. The language is not used.
    virtual std::string ApplyBiDi(std::string_view text) = 0;
    virtual std::string ApplyBiDi(std::string_view text, const ILanguage* language) = 0;

    // Makes a configured language active, saves the choice and tells the observers; the active
    // language again does nothing; an unknown name is reported as an argument error.
    virtual void SetActiveLanguage(::Engine::SystemLanguage language) = 0;
    virtual void SetActiveLanguage(std::string_view name) = 0;
    virtual void SetActiveLanguage(const ILanguage* language) = 0;

    // The usable languages, in configuration order.
    virtual std::vector<std::string> GetAllLanguageNames() = 0;
    virtual std::vector<const ILanguage*> GetAllLanguages() = 0;
    // Every translation of the named, given or active language; empty when there is none.
    virtual std::vector<std::string> GetAllLocales(std::string_view languageName) = 0;
    virtual std::vector<std::string> GetAllLocales() = 0;
    virtual std::vector<std::string> GetAllStrings(const ILanguage* language) = 0;
    virtual std::vector<std::string> GetAllStrings() = 0;

    // Whether the font has a glyph for every character of every translation of the language.
    virtual bool ValidateFont(const ::Engine::Font* font, std::string_view languageName) = 0;
    virtual bool FontSupportsLanguage(const ::Engine::Font* font, const ILanguage* language) = 0;
    // The source font when it supports the active language, else the framework's default font.
    virtual std::shared_ptr<::Engine::Font>
    ValidateFontForCurrentLanguage(const std::shared_ptr<::Engine::Font>& sourceFont) = 0;

    // Observers are not owned; each unregisters before it is destroyed.
    virtual void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
    virtual void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
    // Raised after a language switch, once the observers were told.
    virtual ::Engine::Event<const ILanguage*>& LanguageChanged() = 0;
};

// Older name of the contract.
using ILocaleService [[deprecated("Use ILocalizationService")]] = ILocalizationService;

} // namespace Vantrel::Localization
