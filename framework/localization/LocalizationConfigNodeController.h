#pragma once

#include "framework/kernel/PropertyTree.h"
#include "framework/localization/LocalizationConfigNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Config {
class Config;
}

namespace Vantrel::Localization {

class ILanguage;

// The configuration side of the localization service: the node, the usable languages and the raw
// translations tree, and look-ups of translations in that tree. Languages are copied from the node when
// loaded and live as long as the controller, so a language handed out stays valid.
class LocalizationConfigNodeController {
public:
    // Reads the "localization" section of the document: the node (defaults when the section is
    // missing), its languages (only the supported ones usable unless `includeUnsupported`), and the
    // section's "languageTranslationsCollection" sub-tree (none when missing).
    void Load(Config::Config& config, bool includeUnsupported = false);
    // The same with a node read already.
    void Load(Config::Config& config, std::shared_ptr<LocalizationConfigNode> node,
              bool includeUnsupported = false);

    const std::shared_ptr<LocalizationConfigNode>& Node() const { return _node; }
    const std::vector<const ILanguage*>& languagesCache() const { return _languagesCache; }
    bool HasTranslations() const { return _translations != nullptr; }
    bool ReturnDebugInfo() const { return _node && _node->returnDebugInfoInLocalizedStrings; }

    // The first configured language of that name (case ignored): null with a warning when it is not
    // supported, null with an error when there is none.
    const ILanguage* GetLanguage(std::string_view languageName) const;
    // Whether a usable language, and whether any configured language, has that name (case ignored).
    bool IsUsable(const ILanguage* language) const;
    bool IsConfigured(std::string_view languageName) const;

    // The translation of `key` in `language`; otherwise false with the fallback text (see the service).
    bool TryGetString(std::string_view key, const ILanguage* language, std::string& value) const;
    // The same, formatted with `values` when found. A translation the values cannot fill is logged and
    // given unformatted.
    bool TryGetStringFormat(std::string_view key, const ILanguage* language, std::string& value,
                            const std::vector<std::string>& values) const;
    // Every translation of the language, in the tree's order; empty when there is none.
    std::vector<std::string> GetAllStrings(const ILanguage* language) const;

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    bool Find(std::string_view key, const ILanguage* language, std::string& value, const char* caller) const;

    std::shared_ptr<LocalizationConfigNode> _node;
    std::vector<std::unique_ptr<Language>> _languages; // every configured language, in order
    std::vector<const ILanguage*> _languagesCache;     // the usable ones
    std::shared_ptr<PropertyTree> _translations;
};

} // namespace Vantrel::Localization
