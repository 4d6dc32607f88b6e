#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/PropertyLeafMap.h"
#include "framework/kernel/collections/OrderedMap.h"
#include "framework/kernel/json/JsonObjectType.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel {

namespace Data {
class Container;
}

// The in-memory form of configuration documents: named text leaves (observable strings) and named
// sub-trees, addressed by a key or a "/" path, merged by patches. Entries are shared, not copied: a
// leaf or sub-tree added to a tree, also by a merge, is the caller's object.
class PropertyTree {
public:
    using Property = SmartProperty<std::string>;
    using PropertyPtr = std::shared_ptr<Property>;
    using PropertyTreePtr = std::shared_ptr<PropertyTree>;
    using PropertyMap = PropertyLeafMap;
    using PropertyTreeMap = OrderedMap<PropertyTreePtr>;

    static constexpr std::string_view ConfigTreeSeparatorChar = "/";

    // Raised after a structural change of this level (and once after every merge of it).
    Engine::Event<> ObjectChanged;

    PropertyTree() = default;
    virtual ~PropertyTree() = default;
    PropertyTree(const PropertyTree&) = delete;
    PropertyTree& operator=(const PropertyTree&) = delete;

    PropertyMap& Properties() { return _properties; }
    const PropertyMap& Properties() const { return _properties; }
    void SetProperties(PropertyMap properties) { _properties = std::move(properties); }
    PropertyTreeMap& PropertyTrees() { return _propertyTrees; }
    const PropertyTreeMap& PropertyTrees() const { return _propertyTrees; }
    void SetPropertyTrees(PropertyTreeMap trees) { _propertyTrees = std::move(trees); }

    // The level stands for a JSON array; its keys are "0", "1", ...
    bool HasSequentialLayout() const { return _hasSequentialLayout; }
    void SetHasSequentialLayout(bool value) { _hasSequentialLayout = value; }

    // The contains operations follow "/" paths into sub-trees.
    bool ContainsKey(std::string_view key) const;
    bool ContainsPropertyKey(std::string_view key) const;
    bool ContainsPropertyTreeKey(std::string_view key) const;

    // The add and remove operations store and remove under the whole key at this level, "/" included.
    // A key used by the other kind of entry is refused through the exceptions policy: the add then
    // returns null (or does nothing) and the tree stays unchanged.
    PropertyPtr AddProperty(std::string_view key, std::string value);
    void AddProperty(std::string_view key, PropertyPtr value);
    // A leaf read from JSON: its text (strings unescaped) and kind. It is a JsonProperty of that text
    // and kind, kept inline while it is small and made when first asked for. Refused as AddProperty.
    void AddJsonProperty(std::string_view key, std::string_view text, Serialization::Json::JsonObjectType type);
    PropertyPtr AddOrUpdateProperty(std::string_view key, std::string value);
    bool RemoveProperty(std::string_view key);
    void AddPropertyTree(std::string_view key, PropertyTreePtr tree);
    bool RemovePropertyTree(std::string_view key);

    // The get operations look the whole key up first, then follow it as a "/" path.
    PropertyPtr GetProperty(std::string_view key) const;
    // Get-or-create: missing sub-trees on the path are created, a missing leaf is added with defaultValue.
    PropertyPtr GetProperty(std::string_view key, std::string_view defaultValue);
    PropertyTreePtr GetPropertyTree(std::string_view key) const;

    // Merges a patch: its entries override this tree's entries of the same key, sub-trees recursively;
    // leaf listeners run only after every entry of a level has its new value, then ObjectChanged.
    virtual void Update(const PropertyTree& patch);
    virtual void OnObjectChanged();

    // The retired container operations: each throws NotSupportedException.
    bool ContainsContainerKey(std::string_view key) const;
    void AddContainer(std::string_view key, Data::Container* container);
    bool RemoveContainer(std::string_view key);
    Data::Container* GetContainer(std::string_view key) const;

private:
    void RaiseObjectChanged();

    PropertyMap _properties;
    PropertyTreeMap _propertyTrees;
    bool _hasSequentialLayout = false;
    bool _disableEvents = false;
};

} // namespace Vantrel
