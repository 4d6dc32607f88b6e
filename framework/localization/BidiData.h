#pragma once

#include <map>
#include <memory>
#include <string>

namespace Vantrel {
class PropertyTree;
}

namespace Vantrel::Localization {

// The decomposition and composition tables of right-to-left shaping, as packaged in the text
// resource "Localization/nbidi".
struct BidiData {
    // Decimal character code (as text) to the characters it decomposes into.
    std::map<std::string, std::string> decomMapping;
    // Characters to the one character they compose into.
    std::map<std::string, std::string> composeMapping;

    // The tables of a parsed document; members that are missing stay empty.
    static BidiData FromPropertyTree(const PropertyTree& tree);
};

} // namespace Vantrel::Localization
