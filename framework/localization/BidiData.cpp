/*
 * Builds the two shaping tables by copying the members of a parsed document into string maps,
 * leaving keys unchecked.
 */
#include "framework/localization/BidiData.h"

#include "framework/kernel/PropertyTree.h"

namespace Vantrel::Localization {

namespace {
void ReadTable(const PropertyTree& tree, std::string_view member, std::map<std::string, std::string>& table) {
    const PropertyTree::PropertyTreePtr level = tree.GetPropertyTree(member);
    if (!level) return;
    // Null properties are skipped. Keys stay text here; BidiReorderer::SetData parses the
    // decomposition ones into numbers.
    for (const auto& [key, property] : level->Properties())
        if (property) table[std::string(key)] = property->Value();
}
} // namespace

BidiData BidiData::FromPropertyTree(const PropertyTree& tree) {
    BidiData data;
    ReadTable(tree, "decomMapping", data.decomMapping);
    ReadTable(tree, "composeMapping", data.composeMapping);
    return data;
}

} // namespace Vantrel::Localization
