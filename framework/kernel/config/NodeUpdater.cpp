/*
 * Applies remote patches to live configuration objects and puts fields back to their defaults.
 * Both entry points ask the object's IExternalUpdateController before they touch its reflected
 * fields. During a patch a nested live object goes back through Update, so it is asked and told in
 * its own right; other nested values are turned into JSON, patched by the mutually recursive Patch
 * functions and read back into their field. PropertyTreeReader does the conversions in both
 * directions. Notifiers run after the fields are written, a nested object's before that of the
 * object holding it.
 */
#include "framework/kernel/config/NodeUpdater.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/JsonFields.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/config/IExternalUpdateController.h"
#include "framework/kernel/config/IExternalUpdateNotifier.h"
#include "framework/kernel/config/PropertyTreeReader.h"
#include "framework/kernel/json/JsonValues.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel::Config {
namespace {

using Engine::TypeInfo;
using Engine::TypeKind;
using json = nlohmann::json;

template <class I> I* As(void* object, const TypeInfo& type) {
    const TypeInfo* contract = Engine::TypeOf<I>();
    if (contract == nullptr) return nullptr;
    return static_cast<I*>(type.Upcast(object, *contract));
}

// By name, else by the field's JSON alias, as the section reader picks fields.
const Engine::FieldInfo* InstanceField(const TypeInfo& type, std::string_view name) {
    return PropertyTreeReader::FieldForKey(type, name);
}

// The live object a class-typed field holds (by value or behind a pointer), with its actual type;
// null when it holds none or is not an object.
std::pair<void*, const TypeInfo*> LiveObject(const Engine::FieldInfo& field, void* object) {
    const TypeInfo* declared = field.FieldType();
    // Text, numbers, lists and dictionaries drop out here and take the JSON route in UpdateFields.
    if (declared == nullptr || (declared->Kind() != TypeKind::Class && declared->Kind() != TypeKind::Interface))
        return {nullptr, nullptr};
    const Serialization::Json::Detail::ResolvedValue value =
        Serialization::Json::Detail::Resolve(field.Address(object), field.Slot(), declared);
    if (value.unknown || value.address == nullptr || value.type == nullptr ||
        value.type->Kind() != TypeKind::Class)
        return {nullptr, nullptr};
    return {const_cast<void*>(value.address), value.type};
}

void LogMissingField(std::string_view key, const TypeInfo& type) {
    Log::ErrorFormat("Could not find field `{0}` for object of type <{1}>", key, type.FullName());
}

// The type of a sequence's items, of a dictionary's values or of a nullable's value.
const TypeInfo* ElementType(const TypeInfo& type) {
    if (type.IsArray()) return type.ElementType();
    const auto arguments = type.GenericArguments();
    if (type.IsDictionary()) return arguments.size() > 1 ? arguments[1] : nullptr;
    return arguments.empty() ? nullptr : arguments[0];
}

bool Patch(json& value, const TypeInfo* type, const PropertyTree& patch);

// A nested value from a patch sub-tree: a new one where there was none, else the old one patched.
// False leaves `value` as it was.
bool PatchMember(json& value, const TypeInfo* type, const PropertyTree& patch) {
    // A null value has nothing to merge into, so the sub-tree becomes the whole value.
    if (value.is_null()) {
        value = PropertyTreeReader::ToJson(type, patch);
        return true;
    }
    // The patch is tried on a copy, so that one refused halfway cannot leave the value half
    // changed.
    json patched = value;
    if (!Patch(patched, type, patch)) return false;
    value = std::move(patched);
    return true;
}

// An element index in decimal; none for any other key.
std::optional<std::size_t> IndexOf(std::string_view key) {
    if (key.empty()) return std::nullopt;
    std::uint32_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The whole key must be digits and fit a signed 32-bit index: "12" gives 12, while "-1", "3x"
    // and "2147483648" give none.
    if (error != std::errc() || end != key.data() + key.size() ||
        index > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return index;
}

bool PatchSequence(json& items, const TypeInfo& type, const PropertyTree& patch) {
    if (!items.is_array()) return false;
    const TypeInfo* element = ElementType(type);
    // The length the patch asks for, one more than its highest index. It is measured before
    // anything changes, so a fixed array can refuse the patch untouched. For a list of two items
    // and the keys "0" and "4" it is 5, and three padding items are added.
    std::size_t needed = 0;
    const auto measure = [&](std::string_view key) {
        const auto index = IndexOf(key);
        if (!index) {
            Log::ErrorFormat("Element key '{0}' of a patch for {1} is not an index; it is skipped.", key,
                             type.FullName());
            return;
        }
        needed = std::max(needed, *index + 1);
    };
    for (const auto& [key, leaf] : patch.Properties())
        measure(key);
    for (const auto& [key, subTree] : patch.PropertyTrees())
        measure(key);
    if (needed > items.size()) {
        if (type.IsArray()) {
            Log::Error("Dynamic expansion of arrays is not supported through reflection. Array will not be "
                       "updated!");
            return false;
        }
        const json padding = PropertyTreeReader::DefaultValue(element);
        while (items.size() < needed)
            items.push_back(padding);
    }
    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        // A key that is not an index was already logged by measure and is passed over here.
        if (const auto index = IndexOf(key)) PatchMember(items[*index], element, *subTree);
    }
    // Leaves are written after sub-trees, so a leaf wins where both name the same index.
    for (const auto& [key, leaf] : patch.Properties()) {
        if (const auto index = IndexOf(key))
            items[*index] = PropertyTreeReader::LeafValue(element, *leaf, key, true);
    }
    return true;
}

bool PatchDictionary(json& entries, const TypeInfo& type, const PropertyTree& patch) {
    if (!entries.is_object()) return false;
    const TypeInfo* value = ElementType(type);
    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        const auto entry = entries.find(std::string(key));
        // Nothing is inserted, so a patch for an absent key is dropped without a log entry, and
        // the iterators stay valid.
        if (entry != entries.end()) PatchMember(*entry, value, *subTree);
    }
    for (const auto& [key, leaf] : patch.Properties()) {
        const auto entry = entries.find(std::string(key));
        if (entry != entries.end()) *entry = PropertyTreeReader::LeafValue(value, *leaf, key, true);
    }
    return true;
}

bool PatchObject(json& object, const TypeInfo& declared, const PropertyTree& patch) {
    if (!object.is_object()) return false;
    // Objects that carry their own type name are not changed in place.
    if (patch.Properties().Find(PropertyTreeReader::InstanceTypeKey) != nullptr) return true;
    const TypeInfo* type = &declared;
    // The stored JSON may name a derived type. Its fields then serve the lookup, so members that
    // the declared type lacks can be patched too. A name that is unknown, or not assignable to the
    // declared type, falls back to the declared type.
    if (const auto named = object.find(Engine::JsonTypeKey); named != object.end() && named->is_string()) {
        const TypeInfo* concrete = Engine::TypeRegistry::Instance().Find(named->get<std::string>());
        if (concrete != nullptr && declared.IsAssignableFrom(*concrete)) type = concrete;
    }
    // Members are the object's stored fields, written under their names.
    const auto member = [&](std::string_view key) -> std::pair<const Engine::FieldInfo*, json*> {
        const Engine::FieldInfo* field = InstanceField(*type, key);
        // The key may be an alias, yet the JSON member is sought under the field's real name. A
        // field without such a member is logged like an unknown one.
        const auto found = field != nullptr ? object.find(field->Name()) : object.end();
        if (found == object.end()) {
            LogMissingField(key, *type);
            return {nullptr, nullptr};
        }
        return {field, &*found};
    };
    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        // A nested patch that is refused leaves this member as it was and does not stop the
        // others.
        if (const auto [field, value] = member(key); field != nullptr)
            PatchMember(*value, field->FieldType(), *subTree);
    }
    for (const auto& [key, leaf] : patch.Properties()) {
        if (const auto [field, value] = member(key); field != nullptr)
            *value = PropertyTreeReader::LeafValue(field->FieldType(), *leaf, field->Name(), true);
    }
    return true;
}

bool Patch(json& value, const TypeInfo* type, const PropertyTree& patch) {
    // Without a type there are no fields or elements to match, so the patch is refused.
    if (type == nullptr) return false;
    switch (type->Kind()) {
    case TypeKind::Nullable:
        // A nullable that holds a value has the same JSON form as the value itself; null was dealt
        // with in PatchMember.
        return Patch(value, ElementType(*type), patch);
    case TypeKind::List:
    case TypeKind::Array:
        return PatchSequence(value, *type, patch);
    case TypeKind::Dictionary:
        return PatchDictionary(value, *type, patch);
    case TypeKind::Class:
    case TypeKind::Interface:
        return PatchObject(value, *type, patch);
    default:
        return true; // a scalar has nothing below it to patch
    }
}

// The object rule on a live object: a nested object is updated in place (the same object stays in
// its field); any other field is read, patched and stored back.
void UpdateFields(void* object, const TypeInfo& type, const PropertyTree& patch) {
    // The same rule as in PatchObject: no part of a patch that names a type is applied in place,
    // though Update still notifies the object.
    if (patch.Properties().Find(PropertyTreeReader::InstanceTypeKey) != nullptr) return;
    for (const auto& [key, subTree] : patch.PropertyTrees()) {
        const Engine::FieldInfo* field = InstanceField(type, key);
        if (field == nullptr) {
            LogMissingField(key, type);
            continue;
        }
        if (const auto [nested, nestedType] = LiveObject(*field, object); nested != nullptr) {
            // Going through Update rather than UpdateFields lets the nested object decline the
            // patch, and has it notified before its owner.
            NodeUpdater::Update(nested, *nestedType, *subTree);
            continue;
        }
        json value = PropertyTreeReader::FieldToJson(*field, object);
        // A refused patch, such as one that would grow a fixed array, stores nothing.
        if (PatchMember(value, field->FieldType(), *subTree))
            PropertyTreeReader::JsonToField(*field, object, value);
    }
    for (const auto& [key, leaf] : patch.Properties()) {
        const Engine::FieldInfo* field = InstanceField(type, key);
        if (field == nullptr) {
            LogMissingField(key, type);
            continue;
        }
        PropertyTreeReader::JsonToField(
            *field, object, PropertyTreeReader::LeafValue(field->FieldType(), *leaf, field->Name(), true));
    }
}

// Gives the field at `path` ("a", "outer/inner") the value a new object of its owner's type has.
bool ResetField(void* object, const TypeInfo& type, std::string_view path) {
    const std::size_t slash = path.find('/');
    // For "outer/inner" the slash is at 5: "outer" is looked up here and "inner" is passed on
    // below. Without a slash, find gives npos and substr takes the whole path.
    const Engine::FieldInfo* field = InstanceField(type, path.substr(0, slash));
    if (field == nullptr) return false;
    if (slash != std::string_view::npos) {
        const auto [nested, nestedType] = LiveObject(*field, object);
        if (nested == nullptr) return false;
        if (!ResetField(nested, *nestedType, path.substr(slash + 1))) return false;
        // Nested owners along the path are told from the innermost outwards; Reset tells the
        // outermost object.
        if (auto* notifier = As<IExternalUpdateNotifier>(nested, *nestedType)) notifier->NotifyUpdatedExternally();
        return true;
    }
    if (!type.CanCreateInstance()) return false;
    // The default is whatever construction leaves in the field. It crosses over as JSON, and the
    // temporary object is destroyed on return.
    const Engine::OwnedInstance fresh = type.CreateInstance();
    return PropertyTreeReader::JsonToField(*field, object, PropertyTreeReader::FieldToJson(*field, fresh.get()));
}

} // namespace

void NodeUpdater::Reset(void* object, const TypeInfo& type, std::string_view path) {
    if (object == nullptr) return;
    // The interface is optional: an object that does not implement it accepts changes.
    if (const auto* controller = As<IExternalUpdateController>(object, type);
        controller != nullptr && !controller->WantsExternalUpdates())
        return;
    if (type.Kind() != TypeKind::Class) return;
    bool changed = false;
    if (path.empty()) {
        // The whole section goes: every field takes its declared default.
        if (!type.CanCreateInstance()) return;
        const Engine::OwnedInstance fresh = type.CreateInstance();
        for (const Engine::FieldInfo* field : type.Fields()) {
            if (field->IsStatic()) continue;
            // The call has to stand before the `||`. The other way round, the first success would
            // short-circuit the later calls and leave the remaining fields as they were.
            changed = PropertyTreeReader::JsonToField(*field, object,
                                                      PropertyTreeReader::FieldToJson(*field, fresh.get())) ||
                      changed;
        }
    } else {
        changed = ResetField(object, type, path);
    }
    // Unlike Update, a reset in which no field reported success sends no notice.
    if (!changed) return;
    if (auto* notifier = As<IExternalUpdateNotifier>(object, type)) notifier->NotifyUpdatedExternally();
}

void NodeUpdater::Update(void* object, const TypeInfo& type, const PropertyTree& patch) {
    if (object == nullptr) return;
    if (const auto* controller = As<IExternalUpdateController>(object, type);
        controller != nullptr && !controller->WantsExternalUpdates())
        return;
    if (type.Kind() != TypeKind::Class) return; // configuration objects are classes
    UpdateFields(object, type, patch);
    // Comes after the fields are written, so handlers see the new values. It also runs when no
    // member of the patch matched a field.
    if (auto* notifier = As<IExternalUpdateNotifier>(object, type)) notifier->NotifyUpdatedExternally();
}

} // namespace Vantrel::Config
