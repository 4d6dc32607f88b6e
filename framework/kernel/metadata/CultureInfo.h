#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Metadata {

// A culture by its name: a language code, optionally with a region ("pt-BR", "en"); the invariant
// culture has the empty name.
class CultureInfo {
public:
    static CultureInfo InvariantCulture() { return CultureInfo(); }
    // A culture of a well-formed name: a two- or three-letter language, then optionally "-" or "_"
    // and a two-letter or three-digit region. Empty for anything else.
    static std::optional<CultureInfo> FromName(std::string_view name);

    // "pt-BR"; empty for the invariant culture.
    const std::string& Name() const { return _name; }
    // The lower-case language code ("pt"); "iv" for the invariant culture.
    std::string TwoLetterISOLanguageName() const;

    bool operator==(const CultureInfo&) const = default;

private:
    std::string _name;
};

} // namespace Vantrel::Metadata
