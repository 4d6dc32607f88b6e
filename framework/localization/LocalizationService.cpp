/*
 * Starts localization, tracks the active language and passes translation look-ups on to the
 * configuration controller. Initialize loads the bidirectional data, then the configuration, and
 * only then resolves a start language, since that step searches the loaded languages. The language
 * setters end in the pointer overload of SetActiveLanguage, which updates the active pointer and
 * the saved property before telling observers and raising the event. Font checks scan a language's
 * translations once and remember the outcome by font name.
 */
#include "framework/localization/LocalizationService.h"

#include "engine/core/Reflect.h"
#include "engine/core/Utf16.h"
#include "engine/device/Device.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/localization/FontUtility.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/TextUtility.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILanguageChangeObserver.h"
#include "framework/localization/LocalizationConfigNode.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Vantrel::Localization {

// ResolveStartLanguage asks for the data service to read the saved language, which is why that
// service belongs in this list.
ENGINE_REFLECT_BASES(LocalizationService, "Vantrel.Localization.LocalizationService",
                     BASES(AsyncCoreService, ILocalizationService),
                     ATTR(InitializeAfterServicesAttribute(
                         {ServiceTypeName::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>(),
                          ServiceTypeName::Of<Data::IDataService>()})));

namespace {
constexpr const char* LanguageToSetError = "Language to set is null, or the used language identifier is "
                                           "incorrect and the language is not defined in "
                                           "Config";
constexpr const char* RightToLeftMark = "\xE2\x80\x8F"; // U+200F

std::string Lowered(std::string_view text) {
    return LanguageTranslationsCollection::ConvertLanguageToConfigString(text);
}

// An exact, case-sensitive match, unlike NamesEqual: a font's unsupportedLanguages entry has to be
// spelled just as the language's configured name.
bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the font can show the character; characters beyond the 16-bit range are asked of the font
// directly.
bool FontShows(const ::Engine::Font& font, char32_t character) {
    // The limit protects the cast: U+1F600 cut to 16 bits would be U+F600, and the font would be
    // asked about the wrong character.
    if (character <= 0xFFFF) return FontUtility::FontHasCharacter(&font, static_cast<char16_t>(character));
    return font.HasCharacter(character);
}
} // namespace

LocalizationService::LocalizationService() = default;
LocalizationService::~LocalizationService() = default;

// Missing parts are collected as reasons instead of stopping the start; the callback's flag
// depends on the active language alone.
void LocalizationService::Initialize(std::function<void(bool)> callback) {
    // Cleared before LoadBidiData, which may add the first reason of this run.
    _degradedReasons.clear();
    LoadBidiData();

    Config::Config& config = CoreSeam::GetConfig();
    _controller.Load(config);
    // A missing section also means there are no translations, so the else keeps one cause from
    // being listed twice.
    if (!config.GetPropertyTree(LocalizationConfigNode::ConfigKey))
        _degradedReasons.emplace_back("no \"localization\" section");
    else if (!_controller.HasTranslations())
        _degradedReasons.emplace_back("no translations");

    if (_controller.Node()->languages.empty()) {
        _degradedReasons.emplace_back("no languages");
    } else {
        ResolveStartLanguage();
        if (_activeLanguage == nullptr) _degradedReasons.emplace_back("no start language");
    }

    // An empty list implies that languages exist and that ResolveStartLanguage left one active, so
    // the pointer can be dereferenced here.
    if (_degradedReasons.empty()) {
        Log::InfoFormat("Localization service initialized with language '{0}'.", _activeLanguage->Name());
    } else {
        std::string reasons;
        for (const std::string& reason : _degradedReasons)
            reasons += (reasons.empty() ? "" : ", ") + reason;
        Log::WarningFormat(
            "Localization service initialized in a degraded state: {0}. Active language: '{1}'.", reasons,
            _activeLanguage ? _activeLanguage->Name() : std::string());
    }
    // Without an active language no text can be served: the start has failed. A degraded start with
    // one (no translations, no bidirectional data) still serves, with its warning.
    if (_activeLanguage == nullptr)
        Log::Error("Localization service failed to start: there is no active language.");
    if (callback) callback(_activeLanguage != nullptr);
}

// Failures are logged and noted as a reason, never passed on to Initialize, so the service can
// start without this data.
void LocalizationService::LoadBidiData() {
    std::optional<std::string> text = ::Engine::Resources::LoadText("Localization/nbidi");
    if (!text) {
        Log::Error("Could not find nbidi asset under Localization/nbidi!");
        _degradedReasons.emplace_back("no bidirectional data");
    } else {
        try {
            std::size_t end = 0;
            // Parsing starts at the first brace, so anything in front of it, such as a byte order
            // mark, is skipped. Text without a brace yields a null tree and takes the same error
            // path as malformed JSON.
            const std::size_t start = text->find('{');
            std::shared_ptr<PropertyTree> tree =
                start == std::string::npos
                    ? nullptr
                    : Serialization::Json::JsonParser::ParseJsonToPropertyTree(*text, start, end);
            if (!tree) throw std::runtime_error("The text is not a JSON object.");
            // Reached only with a complete tree; if the conversion throws, SetData is not called.
            _reorderer.SetData(BidiData::FromPropertyTree(*tree));
        } catch (const std::exception& exception) {
            Log::Error(std::string("Could not read nbidi data.\n") + exception.what());
            _degradedReasons.emplace_back("unreadable bidirectional data");
        }
    }
    // Runs after success and failure alike.
    _reorderer.WarmUp();
}

// Works in three steps: choose an initial name, let the data property override it, then replace a
// name that GetLanguage rejects. The forced default only settles the initial name; the value read
// back from the property decides what is started.
void LocalizationService::ResolveStartLanguage() {
    const LocalizationConfigNode& node = *_controller.Node();
    std::string initial = node.defaultLanguage;
    if (!node.forceDefaultLanguage) {
        const ::Engine::SystemLanguage system = ::Engine::Device::systemLanguage();
        // An unknown system language leaves the configured default in place.
        if (system != ::Engine::SystemLanguage::Unknown)
            initial = std::string(::Engine::SystemLanguageName(system));
    }
    Log::InfoFormat("Resolved initial language identifier: '{0}'.", initial);

    activeLanguageProperty.reset();
    dataContainerKey.clear();
    if (Data::IDataService* data = CoreSeam::GetService<Data::IDataService>()) {
        dataContainerKey = data->DefaultLocalContainerKey();
        activeLanguageProperty =
            data->GetProperty<std::string>(ActiveLanguagePropertyKey, initial, dataContainerKey);
    }
    // Without a data service, or when it returns no property, an in-memory one holds the initial
    // name, so the code below can use the property unconditionally.
    if (!activeLanguageProperty)
        activeLanguageProperty = std::make_shared<SmartProperty<std::string>>(initial);
    Log::InfoFormat("Language identifier after save: '{0}'.", activeLanguageProperty->Value());

    // The fallbacks run from the configured default to a usable language with "english" in its
    // name, then to the first usable one. With an unsupported default and German and "English
    // (UK)" usable in that order, "English (UK)" wins. GetLanguage logs each rejected name, so a
    // fallback leaves extra log lines.
    if (_controller.GetLanguage(activeLanguageProperty->Value()) == nullptr) {
        std::string fallback;
        if (_controller.GetLanguage(node.defaultLanguage) != nullptr) {
            fallback = node.defaultLanguage;
        } else {
            const std::vector<const ILanguage*>& usable = _controller.languagesCache();
            auto english = std::find_if(usable.begin(), usable.end(), [](const ILanguage* language) {
                return Lowered(language->Name()).find("english") != std::string::npos;
            });
            if (english != usable.end()) {
                fallback = (*english)->Name();
            } else if (!usable.empty()) {
                fallback = usable.front()->Name();
            }
        }
        // Written to the property as well, so the rejected name does not remain there. If no
        // language is usable, the name written is empty.
        activeLanguageProperty->SetValue(fallback);
        Log::InfoFormat("Language identifier after fallback: '{0}'.", fallback);
    }

    const std::string start = activeLanguageProperty->Value();
    Log::InfoFormat("Starting localization with language identifier '{0}'.", start);
    // A null result is only logged here: passing it to SetActiveLanguage would raise an
    // ArgumentNullException, while Initialize is meant to go on and report failure through its
    // callback.
    if (const ILanguage* language = _controller.GetLanguage(start)) {
        SetActiveLanguage(language);
    } else {
        Log::Error(LanguageToSetError);
    }
}

void LocalizationService::Deinitialize(std::function<void()> callback) {
    std::vector<ILanguageChangeObserver*> observers;
    {
        // Works on a copy, because UnregisterILanguageChangeObserver takes the same non-recursive
        // mutex and erases from the vector being walked.
        std::lock_guard lock(_observersLock);
        observers = _observers;
    }
    for (ILanguageChangeObserver* observer : observers)
        UnregisterILanguageChangeObserver(observer);
    if (callback) callback();
}

const ILanguage* LocalizationService::GetLanguage(std::string_view languageName) {
    return _controller.GetLanguage(languageName);
}

std::string LocalizationService::GetString(std::string_view key) {
    return GetString(key, _activeLanguage);
}

// An unknown or unsupported name becomes a null language, so the result is the controller's
// fallback text. For a non-empty key that logs twice: once for the name, once for the null
// language.
std::string LocalizationService::GetString(std::string_view key, std::string_view languageName) {
    return GetString(key, GetLanguage(languageName));
}

std::string LocalizationService::GetString(std::string_view key, const ILanguage* language) {
    std::string value;
    // The result can be ignored because the controller fills `value` on failure too.
    _controller.TryGetString(key, language, value);
    return value;
}

std::string LocalizationService::GetStringFormat(std::string_view key,
                                                 const std::vector<std::string>& values) {
    std::string value;
    TryGetStringFormat(key, value, values);
    return value;
}

// Before a language is active, this passes null and returns false with the fallback text.
bool LocalizationService::TryGetString(std::string_view key, std::string& value) {
    return _controller.TryGetString(key, _activeLanguage, value);
}

bool LocalizationService::TryGetString(std::string_view key, std::string_view languageName,
                                       std::string& value) {
    return _controller.TryGetString(key, GetLanguage(languageName), value);
}

bool LocalizationService::TryGetString(std::string_view key, const ILanguage* language, std::string& value) {
    return _controller.TryGetString(key, language, value);
}

bool LocalizationService::TryGetStringFormat(std::string_view key, std::string& value,
                                             const std::vector<std::string>& values) {
    return _controller.TryGetStringFormat(key, _activeLanguage, value, values);
}

std::string LocalizationService::ApplyBiDi(std::string_view text) {
    // Only the character at index 0 decides: text that opens with a Latin letter and turns to
    // Hebrew later is reordered without the mark.
    if (Utility::TextUtility::IsCharacterRAndAlCat(text, 0))
        return _reorderer.LogicalToVisual(RightToLeftMark + std::string(text));
    return _reorderer.LogicalToVisual(text);
}

// The language has no influence; direction is judged from the text alone.
std::string LocalizationService::ApplyBiDi(std::string_view text, const ILanguage*) {
    return ApplyBiDi(text);
}

void LocalizationService::SetActiveLanguage(::Engine::SystemLanguage language) {
    SetActiveLanguage(::Engine::SystemLanguageName(language));
}

// A name that GetLanguage rejects arrives as null in the overload below and is treated there as a
// null argument, not as an undefined language.
void LocalizationService::SetActiveLanguage(std::string_view name) {
    SetActiveLanguage(GetLanguage(name));
}

// The pointer has to come from this service's own list, for example from GetLanguage or
// GetAllLanguages, because IsUsable compares addresses.
void LocalizationService::SetActiveLanguage(const ILanguage* language) {
    if (language == nullptr) {
        Exceptions::Throw(ArgumentNullException("language", LanguageToSetError));
        // Ends the method should Exceptions::Throw come back, so the null pointer is not used
        // below.
        return;
    }
    // Setting the current language again writes nothing and notifies nobody.
    if (language == _activeLanguage) return;
    if (!_controller.IsUsable(language) || !_controller.IsConfigured(language->Name())) {
        Log::ErrorFormat("Attempting to set language '{0}' but it is not defined in Config",
                         language->Name());
        return;
    }
    // The pointer and the property change before anyone is told, so an observer that asks for a
    // text already gets the new language.
    _activeLanguage = language;
    if (activeLanguageProperty) activeLanguageProperty->SetValue(language->Name());
    NotifyObservers(language);
    // Reads the active language afresh because an observer may have switched it again. If the
    // switch to German makes one choose French, the inner call raises the event with French, and
    // this outer one then does so too, not with German.
    _languageChanged(_controller.GetLanguage(_activeLanguage->Name()));
}

// Takes the lock itself, so it must not be called with _observersLock held.
bool LocalizationService::IsRegistered(ILanguageChangeObserver* observer) {
    std::lock_guard lock(_observersLock);
    return std::find(_observers.begin(), _observers.end(), observer) != _observers.end();
}

void LocalizationService::NotifyObservers(const ILanguage* language) {
    // Observers are called outside the lock, so one may register or unregister observers meanwhile; one
    // that was unregistered before its turn (it may be gone) is skipped.
    std::vector<ILanguageChangeObserver*> observers;
    {
        std::lock_guard lock(_observersLock);
        // An observer added during the round is not in this copy and is first told at the next
        // switch.
        observers = _observers;
    }
    for (ILanguageChangeObserver* observer : observers) {
        if (!IsRegistered(observer)) continue;
        // A failure is contained per observer, so the remaining ones and the event in
        // SetActiveLanguage still get their turn.
        try {
            observer->OnLanguageChanged(language);
        } catch (const std::exception& exception) {
            Log::ErrorFormat("A language change observer failed on the switch to '{0}': {1}",
                             language->Name(), exception.what());
        } catch (...) {
            Log::ErrorFormat("A language change observer failed on the switch to '{0}'.", language->Name());
        }
    }
}

// Lists the usable languages only, in configuration order.
std::vector<std::string> LocalizationService::GetAllLanguageNames() {
    std::vector<std::string> names;
    for (const ILanguage* language : _controller.languagesCache())
        names.push_back(language->Name());
    return names;
}

std::vector<const ILanguage*> LocalizationService::GetAllLanguages() {
    return _controller.languagesCache();
}

// Returns the translated texts of the language, not locale names; an unknown name gives an empty
// list.
std::vector<std::string> LocalizationService::GetAllLocales(std::string_view languageName) {
    return GetAllStrings(GetLanguage(languageName));
}

std::vector<std::string> LocalizationService::GetAllLocales() {
    return GetAllStrings(_activeLanguage);
}

std::vector<std::string> LocalizationService::GetAllStrings(const ILanguage* language) {
    return _controller.GetAllStrings(language);
}

std::vector<std::string> LocalizationService::GetAllStrings() {
    return GetAllStrings(_activeLanguage);
}

// A name that is not found or not supported reaches FontSupportsLanguage as null and raises its
// argument exception.
bool LocalizationService::ValidateFont(const ::Engine::Font* font, std::string_view languageName) {
    return FontSupportsLanguage(font, GetLanguage(languageName));
}

// A font listed in the configuration as unsuitable is refused before the cache is consulted.
// Otherwise the first call for a font and language scans the translations and later calls reuse
// the outcome. A language without translations passes, since there is no character to miss.
bool LocalizationService::FontSupportsLanguage(const ::Engine::Font* font, const ILanguage* language) {
    if (language == nullptr) {
        Exceptions::Throw(ArgumentNullException("language", "Language cannot be null"));
        return false;
    }
    if (font == nullptr) {
        Exceptions::Throw(ArgumentNullException("font", "Font to validate cannot be null"));
        return false;
    }
    if (const LocalizationConfigNode* node = _controller.Node().get()) {
        if (const FontConfiguration* configuration = node->FindFontConfiguration(font->name()))
            if (Contains(configuration->unsupportedLanguages, language->Name())) return false;
    }
    // Keyed by name, so two font objects with the same name share their results. The entry is
    // created empty on first use.
    FontCheck& check = _fontChecks[font->name()];
    if (Contains(check.checked, language->Name())) return Contains(check.supported, language->Name());
    // Recorded before the scan, so a failure is remembered as checked but not supported and the
    // texts are not scanned again.
    check.checked.push_back(language->Name());
    if (!ScanTranslations(*font, GetAllStrings(language))) return false;
    check.supported.push_back(language->Name());
    return true;
}

// Checks what a reader would see: placeholders are skipped and a doubled brace counts as one
// character. In "Hi {0} {{x}}" the font is asked for H, i, the spaces, one opening brace, x and
// one closing brace, but not for the 0. Malformed braces only cause a warning; a missing character
// fails the scan.
bool LocalizationService::ScanTranslations(const ::Engine::Font& font,
                                           const std::vector<std::string>& translations) const {
    for (const std::string& translation : translations) {
        // Decoded to code points, so a character of several UTF-8 bytes is asked for once, as a
        // whole.
        const std::vector<char32_t> points = ::Engine::CodePoints(translation);
        auto warnBraces = [&] {
            Log::WarningFormat("Incorrect curly brackets sequence in phrase '{0}'", translation);
        };
        // Declared per translation, so an unclosed brace in one text does not carry over into the
        // next.
        bool inPlaceholder = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const char32_t c = points[i];
            const bool doubled = i + 1 < points.size() && points[i + 1] == c;
            if (inPlaceholder) {
                // A doubled closing brace does not end a placeholder. In "{0}}}" the first two
                // closing braces are warned about and skipped together, and the third closes it.
                if (c == U'}' && doubled) {
                    warnBraces();
                    ++i;
                } else if (c == U'}') {
                    inPlaceholder = false;
                } else if (c == U'{') {
                    warnBraces();
                }
                continue;
            }
            if ((c == U'{' || c == U'}') && doubled) {
                ++i; // a literal brace, checked below
            } else if (c == U'{') {
                inPlaceholder = true;
                continue;
            } else if (c == U'}') {
                // A single closing brace with nothing open is reported and left out of the font
                // check.
                warnBraces();
                continue;
            }
            if (!FontShows(font, c)) {
                std::string character;
                ::Engine::AppendUtf8(character, c);
                Log::WarningFormat("Unsupported character '{0}' ({1}) in text \"{2}\"", character,
                                   static_cast<unsigned>(c), translation);
                // The first missing character ends the whole scan, so at most one is logged per
                // scan.
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<::Engine::Font>
LocalizationService::ValidateFontForCurrentLanguage(const std::shared_ptr<::Engine::Font>& sourceFont) {
    // With no active language there is nothing to check against, so the source font is returned as
    // given, even when null.
    if (_activeLanguage == nullptr) return sourceFont;
    return FontSupportsLanguage(sourceFont.get(), _activeLanguage) ? sourceFont : FontUtility::DefaultFont();
}

// Registering twice keeps one entry but calls OnRegisteredToLanguageChanges again. The service
// stores the bare pointer and does not own the observer, which has to unregister before it is
// destroyed.
void LocalizationService::RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
    if (observer == nullptr) {
        Exceptions::Throw(ArgumentNullException("observer"));
        return;
    }
    {
        std::lock_guard lock(_observersLock);
        if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
            _observers.push_back(observer);
    }
    // Called after the lock is released, so the observer may use the service from its callback. An
    // out_of_range is turned into the framework's own exception, other exceptions pass through,
    // and the observer stays registered either way.
    try {
        observer->OnRegisteredToLanguageChanges();
    } catch (const std::out_of_range& exception) {
        Exceptions::Throw(ArgumentOutOfRangeException("observer", std::string(), exception.what()));
    }
}

// The observer is told even if it was not registered, so the pointer still has to be valid here.
void LocalizationService::UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
    if (observer == nullptr) return;
    {
        std::lock_guard lock(_observersLock);
        // std::remove keeps the order of the rest, so notification still follows registration
        // order.
        _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
    }
    // Comes after the removal and outside the lock, so the observer is already off the list and
    // may register or unregister from here.
    observer->OnUnregisteredFromLanguageChanges();
}

} // namespace Vantrel::Localization
