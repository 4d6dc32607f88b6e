/*
 * Converts values to JSON and back by walking the engine's type descriptions instead of having
 * code for each stored type. Write and Read switch on the kind of a type and recurse through
 * WriteSlot and ReadSlot for whatever a list, map, array or record holds. The two directions
 * mirror each other, so a change to the written form needs its counterpart in the reader. Writing
 * fails by throwing StorageSerializationError, while reading fails by returning false and may
 * leave the target partly filled. The public methods at the end add the step between JSON and
 * text.
 */
#include "game/core/storage/JsonStorageSerializer.h"

#include "engine/core/DateTime.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/JsonTraits.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/ValueOperations.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <typeindex>

namespace Tamsol::Storage {

namespace {

using Json = nlohmann::json;

// Accepts a null type, so callers can report an unregistered type without a check of their own.
// Being [[noreturn]], it can end a function that returns a value.
[[noreturn]] void CannotWrite(const Engine::TypeInfo* type) {
    throw StorageSerializationError("The storage cannot write a value of type " +
                                    (type ? type->FullName() : std::string("<not reflected>")));
}

// Compares the C++ type itself, not its registered name, so the casts that follow a match are to
// the exact type of the value.
template <class T> bool Is(const Engine::TypeInfo& type) {
    return type.CppType() == std::type_index(typeid(T));
}

// Stores the number only if it fits T; otherwise the target stays untouched. The parser keeps
// non-negative integers as unsigned and negative ones as signed, hence two branches. For
// std::int8_t, 200 fails the first (above 127) and -129 the second (below -128).
template <class T> bool ReadInteger(const Json& json, void* value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        *static_cast<T*>(value) = static_cast<T>(number);
        return true;
    }
    // Unsigned numbers have returned by now, so only signed ones pass here. A number with a
    // fraction part, even 5.0, is refused, not rounded.
    if (!json.is_number_integer()) return false;
    const auto number = json.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
    } else {
        // The sign is tested before the cast: for std::uint64_t, -1 would turn into
        // 18446744073709551615, which equals the maximum and would pass the second test.
        if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) return false;
    }
    *static_cast<T*>(value) = static_cast<T>(number);
    return true;
}

// Declared ahead because the slot functions and these two call each other for nested values.
Json Write(const void* value, const Engine::TypeInfo* type);
bool Read(const Json& json, void* value, const Engine::TypeInfo* type);

// A place (a field, a list item, a map value) holding a value of `declared` as `slot` says.
Json WriteSlot(const void* place, const Engine::SlotAccess& slot, const Engine::TypeInfo* declared) {
    switch (slot.kind) {
    case Engine::SlotKind::Value:
        return Write(place, declared);
    case Engine::SlotKind::UniquePointer:
    case Engine::SlotKind::SharedPointer: {
        // An empty pointer becomes JSON null, which ReadSlot turns back into an empty pointer.
        if (slot.pointee(place) == nullptr) return nullptr;
        // The object is written as its actual type, so the fields of a derived record are
        // included. No type name goes into the JSON; ReadSlot creates the declared type. When the
        // actual type is unknown, the declared one is used with the pointer as declared.
        const Engine::TypeInfo* actual = slot.pointeeType(place);
        if (actual == nullptr) return Write(slot.pointee(place), declared);
        return Write(slot.pointeeObject(place), actual);
    }
    case Engine::SlotKind::Handle:
        break; // engine objects are no part of stored data
    }
    // A handle leaves a null in its place, the one value that ReadSlot accepts for it.
    return nullptr;
}

// Fills a place from JSON, the counterpart of WriteSlot. A pointer place gets a new object instead
// of having its present one changed.
bool ReadSlot(const Json& json, void* place, const Engine::SlotAccess& slot,
              const Engine::TypeInfo* declared) {
    switch (slot.kind) {
    case Engine::SlotKind::Value:
        return Read(json, place, declared);
    case Engine::SlotKind::UniquePointer:
    case Engine::SlotKind::SharedPointer: {
        if (json.is_null()) {
            slot.clear(place);
            return true;
        }
        // Without a declared type that can be created there is nothing to read into, so the read
        // fails.
        if (declared == nullptr || !declared->CanCreateInstance()) return false;
        Engine::OwnedInstance instance = declared->CreateInstance();
        // The new instance is read completely before it is handed to the pointer. If the read
        // fails, the place still holds what it held before.
        if (!instance || !Read(json, instance.get(), declared)) return false;
        return slot.reset(place, std::move(instance), *declared);
    }
    case Engine::SlotKind::Handle:
        return json.is_null();
    }
    return false;
}

// Public instance fields only, the most derived declaration of a name first.
template <class Visit> void ForEachStoredField(const Engine::TypeInfo& type, Visit visit) {
    std::set<std::string, std::less<>> seen;
    for (const Engine::FieldInfo* field : type.Fields()) {
        if (!field->IsPublic() || field->IsStatic()) continue;
        // A name is recorded only after the public and static tests, so a private field in a
        // derived type does not hide a public one of the same name in its base.
        if (!seen.insert(field->Name()).second) continue;
        visit(*field);
    }
}

// The pointer is cast only after the type has matched. JSON has no form for dates and time spans,
// so they become text, in formats that ReadPrimitive parses again.
Json WritePrimitive(const void* value, const Engine::TypeInfo& type) {
    if (Is<bool>(type)) return *static_cast<const bool*>(value);
    if (Is<std::int8_t>(type)) return *static_cast<const std::int8_t*>(value);
    if (Is<std::uint8_t>(type)) return *static_cast<const std::uint8_t*>(value);
    if (Is<std::int16_t>(type)) return *static_cast<const std::int16_t*>(value);
    if (Is<std::uint16_t>(type)) return *static_cast<const std::uint16_t*>(value);
    if (Is<std::int32_t>(type)) return *static_cast<const std::int32_t*>(value);
    if (Is<std::uint32_t>(type)) return *static_cast<const std::uint32_t*>(value);
    if (Is<std::int64_t>(type)) return *static_cast<const std::int64_t*>(value);
    if (Is<std::uint64_t>(type)) return *static_cast<const std::uint64_t*>(value);
    // Widening 0.1f directly to double would put 0.10000000149011612 into the text, so floats go
    // through ShortestDouble first.
    if (Is<float>(type)) return Engine::Detail::ShortestDouble(*static_cast<const float*>(value));
    if (Is<double>(type)) return *static_cast<const double*>(value);
    if (Is<std::string>(type)) return *static_cast<const std::string*>(value);
    if (Is<Engine::DateTime>(type))
        return Engine::ToRoundTripString(*static_cast<const Engine::DateTime*>(value));
    if (Is<Engine::TimeSpan>(type))
        return Engine::ToConstantString(*static_cast<const Engine::TimeSpan*>(value));
    // A primitive without a line above stops the save instead of being stored in some approximate
    // form.
    CannotWrite(&type);
}

// Reads strictly, with no conversion between kinds: neither 1 nor "true" reads as a bool, and "5"
// does not read as an integer. A new type needs a line here and in WritePrimitive.
bool ReadPrimitive(const Json& json, void* value, const Engine::TypeInfo& type) {
    if (Is<bool>(type)) {
        if (!json.is_boolean()) return false;
        *static_cast<bool*>(value) = json.get<bool>();
        return true;
    }
    if (Is<std::int8_t>(type)) return ReadInteger<std::int8_t>(json, value);
    if (Is<std::uint8_t>(type)) return ReadInteger<std::uint8_t>(json, value);
    if (Is<std::int16_t>(type)) return ReadInteger<std::int16_t>(json, value);
    if (Is<std::uint16_t>(type)) return ReadInteger<std::uint16_t>(json, value);
    if (Is<std::int32_t>(type)) return ReadInteger<std::int32_t>(json, value);
    if (Is<std::uint32_t>(type)) return ReadInteger<std::uint32_t>(json, value);
    if (Is<std::int64_t>(type)) return ReadInteger<std::int64_t>(json, value);
    if (Is<std::uint64_t>(type)) return ReadInteger<std::uint64_t>(json, value);
    if (Is<float>(type) || Is<double>(type)) {
        // Integers count as numbers too, so a stored 3 reads as 3.0.
        if (!json.is_number()) return false;
        if (Is<float>(type)) {
            *static_cast<float*>(value) = json.get<float>();
        } else {
            *static_cast<double*>(value) = json.get<double>();
        }
        return true;
    }
    if (Is<std::string>(type)) {
        if (json.is_null()) {
            static_cast<std::string*>(value)->clear();
            return true;
        }
        if (!json.is_string()) return false;
        *static_cast<std::string*>(value) = json.get<std::string>();
        return true;
    }
    if (Is<Engine::DateTime>(type)) {
        // The is_string test has to come first, because get_ref throws when the JSON value is not
        // a string.
        return json.is_string() && Engine::TryParseDateTime(json.get_ref<const std::string&>(),
                                                            *static_cast<Engine::DateTime*>(value));
    }
    if (Is<Engine::TimeSpan>(type)) {
        return json.is_string() && Engine::TryParseTimeSpan(json.get_ref<const std::string&>(),
                                                            *static_cast<Engine::TimeSpan*>(value));
    }
    return false;
}

// JSON object keys are text, so each key type needs a text form that ReadKey can turn back: a
// string as it is, the integer 7 as "7", an enumeration value by its name. An enumeration value
// without a name falls back to its number.
std::string KeyText(const void* key, const Engine::TypeInfo* type) {
    if (type == nullptr) CannotWrite(type);
    if (Is<std::string>(*type)) return *static_cast<const std::string*>(key);
    if (type->IsEnum()) {
        const std::int64_t number = type->Operations()->enumeration->get(key);
        const std::string_view name = type->EnumName(number);
        return name.empty() ? std::to_string(number) : std::string(name);
    }
    if (type->IsPrimitive() && !Is<bool>(*type)) {
        const Json number = WritePrimitive(key, *type);
        // Floats, dates and time spans are primitives too, but do not give an integer here, so
        // they go on to the throw below.
        if (number.is_number_integer()) return number.dump();
    }
    CannotWrite(type);
}

// Undoes KeyText. An enumeration tries the text as a name first and then as a number, which covers
// the values written without a name.
bool ReadKey(const std::string& text, void* key, const Engine::TypeInfo* type) {
    if (type == nullptr) return false;
    if (Is<std::string>(*type)) {
        *static_cast<std::string*>(key) = text;
        return true;
    }
    if (type->IsEnum()) {
        if (const auto named = type->EnumValueOf(text)) {
            type->Operations()->enumeration->set(key, *named);
            return true;
        }
    }
    // The text of an integer key is itself valid JSON: "7" parses to the number 7, while "abc"
    // gives nothing and fails the read.
    const std::optional<Json> parsed = Engine::OutsideJson::Parse(text);
    if (!parsed || !parsed->is_number_integer()) return false;
    const Json& number = *parsed;
    if (type->IsEnum()) {
        type->Operations()->enumeration->set(key, number.get<std::int64_t>());
        return true;
    }
    // Goes through the same range checks as a value, so the key "300" is refused for std::uint8_t.
    return ReadPrimitive(number, key, *type);
}

// The lambda given to the list's visit captures nothing, so what it needs travels through the
// state pointer in this struct. The struct and the JSON it points to are locals of Write and
// outlive the calls.
struct ListWrite {
    Json* items;
    const Engine::SlotAccess* slot;
    const Engine::TypeInfo* itemType;
};

// Like ListWrite, but with results going both ways: the loop points item at the next JSON element
// before each visit, and the callback reports through ok.
struct ListRead {
    const Json* item;
    const Engine::SlotAccess* slot;
    const Engine::TypeInfo* itemType;
    bool ok;
};

// The state for the dictionary callback, which also needs the key type to turn keys into text.
struct MapWrite {
    Json* members;
    const Engine::SlotAccess* slot;
    const Engine::TypeInfo* keyType;
    const Engine::TypeInfo* valueType;
};

// Writes one dimension as a JSON array and recurses for the next. The index next is shared by all
// levels and counts elements in row order: for lengths {2, 3} the first inner array takes elements
// 0, 1, 2 and the second 3, 4, 5.
Json WriteArrayLevel(const void* array, const Engine::ArrayOperations& operations,
                     const Engine::TypeInfo& type, const std::size_t* lengths, std::size_t dimension,
                     std::size_t& next) {
    Json level = Json::array();
    for (std::size_t i = 0; i < lengths[dimension]; ++i) {
        // Only the innermost dimension holds elements; the outer ones hold further arrays.
        if (dimension + 1 == type.ArrayRank()) {
            level.push_back(
                WriteSlot(operations.at(array, next++), *operations.itemSlot, type.ElementType()));
        } else {
            level.push_back(WriteArrayLevel(array, operations, type, lengths, dimension + 1, next));
        }
    }
    return level;
}

// Mirrors WriteArrayLevel and must advance next in the same order, or elements would land in the
// wrong places.
bool ReadArrayLevel(const Json& json, void* array, const Engine::ArrayOperations& operations,
                    const Engine::TypeInfo& type, const std::size_t* lengths, std::size_t dimension,
                    std::size_t& next) {
    // Each row must have the length taken from the first one. [[1,2],[3]] gives lengths {2, 2},
    // and its second row fails here. This also keeps next within the reshaped array.
    if (!json.is_array() || json.size() != lengths[dimension]) return false;
    for (const Json& item : json) {
        if (dimension + 1 == type.ArrayRank()) {
            if (!ReadSlot(item, operations.at(array, next++), *operations.itemSlot, type.ElementType()))
                return false;
        } else if (!ReadArrayLevel(item, array, operations, type, lengths, dimension + 1, next)) {
            return false;
        }
    }
    return true;
}

Json Write(const void* value, const Engine::TypeInfo* type) {
    if (type == nullptr) CannotWrite(type);
    const Engine::ValueOperations* operations = type->Operations();
    switch (type->Kind()) {
    case Engine::TypeKind::Primitive:
        return WritePrimitive(value, *type);
    case Engine::TypeKind::Enum:
        // Values are stored as numbers, unlike map keys, which KeyText writes by name.
        return operations->enumeration->get(value);
    case Engine::TypeKind::List: {
        const Engine::ListOperations& list = *operations->list;
        Json items = Json::array();
        ListWrite context{&items, list.itemSlot, type->GenericArguments()[0]};
        const std::size_t count = list.count(value);
        for (std::size_t i = 0; i < count; ++i) {
            list.visit(
                const_cast<void*>(value), i,
                [](void* state, void* item) {
                    auto& write = *static_cast<ListWrite*>(state);
                    write.items->push_back(WriteSlot(item, *write.slot, write.itemType));
                },
                &context);
        }
        return items;
    }
    case Engine::TypeKind::Dictionary: {
        const Engine::DictionaryOperations& map = *operations->dictionary;
        Json members = Json::object();
        MapWrite context{&members, map.valueSlot, type->GenericArguments()[0], type->GenericArguments()[1]};
        map.forEach(
            value,
            [](void* state, const void* key, const void* item) {
                auto& write = *static_cast<MapWrite*>(state);
                (*write.members)[KeyText(key, write.keyType)] = WriteSlot(item, *write.slot, write.valueType);
            },
            &context);
        return members;
    }
    case Engine::TypeKind::Nullable: {
        // The inner pointer is null when the nullable is empty; otherwise the value is written
        // with no wrapper around it.
        const void* inner = operations->nullable->value(value);
        return inner == nullptr ? Json(nullptr) : Write(inner, type->GenericArguments()[0]);
    }
    case Engine::TypeKind::Array: {
        const Engine::ArrayOperations& array = *operations->array;
        std::vector<std::size_t> lengths(type->ArrayRank());
        array.lengths(value, lengths.data());
        std::size_t next = 0;
        return WriteArrayLevel(value, array, *type, lengths.data(), 0, next);
    }
    case Engine::TypeKind::Class:
    case Engine::TypeKind::Interface: {
        // The content of a std::any has no declared type to read it back with, so null is written,
        // and Read accepts nothing else for it.
        if (Is<std::any>(*type)) return nullptr;
        Json members = Json::object();
        ForEachStoredField(*type, [&](const Engine::FieldInfo& field) {
            members[field.Name()] = WriteSlot(field.Address(value), field.Slot(), field.FieldType());
        });
        return members;
    }
    }
    // Reached by kinds without a case above, so a newly added kind fails loudly until it gets one.
    CannotWrite(type);
}

// Every case undoes the one in Write. On failure, containers may already be cleared or partly
// filled, so callers should read into a value they can discard.
bool Read(const Json& json, void* value, const Engine::TypeInfo* type) {
    if (type == nullptr) return false;
    const Engine::ValueOperations* operations = type->Operations();
    switch (type->Kind()) {
    case Engine::TypeKind::Primitive:
        return ReadPrimitive(json, value, *type);
    case Engine::TypeKind::Enum: {
        // Names are accepted as well as the numbers Write produces. An unknown name fails, but a
        // number is set without looking for an enumerator that has it.
        if (json.is_string()) {
            const auto named = type->EnumValueOf(json.get_ref<const std::string&>());
            if (!named) return false;
            operations->enumeration->set(value, *named);
            return true;
        }
        if (!json.is_number_integer()) return false;
        operations->enumeration->set(value, json.get<std::int64_t>());
        return true;
    }
    case Engine::TypeKind::List: {
        const Engine::ListOperations& list = *operations->list;
        if (json.is_null()) {
            list.resize(value, 0);
            return true;
        }
        if (!json.is_array()) return false;
        // Emptying the list first makes all items new. Otherwise items already there would keep
        // old field values wherever the JSON lacks a member.
        list.resize(value, 0);
        list.resize(value, json.size());
        ListRead context{nullptr, list.itemSlot, type->GenericArguments()[0], true};
        // Stops at the first item that fails, since its result in context.ok would otherwise be
        // overwritten by the next one.
        for (std::size_t i = 0; i < json.size() && context.ok; ++i) {
            context.item = &json[i];
            list.visit(
                value, i,
                [](void* state, void* item) {
                    auto& read = *static_cast<ListRead*>(state);
                    read.ok = ReadSlot(*read.item, item, *read.slot, read.itemType);
                },
                &context);
        }
        return context.ok;
    }
    case Engine::TypeKind::Dictionary: {
        const Engine::DictionaryOperations& map = *operations->dictionary;
        map.clear(value);
        if (json.is_null()) return true;
        if (!json.is_object()) return false;
        const Engine::TypeInfo* keyType = type->GenericArguments()[0];
        const Engine::TypeInfo* valueType = type->GenericArguments()[1];
        // Each key is built as a separate instance before it is added, so its type must be
        // creatable. Even an empty object fails for a key type that is not.
        if (keyType == nullptr || !keyType->CanCreateInstance()) return false;
        for (const auto& [name, member] : json.items()) {
            Engine::OwnedInstance key = keyType->CreateInstance();
            if (!key || !ReadKey(name, key.get(), keyType)) return false;
            // The entry is added first and its value is then read in place, so a failing value can
            // leave its key behind in the map.
            void* item = map.add(value, key.get());
            if (item == nullptr || !ReadSlot(member, item, *map.valueSlot, valueType)) return false;
        }
        return true;
    }
    case Engine::TypeKind::Nullable: {
        if (json.is_null()) {
            operations->nullable->reset(value);
            return true;
        }
        return Read(json, operations->nullable->emplace(value), type->GenericArguments()[0]);
    }
    case Engine::TypeKind::Array: {
        const Engine::ArrayOperations& array = *operations->array;
        // Lengths start at zero, so dimensions below an empty one stay zero.
        std::vector<std::size_t> lengths(type->ArrayRank(), 0);
        const Json* level = &json;
        // Takes the shape from the first element at each level: [[1,2,3],[4,5,6]] gives {2, 3}.
        // Whether the other rows agree is checked later by ReadArrayLevel.
        for (std::size_t d = 0; d < lengths.size(); ++d) {
            if (!level->is_array()) return false;
            lengths[d] = level->size();
            // An empty level has no first element to descend into.
            if (lengths[d] == 0) break;
            level = &(*level)[0];
        }
        array.reshape(value, lengths.data());
        // An empty outer array is complete after reshaping. For [[],[]] the lengths are {2, 0},
        // and the call below still checks that both rows are empty.
        if (lengths[0] == 0) return true;
        std::size_t next = 0;
        return ReadArrayLevel(json, value, array, *type, lengths.data(), 0, next);
    }
    case Engine::TypeKind::Class:
    case Engine::TypeKind::Interface: {
        if (Is<std::any>(*type)) return json.is_null();
        if (!json.is_object()) return false;
        bool ok = true;
        ForEachStoredField(*type, [&](const Engine::FieldInfo& field) {
            // The visit cannot be broken off, so after a failure the remaining fields are skipped
            // here. Read-only fields are written but not read back.
            if (!ok || field.IsReadOnly()) return;
            const auto member = json.find(field.Name());
            if (member == json.end()) return;
            ok = ReadSlot(*member, field.Address(value), field.Slot(), field.FieldType());
        });
        return ok;
    }
    }
    return false;
}

} // namespace

std::string JsonStorageSerializer::SerializeValue(const void* value, const Engine::TypeInfo* type) {
    // The arguments ask for no indentation and for non-ASCII text left unescaped. With the replace
    // handler, invalid UTF-8 becomes the replacement character; the default handler would throw
    // and lose the whole save.
    return Write(value, type).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool JsonStorageSerializer::DeserializeValue(std::string_view text, void* value,
                                             const Engine::TypeInfo* type) {
    // Stored text comes from a file that may be damaged: nesting is bounded before anything is built,
    // and a text nested too deep reads as damaged, like any other text that is not JSON.
    const std::optional<Json> json = Engine::OutsideJson::Parse(text);
    if (!json) return false;
    try {
        return Read(*json, value, type);
    } catch (const std::exception&) {
        return false; // a value out of its type's range
    }
}

// Text that does not parse is not null. Deserialize then tries to read it, fails, and reports it
// as unreadable instead of returning an empty pointer.
bool JsonStorageSerializer::IsNull(std::string_view text) {
    const std::optional<Json> json = Engine::OutsideJson::Parse(text);
    return json && json->is_null();
}

} // namespace Tamsol::Storage
