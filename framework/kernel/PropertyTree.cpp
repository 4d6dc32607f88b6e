/*
 * Keeps configuration values as named leaves beside named sub-trees and resolves "/" paths across
 * those levels. Reads try the whole key at a level first and then step into the sub-tree named by
 * the first path part, while adds and removes work on one level with the key as given. Structural
 * edits end in RaiseObjectChanged, which a running merge mutes through a flag held by each level.
 * Update merges sub-trees first, then leaves, and tells listeners only once the level has its new
 * content.
 */
#include "framework/kernel/PropertyTree.h"

#include "engine/core/Reflect.h"

#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/logger/Log.h"

#include <utility>
#include <vector>

namespace Vantrel {

namespace {

// Splits "head/rest" at the first separator; false when the key has none.
bool SplitPath(std::string_view key, std::string_view& head, std::string_view& rest) {
    // "a/b/c" gives head "a" and rest "b/c". Both are views into key's own characters, so they are
    // valid only as long as that text lives.
    auto separator = key.find(PropertyTree::ConfigTreeSeparatorChar);
    if (separator == std::string_view::npos) return false;
    head = key.substr(0, separator);
    rest = key.substr(separator + 1);
    return true;
}

} // namespace

bool PropertyTree::ContainsKey(std::string_view key) const {
    return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key);
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
    std::string_view head, rest;
    if (!SplitPath(key, head, rest)) return _properties.ContainsKey(key);
    const PropertyTreePtr* tree = _propertyTrees.Find(head);
    return tree != nullptr && (*tree)->ContainsPropertyKey(rest);
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
    std::string_view head, rest;
    if (!SplitPath(key, head, rest)) return _propertyTrees.ContainsKey(key);
    const PropertyTreePtr* tree = _propertyTrees.Find(head);
    return tree != nullptr && (*tree)->ContainsPropertyTreeKey(rest);
}

PropertyTree::PropertyPtr PropertyTree::AddProperty(std::string_view key, std::string value) {
    auto property = std::make_shared<Property>(std::move(value));
    AddProperty(key, property);
    // The other overload returns nothing, and a refusal need not throw. Comparing the stored
    // pointer with the new one tells a real add from a refused one, where an older leaf or none is
    // found.
    const PropertyPtr* stored = _properties.Find(key);
    return stored != nullptr && *stored == property ? property : nullptr;
}

void PropertyTree::AddProperty(std::string_view key, PropertyPtr value) {
    if (!value) {
        Exceptions::Throw(ArgumentNullException("value"));
        // Exceptions::Throw can return, depending on the exceptions policy, so the return is
        // needed to keep a null leaf out of the map.
        return;
    }
    // The leaf map is asked directly because ContainsPropertyKey would split a "/" key and miss a
    // leaf stored here under the whole key.
    if (_properties.ContainsKey(key) || ContainsPropertyTreeKey(key)) {
        Exceptions::Throw(ArgumentException("A property with the same key '" + std::string(key) +
                                            "' already exists in the property tree. Consider using "
                                            "AddOrUpdateProperty method if you want different behaviour."));
        return;
    }
    _properties.Add(key, std::move(value));
    // Raised after the insertion, so listeners already find the new leaf.
    RaiseObjectChanged();
}

void PropertyTree::AddJsonProperty(std::string_view key, std::string_view text,
                                   Serialization::Json::JsonObjectType type) {
    if (_properties.ContainsKey(key) || ContainsPropertyTreeKey(key)) {
        Exceptions::Throw(ArgumentException("A property with the same key '" + std::string(key) +
                                            "' already exists in the property tree. Consider using "
                                            "AddOrUpdateProperty method if you want different behaviour."));
        return;
    }
    _properties.AddJson(key, text, type);
    RaiseObjectChanged();
}

PropertyTree::PropertyPtr PropertyTree::AddOrUpdateProperty(std::string_view key, std::string value) {
    // The lookup follows paths but the add does not: with a leaf "b" in sub-tree "a", the key
    // "a/b" changes that leaf and raises the event on this level. If nothing is found, a new leaf
    // is stored here under the whole text "a/b", without creating a sub-tree.
    if (PropertyPtr property = GetProperty(key)) {
        property->SetValue(value);
        RaiseObjectChanged();
        return property;
    }
    return AddProperty(key, std::move(value));
}

bool PropertyTree::RemoveProperty(std::string_view key) {
    if (!_properties.Remove(key)) return false;
    RaiseObjectChanged();
    return true;
}

void PropertyTree::AddPropertyTree(std::string_view key, PropertyTreePtr tree) {
    if (!tree) {
        Exceptions::Throw(ArgumentNullException("tree"));
        return;
    }
    if (_propertyTrees.ContainsKey(key) || ContainsPropertyKey(key)) {
        Exceptions::Throw(ArgumentException("A property tree with the same key '" + std::string(key) +
                                            "' already exists in the property tree."));
        return;
    }
    _propertyTrees.Add(key, std::move(tree));
    RaiseObjectChanged();
}

bool PropertyTree::RemovePropertyTree(std::string_view key) {
    if (!_propertyTrees.Remove(key)) return false;
    RaiseObjectChanged();
    return true;
}

PropertyTree::PropertyPtr PropertyTree::GetProperty(std::string_view key) const {
    // Walks down in a loop instead of recursing. For "a/b/c" it looks for that whole key here,
    // then for "b/c" in sub-tree "a", then for "c" in "b". A leaf stored under a whole key
    // therefore wins over one reached by the path.
    const PropertyTree* level = this;
    for (;;) {
        if (const PropertyPtr* property = level->_properties.Find(key)) return *property;
        std::string_view head, rest;
        if (!SplitPath(key, head, rest)) return nullptr;
        const PropertyTreePtr* tree = level->_propertyTrees.Find(head);
        if (tree == nullptr) return nullptr;
        level = tree->get();
        key = rest;
    }
}

PropertyTree::PropertyPtr PropertyTree::GetProperty(std::string_view key, std::string_view defaultValue) {
    PropertyTree* level = this;
    for (;;) {
        if (const PropertyPtr* property = level->_properties.Find(key)) return *property;
        std::string_view head, rest;
        // Only the last path part is left here, so the leaf lands in the level reached. On an
        // empty tree, "a/b" with default "5" first creates sub-tree "a" and then adds "b" with "5"
        // to it.
        if (!SplitPath(key, head, rest)) return level->AddProperty(key, std::string(defaultValue));
        PropertyTreePtr* tree = level->_propertyTrees.Find(head);
        if (tree == nullptr) {
            level->AddPropertyTree(head, std::make_shared<PropertyTree>());
            tree = level->_propertyTrees.Find(head);
            if (tree == nullptr) return nullptr; // refused: a leaf holds that name
        }
        level = tree->get();
        key = rest;
    }
}

PropertyTree::PropertyTreePtr PropertyTree::GetPropertyTree(std::string_view key) const {
    const PropertyTree* level = this;
    for (;;) {
        if (const PropertyTreePtr* tree = level->_propertyTrees.Find(key)) return *tree;
        std::string_view head, rest;
        if (!SplitPath(key, head, rest)) return nullptr;
        const PropertyTreePtr* tree = level->_propertyTrees.Find(head);
        if (tree == nullptr) {
            // Only a missing sub-tree on the way is logged; a missing last name returns null
            // quietly. The logged key is what remains of the path at this level, not the full path
            // asked for.
            Log::Warning("Requested path " + std::string(key) + " cannot be resolved in property tree ");
            return nullptr;
        }
        level = tree->get();
        key = rest;
    }
}

void PropertyTree::Update(const PropertyTree& patch) {
    // Mutes this level only, so its adds and removes lead to a single event at the end. Sub-trees
    // have their own flag and raise their own event when their merge ends.
    _disableEvents = true;
    for (const auto& [key, patchTree] : patch._propertyTrees) {
        if (PropertyTreePtr existing = GetPropertyTree(key)) {
            existing->Update(*patchTree);
        } else {
            // The leaf has to go first, or AddPropertyTree would refuse the key as taken.
            if (GetProperty(key)) RemoveProperty(key);
            AddPropertyTree(key, patchTree);
        }
    }
    std::vector<std::pair<PropertyPtr, std::string>> changed;
    for (const auto& [key, patchProperty] : patch._properties) {
        if (GetPropertyTree(key)) {
            // The text "null" is the one leaf value that may replace a whole sub-tree; with other
            // text the sub-tree stays and a warning is logged.
            if (patchProperty->Value() == "null") {
                RemovePropertyTree(key);
                AddProperty(key, patchProperty);
            } else {
                Log::Warning("The change from PropertyTree to Property is not supported for values other "
                             "than 'null'!");
            }
        } else if (PropertyPtr existing = GetProperty(key)) {
            // Equal values are skipped, so their listeners stay silent. For a change from "1" to
            // "2" the old "1" is saved before the update, because the event sent later needs it.
            if (existing->Value() != patchProperty->Value()) {
                std::string previous = existing->Value();
                existing->Update(patchProperty->Value());
                changed.emplace_back(std::move(existing), std::move(previous));
            }
        } else {
            AddProperty(key, patchProperty);
        }
    }
    // Cleared before listeners run, so a structural change made by one of them raises
    // ObjectChanged again.
    _disableEvents = false;
    for (const auto& [property, previous] : changed)
        property->SendUpdateEvent(previous);
    OnObjectChanged();
}

void PropertyTree::OnObjectChanged() {
    ObjectChanged();
}

void PropertyTree::RaiseObjectChanged() {
    if (!_disableEvents) OnObjectChanged();
}

bool PropertyTree::ContainsContainerKey(std::string_view) const {
    // Thrown directly rather than through Exceptions::Throw, so the policy cannot turn the call
    // into a normal return.
    throw NotSupportedException();
}

void PropertyTree::AddContainer(std::string_view, Data::Container*) {
    throw NotSupportedException();
}

bool PropertyTree::RemoveContainer(std::string_view) {
    throw NotSupportedException();
}

Data::Container* PropertyTree::GetContainer(std::string_view) const {
    throw NotSupportedException();
}

// Configuration types hold trees in fields; the JSON object writer and reader pass them through.
ENGINE_REFLECT(PropertyTree, "Vantrel.PropertyTree");

} // namespace Vantrel
