/*
 * Rebuilds a flat list of nodes, which name their children by guid, as one nested property tree.
 * The entry point indexes the nodes by guid and hands each root to Convert, which places a node at
 * its path and recurses into its children, passing along the chain of open guids to stop cycles.
 * Values that hold JSON are parsed and reshaped before they are hung in. The index keeps views and
 * pointers into the provider's nodes, so these must stay in place until the conversion ends.
 */
#include "framework/kernel/json/LegacyGenericDataConverter.h"

#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/json/JsonSerializer.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vantrel::Serialization::Json {

namespace {

using NodeIndex = std::unordered_map<std::string_view, const GenericObjectNode*>;

// The sub-tree at a "/"-separated path below `tree`, made where missing.
std::shared_ptr<PropertyTree> TreeAt(PropertyTree& tree, std::string_view path) {
    // An empty path is the tree itself, which the caller owns.
    if (path.empty()) return std::shared_ptr<PropertyTree>(std::shared_ptr<PropertyTree>(), &tree);
    std::shared_ptr<PropertyTree> level;
    PropertyTree* current = &tree;
    while (true) {
        const auto separator = path.find('/');
        const std::string_view head = path.substr(0, separator);
        auto* found = current->PropertyTrees().Find(head);
        if (!found) {
            current->AddPropertyTree(head, std::make_shared<PropertyTree>());
            found = current->PropertyTrees().Find(head);
            if (!found) return nullptr; // a leaf holds that name
        }
        level = *found;
        current = level.get();
        if (separator == std::string_view::npos) return level;
        // For "a/b" the first pass enters "a" and leaves "b" here; the second pass finds no
        // separator and returns the tree "b".
        path = path.substr(separator + 1);
    }
}

// A value that holds a JSON object or array, or null.
std::shared_ptr<PropertyTree> ParseContainer(const std::string& value) {
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (value[first] != '{' && value[first] != '[')) return nullptr;
    try {
        std::size_t end = 0;
        return JsonParser::ParseJsonToPropertyTree(value, 0, end);
    } catch (const std::exception&) {
        // Text that only looks like JSON is no error: the null makes Convert store it as a plain
        // value.
        return nullptr;
    }
}

// Every leaf becomes a sub-tree holding the leaf's text as "core_InstanceValue".
void WrapLeaves(PropertyTree& tree) {
    // Children go first. Were the leaves wrapped before this loop, it would enter the new
    // wrappers, wrap their own value leaf again and never end.
    for (const auto& [key, child] : tree.PropertyTrees())
        WrapLeaves(*child);
    // Copied out because the loop below removes entries from the collection read here.
    std::vector<std::pair<std::string, std::string>> leaves;
    for (const auto& [key, leaf] : tree.Properties())
        leaves.emplace_back(key, leaf->Value());
    for (const auto& [key, text] : leaves) {
        // The leaf has to go first, since a leaf and a sub-tree cannot share a name.
        tree.RemoveProperty(key);
        auto wrapped = std::make_shared<PropertyTree>();
        wrapped->AddProperty(JsonSerializer::EncodedValueKey, text);
        tree.AddPropertyTree(key, wrapped);
    }
}

void Convert(PropertyTree& parent, std::string_view path, const GenericObjectNode& node,
             const NodeIndex& index, std::vector<std::string_view>& above) {
    // Tested against the whole path, so a root or child called "type" is dropped, while "a/type"
    // is kept.
    if (path == "type") return;
    if (node.children.empty()) {
        if (auto parsed = node.value.empty() ? nullptr : ParseContainer(node.value)) {
            WrapLeaves(*parsed);
            // The parsed tree takes the place of the last path segment: for "a/b/c" the holder is
            // "a/b" and the name "c".
            const auto separator = path.rfind('/');
            std::shared_ptr<PropertyTree> holder;
            PropertyTree* target = &parent;
            if (separator != std::string_view::npos) {
                holder = TreeAt(parent, path.substr(0, separator));
                if (!holder) return;
                target = holder.get();
            }
            const std::string_view name =
                separator == std::string_view::npos ? path : path.substr(separator + 1);
            // An earlier sub-tree of that name is replaced as a whole, not merged with the parsed
            // one.
            target->RemovePropertyTree(name);
            target->AddPropertyTree(name, parsed);
            return;
        }
        if (auto target = TreeAt(parent, path)) {
            target->AddOrUpdateProperty(JsonSerializer::EncodedValueKey, node.value);
            if (!node.type.empty()) target->AddOrUpdateProperty(JsonSerializer::EncodedTypeKey, node.type);
        }
        return;
    }
    auto target = TreeAt(parent, path);
    if (!target) return;
    if (!node.type.empty()) target->AddOrUpdateProperty(JsonSerializer::EncodedTypeKey, node.type);
    // Pushed before the children are visited, so a node that lists itself as a child is caught
    // too.
    above.push_back(node.propertyGuid);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const GenericObjectNodeChild& child = node.children[i];
        const auto found = index.find(child.propertyGuid);
        if (found == index.end()) continue;
        // Only the chain of open nodes counts, so a node shared by two siblings is converted under
        // both.
        if (std::find(above.begin(), above.end(), child.propertyGuid) != above.end()) {
            Log::WarningFormat(
                "Generic object node {0} refers back to a node above it; the reference is skipped",
                child.propertyGuid);
            continue;
        }
        // The position counts skipped and named children as well: names "", "hp", "" give "0",
        // "hp", "2".
        const std::string name = child.name.empty() ? std::to_string(i) : child.name;
        Convert(*target, name, *found->second, index, above);
    }
    above.pop_back();
}

} // namespace

std::shared_ptr<PropertyTree>
LegacyGenericDataConverter::ConvertLegacyGenericDataToContainer(const ILegacyGenericDataProvider& provider) {
    NodeIndex index;
    // When two nodes share a guid, emplace keeps the first.
    for (const GenericObjectNode& node : provider.GenericObjects())
        index.emplace(node.propertyGuid, &node);
    auto tree = std::make_shared<PropertyTree>();
    std::vector<std::string_view> above;
    // The roots share one tree, so "a/b" and "a/c" meet under the same "a".
    for (const GenericObjectNode& root : provider.RootGenericObjects())
        Convert(*tree, root.path, root, index, above);
    return tree;
}

} // namespace Vantrel::Serialization::Json
