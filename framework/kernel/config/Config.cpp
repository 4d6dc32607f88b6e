/*
 * Turns sub-trees of the configuration into typed objects and remembers them weakly, so a read
 * returns the live object or builds a new one. Reads with data go through Deserialize, which
 * consults the cache and calls Read on a miss; absent or unreadable data leads to DefaultObject.
 * Update and ResetRemovedValues use the same cache to change live objects in place, and
 * OnObjectChanged searches it for the node of the document itself. Each reference keeps the type
 * its object was made as, because a void pointer can only be converted correctly starting from
 * that type.
 */
#include "framework/kernel/config/Config.h"

#include "engine/core/StringFormat.h"
#include "framework/kernel/config/IContainerUpdateWatcher.h"
#include "framework/kernel/config/IPropertyTreeUpdateWatcher.h"
#include "framework/kernel/config/JsonConfigNode.h"
#include "framework/kernel/config/NodeUpdater.h"
#include "framework/kernel/config/PropertyTreeReader.h"
#include "framework/kernel/logger/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Vantrel::Config {
namespace {

using Engine::TypeInfo;

// The C++ name of an error's class, readable.
std::string TypeNameOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer is released with free; when
    // demangling fails the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

template <class I> I* As(const std::shared_ptr<void>& object, const TypeInfo& type) {
    const TypeInfo* contract = Engine::TypeOf<I>();
    if (!object || contract == nullptr) return nullptr;
    return static_cast<I*>(type.Upcast(object.get(), *contract));
}

// The node as `wanted`, sharing ownership with the node as it was made.
std::shared_ptr<void> Viewed(const std::shared_ptr<void>& object, const TypeInfo& made,
                             const TypeInfo& wanted) {
    if (!object) return nullptr;
    // The aliasing constructor shares the owner count of `object` but points to the converted
    // address, which may differ from the original one.
    return std::shared_ptr<void>(object, made.Upcast(object.get(), wanted));
}

} // namespace

Config::Config() = default;

Config::Config(const PropertyTree& tree) {
    SetProperties(tree.Properties());
    SetPropertyTrees(tree.PropertyTrees());
    SetHasSequentialLayout(tree.HasSequentialLayout());
}

Config::~Config() = default;

void Config::LogNotReflected(const char* typeName) {
    Log::ErrorFormat("The type {0} is not reflected, so it cannot be read from the configuration.", typeName);
}

void Config::LogMissingNodeKey(const TypeInfo* type) {
    Log::ErrorFormat(
        "Unable to retrieve config node key for config node of type '{0}'. Please provide config "
        "node explicitly for this type.",
        type ? type->FullName() : std::string("null"));
}

std::optional<std::string> Config::GetConfigNodeKey(const TypeInfo& type) {
    const TypeInfo* jsonNode = Engine::TypeOf<JsonConfigNode>();
    if (jsonNode == nullptr || !jsonNode->IsAssignableFrom(type)) return std::nullopt;
    return JsonConfigNode::GetConfigKey(type);
}

std::shared_ptr<void> Config::GetDeserializedPropertyTree(const TypeInfo& type, std::string_view key) {
    // An owned copy, because the default-node map and the helpers take a std::string, and the
    // catch block needs the key too.
    const std::string keyText(key);
    try {
        const PropertyTreePtr subTree = GetPropertyTree(key);
        if (!subTree) return DefaultObject(type, &keyText);
        return Deserialize(subTree, type, &keyText);
    } catch (const std::exception& error) {
        Log::ErrorFormat("Error while deserializing config for key {0}:\n{1}\n{2}\n{3}. Defaulting values",
                         keyText, TypeNameOf(error), error.what(), std::string());
        return DefaultObject(type, &keyText);
    }
}

std::shared_ptr<void> Config::DeserializePropertyTree(const std::shared_ptr<const PropertyTree>& tree,
                                                      const TypeInfo& type) {
    // Without a key the default object is not remembered, so each such call makes a new one.
    if (!tree) return DefaultObject(type, nullptr);
    return Deserialize(tree, type, nullptr);
}

std::shared_ptr<void> Config::Deserialize(const std::shared_ptr<const PropertyTree>& tree,
                                          const TypeInfo& type, const std::string* key) {
    // The map orders by ownership, not by address. An expired weak key still holds its control
    // block, so a new tree cannot be mistaken for a dead one.
    auto cached = deserializedObjectsReferences.find(tree);
    if (cached == deserializedObjectsReferences.end()) {
        NodeReference reference;
        std::shared_ptr<void> object = Read(*tree, type, key, reference);
        // A failed read leaves the type null and adds nothing to the cache, so the next request
        // tries the tree again.
        if (reference.type != nullptr) deserializedObjectsReferences.emplace(tree, std::move(reference));
        return object;
    }
    NodeReference& reference = cached->second;
    if (std::shared_ptr<void> alive = reference.object.lock()) {
        // A node made as a derived type also serves requests for its base; an unrelated type is
        // logged and gets a node of its own below.
        if (type.IsAssignableFrom(*reference.type)) return Viewed(alive, *reference.type, type);
        Log::ErrorFormat(
            "Requested property tree as type '{0}' is incompatible with instance cache (type '{1}'). "
            "This error might be caused because an incorrect type or property tree key was selected "
            "for getting a deserialized property tree from Config.",
            type.FullName(), reference.type->FullName());
    }
    // Reached when the old node has died or has the wrong type. The new node takes over the cache
    // entry, so in the second case Update and ResetRemovedValues no longer reach the old node,
    // even while others hold it.
    NodeReference replacement;
    std::shared_ptr<void> object = Read(*tree, type, key, replacement);
    if (replacement.type != nullptr) reference = std::move(replacement);
    return object;
}

// A new node read from the tree, or the key's default node when reading fails; `reference` is set only
// for a node read from the tree.
std::shared_ptr<void> Config::Read(const PropertyTree& tree, const TypeInfo& type, const std::string* key,
                                   NodeReference& reference) {
    ConfigObject read;
    try {
        read = PropertyTreeReader::Deserialize(type, tree);
    } catch (const std::exception& error) {
        Log::ErrorFormat("Json deserialization exception.\n{0}", error.what());
        return DefaultObject(type, key);
    }
    // The stored pointer and type come from the same result and must stay paired, since later
    // conversions start from both.
    reference.object = read.object;
    reference.type = read.type;
    return Viewed(read.object, *read.type, type);
}

std::shared_ptr<void> Config::DefaultObject(const TypeInfo& type, const std::string* key) {
    if (key != nullptr) {
        const auto known = defaultObjectsReferences.find(*key);
        if (known != defaultObjectsReferences.end()) {
            // Locking keeps the object alive between the type check and the return. For example,
            // if a key's live default is an A and an unrelated B is requested, the B replaces it
            // in the map, and the next request for an A builds another.
            std::shared_ptr<void> alive = known->second.object.lock();
            // A default of another type is of no use to this caller: it gets one of its own type.
            if (alive && type.IsAssignableFrom(*known->second.type))
                return Viewed(alive, *known->second.type, type);
        }
        Log::InfoFormat("Could not find property tree data under {0}. Defaulting values!", *key);
    }
    if (!type.CanCreateInstance()) {
        Log::ErrorFormat("Cannot create a default instance of {0}.", type.FullName());
        return nullptr;
    }
    Engine::OwnedInstance instance = type.CreateInstance();
    // A shared_ptr to void does not know how to destroy the object, so it takes over the deleter
    // that came with the instance.
    const Engine::InstanceDeleter deleter = instance.get_deleter();
    std::shared_ptr<void> object(instance.release(), deleter);
    if (key != nullptr) defaultObjectsReferences.insert_or_assign(*key, NodeReference{object, &type});
    return object;
}

// Nodes already handed out live on with their holders, but Update and ResetRemovedValues no longer
// find them.
void Config::ClearWeakReferences() {
    deserializedObjectsReferences.clear();
}

void Config::Update(const PropertyTree& patch) {
    // The merge comes first, so the lookups below see the document's sub-trees as they stand after
    // it.
    PropertyTree::Update(patch);
    for (const auto& [key, patchTree] : patch.PropertyTrees()) {
        const PropertyTreePtr* own = PropertyTrees().Find(key);
        if (own == nullptr) continue;
        // Only sub-trees read before have an entry. A default node is not found here; once its key
        // has data, the next read builds a new node from the sub-tree.
        const auto cached = deserializedObjectsReferences.find(*own);
        if (cached == deserializedObjectsReferences.end()) continue;
        const NodeReference& reference = cached->second;
        if (std::shared_ptr<void> alive = reference.object.lock())
            NodeUpdater::Update(alive.get(), *reference.type, *patchTree);
    }
}

void Config::ResetRemovedValues(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // "ads/banner/size" splits into key "ads" and rest "banner/size"; a bare "ads" has no
        // slash, so it is the whole key and the rest is empty.
        const std::size_t slash = path.find('/');
        const std::string_view key = std::string_view(path).substr(0, slash);
        const std::string_view rest =
            slash == std::string::npos ? std::string_view() : std::string_view(path).substr(slash + 1);
        // The sub-tree is what leads to the cached node, so it must still be in the document; once
        // it is gone, the path is skipped.
        const PropertyTreePtr* own = PropertyTrees().Find(key);
        if (own == nullptr) continue;
        const auto cached = deserializedObjectsReferences.find(*own);
        if (cached == deserializedObjectsReferences.end()) continue;
        const NodeReference& reference = cached->second;
        if (std::shared_ptr<void> alive = reference.object.lock())
            NodeUpdater::Reset(alive.get(), *reference.type, rest);
    }
}

void Config::OnObjectChanged() {
    PropertyTree::OnObjectChanged();
    for (const auto& [tree, reference] : deserializedObjectsReferences) {
        // The cache is keyed by owning pointers and only `this` is at hand, so the entries are
        // scanned instead of looked up. Expired trees lock to null and are passed over.
        if (tree.lock().get() != this) continue;
        const std::shared_ptr<void> alive = reference.object.lock();
        if (!alive) return;
        if (auto* watcher = As<IContainerUpdateWatcher>(alive, *reference.type))
            watcher->OwnerContainerUpdated();
        // A node that implements both watcher interfaces gets both calls, the container one first.
        if (auto* watcher = As<IPropertyTreeUpdateWatcher>(alive, *reference.type))
            watcher->OwnerPropertyTreeUpdated();
        return;
    }
}

} // namespace Vantrel::Config
