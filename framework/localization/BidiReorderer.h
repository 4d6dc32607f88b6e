#pragma once

#include "framework/localization/BidiData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Localization {

// Turns text from the order it is written in to the order it is shown in, paragraph by paragraph,
// with Arabic letters in their joined forms. Before reordering, characters listed in the decomposition
// table are replaced by their parts; afterwards, sequences listed in the composition table are replaced
// by the character they compose into. Without tables the text is only reordered and shaped.
class BidiReorderer {
public:
    // Replaces both tables. Decomposition keys that are not decimal character codes from 0 to 65535 are
    // skipped with a warning.
    void SetData(const BidiData& data);
    // Builds the character tables now, so that the first right-to-left text does not pay for them.
    void WarmUp();
    std::string LogicalToVisual(std::string_view text) const;

    std::size_t DecompositionCount() const { return _decomposition.size(); }
    std::size_t CompositionCount() const { return _composition.size(); }

private:
    std::map<char32_t, std::u32string> _decomposition;
    // Longest sequences first, so that a longer match wins over its prefix.
    std::vector<std::pair<std::u32string, char32_t>> _composition;
};

} // namespace Vantrel::Localization
