/*
 * Holds a node's free-form data in two forms, the JSON text and a tree parsed from it on first
 * access. Once parsed, the tree is the working copy and the text is not read again. Callers change
 * the tree in place and then call MarkDirty, because UpdateIfDirty rewrites the text only when
 * that flag is set.
 */
#include "framework/kernel/config/SerializedConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/json/InvalidJsonFormatException.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Config {

ENGINE_REFLECT_BASES(SerializedConfigNode, "Vantrel.Config.SerializedConfigNode", BASES(ConfigNode),
                     FIELD(serializedGenericData));

namespace {

using Serialization::Json::Json;

// Walks the plain keys of a "/"-separated path; creates missing levels when asked to.
std::shared_ptr<PropertyTree> Walk(std::shared_ptr<PropertyTree> level, std::string_view path, bool create) {
    // "a/b" looks up "a", then "b"; start then becomes 4, past the size of 3, and ends the loop.
    // An empty path still looks up one empty key.
    std::size_t start = 0;
    while (level && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        const PropertyTree::PropertyTreePtr* next = level->PropertyTrees().Find(segment);
        if (next != nullptr) {
            level = *next;
        } else if (create) {
            auto added = std::make_shared<PropertyTree>();
            level->AddPropertyTree(segment, added);
            // Looks the key up again, so a level the parent did not store under this key gives
            // null instead of a detached tree.
            level = level->PropertyTrees().Find(segment) != nullptr ? added : nullptr;
        } else {
            return nullptr;
        }
        start = end + 1;
    }
    return level;
}

} // namespace

SerializedConfigNode::SerializedConfigNode() {
    useThisConfig = true;
    isUpToDateWithConfig = true;
}

const std::shared_ptr<PropertyTree>& SerializedConfigNode::GenericData() {
    if (!genericData) {
        try {
            genericData = Json::GetPropertyTreeFromJson(serializedGenericData);
        } catch (const Serialization::Json::InvalidJsonFormatException& error) {
            Log::Error(std::string("The generic data of a configuration node is not valid JSON: ") +
                       error.what());
            // Keeping an empty tree means the bad text is parsed and logged once, not on each
            // access.
            genericData = std::make_shared<PropertyTree>();
        }
    }
    return genericData;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::GetGenericData(std::string_view path) {
    return Walk(GenericData(), path, false);
}

// New levels do not set the dirty flag; they reach the text only after MarkDirty.
std::shared_ptr<PropertyTree> SerializedConfigNode::GetOrCreateGenericData(std::string_view path) {
    return Walk(GenericData(), path, true);
}

void SerializedConfigNode::MarkDirty() {
    isUpToDateWithConfig = false;
    isDirty = true;
}

void SerializedConfigNode::UpdateIfDirty() {
    if (!isDirty) return;
    // Without a parsed tree there is nothing newer than the text, so it stays as it is.
    if (genericData) serializedGenericData = Json::GetJsonFromPropertyTree(*genericData);
    isDirty = false;
}

} // namespace Vantrel::Config
