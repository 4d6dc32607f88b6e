#pragma once

#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/ConfigNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Config {

// A configuration node that also carries free-form data of its own, kept as JSON text and parsed on
// first use.
class SerializedConfigNode : public ConfigNode {
public:
    std::string serializedGenericData; // the stored JSON text

    SerializedConfigNode();

    // The parsed generic data; an unreadable text gives an empty tree (logged).
    const std::shared_ptr<PropertyTree>& GenericData();
    // The sub-tree at a "/"-separated path of plain keys; null as soon as one is missing.
    std::shared_ptr<PropertyTree> GetGenericData(std::string_view path);
    // The same walk, adding an empty sub-tree for each missing key.
    std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path);
    void MarkDirty();
    // Writes a changed tree back to the text as compact JSON.
    void UpdateIfDirty();

    // Serialization hooks: the stored text is brought up to date before the node is written.
    void OnBeforeSerialize() { UpdateIfDirty(); }
    void OnAfterDeserialize() {}

    bool IsDirty() const { return isDirty; }

protected:
    std::shared_ptr<PropertyTree> genericData; // parsed form, null until first used
    bool isDirty = false;
};

} // namespace Vantrel::Config
