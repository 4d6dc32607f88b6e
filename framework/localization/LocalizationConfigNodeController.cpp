/*
 * Turns the localization section of the configuration into language copies, a list of pointers to
 * the usable ones and a handle on the translations sub-tree, then answers look-ups from these.
 * Load has to run first: it replaces all of that state, which the look-ups only read. Both
 * translation look-ups go through Find, which picks the language's sub-tree, then the key, and
 * writes a fallback text on failure. The formatting variant then works on the text Find delivered.
 */
#include "framework/localization/LocalizationConfigNodeController.h"

#include "engine/core/StringFormat.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/localization/ILanguage.h"

#include <algorithm>

namespace Vantrel::Localization {

namespace {
// Only ASCII capitals change, whatever the locale: 'E' is 'A' + 4 and becomes 'a' + 4, 'e'. The
// bytes of accented UTF-8 letters pass through, so names that differ in the case of such a letter
// stay different.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool LocalizationConfigNodeController::NamesEqual(std::string_view a, std::string_view b) {
    // The size test has to come first, because std::equal walks the length of `a` and would read
    // past the end of a shorter `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

void LocalizationConfigNodeController::Load(Config::Config& config, bool includeUnsupported) {
    Load(config,
         config.GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey),
         includeUnsupported);
}

void LocalizationConfigNodeController::Load(Config::Config& config,
                                            std::shared_ptr<LocalizationConfigNode> node,
                                            bool includeUnsupported) {
    // A null node becomes a default one, so the loop below and later callers of Node() have an
    // object to read.
    _node = node ? std::move(node) : std::make_shared<LocalizationConfigNode>();
    // Dropped before the section is looked up, so a reload without a section does not keep serving
    // the previous tree.
    _translations.reset();
    if (PropertyTree::PropertyTreePtr section = config.GetPropertyTree(LocalizationConfigNode::ConfigKey))
        _translations = section->GetPropertyTree("languageTranslationsCollection");
    _languages.clear();
    _languagesCache.clear();
    for (const Language& language : _node->languages) {
        // Each copy is its own heap object, so the pointers kept in the cache stay valid while the
        // vector grows.
        _languages.push_back(std::make_unique<Language>(language));
        if (includeUnsupported || language.isSupported) _languagesCache.push_back(_languages.back().get());
    }
}

const ILanguage* LocalizationConfigNodeController::GetLanguage(std::string_view languageName) const {
    for (const std::unique_ptr<Language>& language : _languages) {
        // The first name match settles the result: if an unsupported "French" precedes a supported
        // "french", the answer is null. The flag is tested here too, so includeUnsupported widens
        // the cache but not this look-up.
        if (!NamesEqual(language->name, languageName)) continue;
        if (language->isSupported) return language.get();
        Log::WarningFormat("Language `{0}` is in config, but is unsupported.", language->name);
        return nullptr;
    }
    Log::ErrorFormat("There's no language with identifier: '{0}' in the Localization Config Node.",
                     languageName);
    return nullptr;
}

// Compares addresses, not names: another object with the same name is not usable, and neither is
// null.
bool LocalizationConfigNodeController::IsUsable(const ILanguage* language) const {
    return std::find(_languagesCache.begin(), _languagesCache.end(), language) != _languagesCache.end();
}

bool LocalizationConfigNodeController::IsConfigured(std::string_view languageName) const {
    return std::any_of(_languages.begin(), _languages.end(), [&](const std::unique_ptr<Language>& language) {
        return NamesEqual(language->name, languageName);
    });
}

// Each path writes `value`, so callers may ignore the result and still have a text. For the key
// "menu.play" and a null language that is "menu.play", or "language is null / menu.play" with
// debug info on.
bool LocalizationConfigNodeController::Find(std::string_view key, const ILanguage* language,
                                            std::string& value, const char* caller) const {
    const bool debug = ReturnDebugInfo();
    if (key.empty()) {
        value = debug ? "key is empty" : "";
        return false;
    }
    if (language == nullptr) {
        Log::WarningFormat("Language passed to '{0}' is null.", caller);
        value = debug ? "language is null / " + std::string(key) : std::string(key);
        return false;
    }
    if (_translations) {
        // The tree is indexed by the converted name, not the configured one; GetAllStrings has to
        // use the same conversion to reach the same sub-tree.
        const std::string member =
            LanguageTranslationsCollection::ConvertLanguageToConfigString(language->Name());
        if (PropertyTree::PropertyTreePtr translations = _translations->GetPropertyTree(member)) {
            if (PropertyTree::PropertyPtr text = translations->GetProperty(key)) {
                value = text->Value();
                return true;
            }
        }
    }
    Log::WarningFormat("Key '{0}' not found in localization data for '{1}'", key, language->Name());
    value = debug ? "key not found in lang " + language->Name() + " / " + std::string(key) : std::string(key);
    return false;
}

bool LocalizationConfigNodeController::TryGetString(std::string_view key, const ILanguage* language,
                                                    std::string& value) const {
    return Find(key, language, value, "TryGetString");
}

bool LocalizationConfigNodeController::TryGetStringFormat(std::string_view key, const ILanguage* language,
                                                          std::string& value,
                                                          const std::vector<std::string>& values) const {
    // A fallback text is returned as it is and never formatted, so braces in a key cannot cause a
    // format error.
    if (!Find(key, language, value, "TryGetStringFormat")) return false;
    std::vector<::Engine::FormatArg> args(values.begin(), values.end());
    // Formatting goes into a separate string, so `value` still holds the raw translation if
    // FormatInto throws halfway.
    std::string formatted;
    try {
        ::Engine::Detail::FormatInto(formatted, value, args);
    } catch (const ::Engine::FormatError& error) {
        // Translations are patched remotely: a broken one shows as written instead of breaking the caller.
        Log::ErrorFormat("Translation of '{0}' for '{1}' could not be formatted with {2} values, shown "
                         "unformatted: {3}",
                         key, language->Name(), values.size(), error.what());
        return true;
    }
    value = std::move(formatted);
    return true;
}

std::vector<std::string> LocalizationConfigNodeController::GetAllStrings(const ILanguage* language) const {
    std::vector<std::string> texts;
    if (language == nullptr || !_translations) return texts;
    const std::string member =
        LanguageTranslationsCollection::ConvertLanguageToConfigString(language->Name());
    PropertyTree::PropertyTreePtr translations = _translations->GetPropertyTree(member);
    if (!translations) return texts;
    texts.reserve(translations->Properties().Count());
    // Null properties are skipped, so the result can be shorter than the count reserved above.
    for (const auto& [key, property] : translations->Properties())
        if (property) texts.push_back(property->Value());
    return texts;
}

} // namespace Vantrel::Localization
