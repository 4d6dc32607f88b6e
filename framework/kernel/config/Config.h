#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/PropertyTree.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Config {

// The configuration document: a property tree that hands out typed configuration nodes.
//
// A node is built from its sub-tree once and shared while anybody holds it: the document keeps its
// nodes weakly, so repeated reads of a key give the same object as long as it lives. A key without data
// gives an object with the defaults its class declares. Update merges a patch into the tree and then
// changes the live nodes in place, each told right after its own update. Main thread only.
class Config : public PropertyTree {
public:
    // An empty document.
    Config();
    // A document over the tree's leaves and sub-trees (shared, not copied).
    explicit Config(const PropertyTree& tree);
    ~Config() override;

    // The node of `type` for the sub-tree at `key` (a key or a "/" path), pointing to it as `type`.
    // Null only for a type that cannot be created at all.
    std::shared_ptr<void> GetDeserializedPropertyTree(const Engine::TypeInfo& type, std::string_view key);
    template <class T> std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key) {
        const Engine::TypeInfo* type = TypeOf<T>();
        return type ? std::static_pointer_cast<T>(GetDeserializedPropertyTree(*type, key)) : nullptr;
    }
    template <class T> std::shared_ptr<T> GetConfigNode(std::string_view key) {
        return GetDeserializedPropertyTree<T>(key);
    }
    // The node of a JSON node type, under the key its type gives; null (logged) for other types.
    template <class T> std::shared_ptr<T> GetConfigNode() {
        const Engine::TypeInfo* type = TypeOf<T>();
        const auto key = type ? GetConfigNodeKey(*type) : std::nullopt;
        if (!key) {
            LogMissingNodeKey(type);
            return nullptr;
        }
        return GetDeserializedPropertyTree<T>(*key);
    }

    // The key of a JsonConfigNode type's section; none for other types.
    static std::optional<std::string> GetConfigNodeKey(const Engine::TypeInfo& type);
    template <class T> static std::optional<std::string> GetConfigNodeKey() {
        const Engine::TypeInfo* type = TypeOf<T>();
        return type ? GetConfigNodeKey(*type) : std::nullopt;
    }

    // The cached or new node of `type` for a given sub-tree of this document.
    std::shared_ptr<void> DeserializePropertyTree(const std::shared_ptr<const PropertyTree>& tree,
                                                  const Engine::TypeInfo& type);
    template <class T>
    std::shared_ptr<T> DeserializePropertyTree(const std::shared_ptr<const PropertyTree>& tree) {
        const Engine::TypeInfo* type = TypeOf<T>();
        return type ? std::static_pointer_cast<T>(DeserializePropertyTree(tree, *type)) : nullptr;
    }

    // Older names of the operations above.
    std::shared_ptr<void> GetDeserializedContainer(const Engine::TypeInfo& type, std::string_view key) {
        return GetDeserializedPropertyTree(type, key);
    }
    template <class T> std::shared_ptr<T> GetDeserializedContainer(std::string_view key) {
        return GetDeserializedPropertyTree<T>(key);
    }
    std::shared_ptr<void> DeserializeContainer(const std::shared_ptr<const PropertyTree>& tree,
                                               const Engine::TypeInfo& type) {
        return DeserializePropertyTree(tree, type);
    }
    template <class T>
    std::shared_ptr<T> DeserializeContainer(const std::shared_ptr<const PropertyTree>& tree) {
        return DeserializePropertyTree<T>(tree);
    }

    // Forgets the nodes built from sub-trees (default nodes stay), so the next reads build them afresh.
    void ClearWeakReferences();

    // Merges the patch, then updates the live nodes of its top-level sub-trees in place.
    void Update(const PropertyTree& patch) override;
    // Values that leave the document ("section/field" paths; a bare key for a whole section): the live
    // nodes of their sections give them back their declared defaults at once. Call before removing
    // them from the tree.
    void ResetRemovedValues(const std::vector<std::string>& paths);
    // Raises ObjectChanged, then tells a node built from the whole document.
    void OnObjectChanged() override;

private:
    struct NodeReference {
        std::weak_ptr<void> object; // points to the node as `type`
        const Engine::TypeInfo* type = nullptr;
    };

    template <class T> static const Engine::TypeInfo* TypeOf() {
        const Engine::TypeInfo* type = Engine::TypeOf<T>();
        if (!type) LogNotReflected(typeid(T).name());
        return type;
    }
    static void LogNotReflected(const char* typeName);
    static void LogMissingNodeKey(const Engine::TypeInfo* type);

    std::shared_ptr<void> Deserialize(const std::shared_ptr<const PropertyTree>& tree,
                                      const Engine::TypeInfo& type, const std::string* key);
    std::shared_ptr<void> DefaultObject(const Engine::TypeInfo& type, const std::string* key);
    std::shared_ptr<void> Read(const PropertyTree& tree, const Engine::TypeInfo& type, const std::string* key,
                               NodeReference& reference);

    // The node built from each sub-tree, keyed by the sub-tree itself.
    std::map<std::weak_ptr<const PropertyTree>, NodeReference, std::owner_less<>>
        deserializedObjectsReferences;
    // The default node made for each key without data.
    std::map<std::string, NodeReference, std::less<>> defaultObjectsReferences;
};

} // namespace Vantrel::Config
