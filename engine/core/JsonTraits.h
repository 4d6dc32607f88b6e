/*
 * Turns C++ values into JSON and back through JsonTraits specialisations chosen at compile time.
 * Containers and pointers call the traits of their element type, and reflected classes go on to
 * WriteFields and ReadFields, so one call walks nested values. The context travels along:
 * PathScope keeps its path in step with the nesting, and its warning count tells list and map
 * readers whether a failed item was already reported. Container readers build a fresh value and
 * move it into place after the last item succeeds, while reflected classes are filled in place.
 */
#pragma once
// How each C++ field type reads from and writes to JSON. Specialise JsonTraits<T> for a type with a
// JSON form of its own; every specialisation follows the same contract:
//
//   static nlohmann::json Write(const T& value, WriteContext& context);
//   static bool Read(const nlohmann::json& json, T& value, ReadContext& context);
//
// Read returns false and leaves `value` as it was when the JSON is of the wrong kind (it may warn
// through the context itself; otherwise the caller warns). Outside input never throws or crashes.
//
// Built in: numbers, bool, std::string, enumerations (written as numbers; read from a number or,
// when the enumeration is reflected, from a value's name), std::vector, Engine::Array (nested
// arrays, one level per dimension), std::map (keys as text: numbers in decimal, enumerations by
// name), std::optional (null when empty), DateTime and TimeSpan (invariant text), reflected classes
// and structs (objects of their serialized fields), std::unique_ptr and std::shared_ptr (null when
// empty; a polymorphic pointee carries "$type", see JsonFields.h), and handle types
// (ReferenceTraits.h) as {"ref": id} or {"resource": "path"}. A std::any has no JSON form here: it
// is written as null and read only from null.
#include <any>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Array.h"
#include "engine/core/DateTime.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ReadContext.h"
#include "engine/core/ReferenceTraits.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"

namespace Engine {

namespace Detail {

// Reads a JSON integer that fits T; anything else (fractions, text, out of range) fails.
template <class T> bool ReadInteger(const nlohmann::json& json, T& value) {
    // The unsigned test comes first because is_number_integer() is also true for unsigned values,
    // and reading a number above the int64_t maximum as signed would wrap. The parser stores
    // non-negative integers as unsigned, so 300 read into a uint8_t ends here: 300 > 255 fails.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        value = static_cast<T>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                number > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
        } else {
            // The sign is tested before the cast, because -1 cast to uint64_t becomes the largest
            // value and would pass as in range for a 64-bit T.
            if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max())
                return false;
        }
        value = static_cast<T>(number);
        return true;
    }
    return false;
}

// The double whose shortest text reads back as `value`: 2.1f is written "2.1", not "2.0999999046325684".
double ShortestDouble(float value);

// The templates call these where they know more than "wrong kind". Since each one raises the
// warning count, a list or map reader that sees the failure adds no second, vaguer warning.
void WarnNotReflected(JsonContext& context);
void WarnUnknownObject(JsonContext& context, std::int64_t id);
void WarnUnknownResource(JsonContext& context, const std::string& path);
void WarnWrongType(JsonContext& context, const std::string& typeName, const TypeInfo& declared);
void WarnNoJsonForm(JsonContext& context);

} // namespace Detail

// Reflected classes and structs: an object of their serialized fields. Reading fills the existing
// value, so members that are absent keep their values.
template <class T, class Enable = void> struct JsonTraits {
    // Types that no specialisation matches land here. A raw pointer, for instance, stops the
    // build, while a class missing from the registry compiles and is reported at run time.
    static_assert(std::is_class_v<T>, "This type has no JSON form: specialise Engine::JsonTraits");

    static nlohmann::json Write(const T& value, WriteContext& context) {
        const TypeInfo* type = TypeOf<T>();
        if (!type) {
            Detail::WarnNotReflected(context);
            return nullptr;
        }
        return WriteFields(*type, &value, context);
    }

    static bool Read(const nlohmann::json& json, T& value, ReadContext& context) {
        // Tested before the type lookup, so a value of the wrong kind is left for the caller to
        // report as a mismatch.
        if (!json.is_object()) return false;
        const TypeInfo* type = TypeOf<T>();
        if (!type) {
            Detail::WarnNotReflected(context);
            return false;
        }
        // ReadFields succeeds for any JSON object, even when single members were rejected. A
        // struct inside a list therefore does not fail the list because of one bad member.
        return ReadFields(*type, &value, json, context);
    }
};

template <> struct JsonTraits<bool> {
    static nlohmann::json Write(bool value, WriteContext&) { return value; }
    static bool Read(const nlohmann::json& json, bool& value, ReadContext&) {
        // Numbers are not taken as booleans: 0 and 1 fail here.
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    }
};

template <class T> struct JsonTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json Write(T value, WriteContext&) {
        // Widening to a 64-bit type of the same signedness keeps the full range: a uint64_t above
        // the int64_t maximum would turn negative if it were written as signed.
        if constexpr (std::is_signed_v<T>) {
            return static_cast<std::int64_t>(value);
        } else {
            return static_cast<std::uint64_t>(value);
        }
    }
    static bool Read(const nlohmann::json& json, T& value, ReadContext&) {
        return Detail::ReadInteger(json, value);
    }
};

template <class T> struct JsonTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static nlohmann::json Write(T value, WriteContext&) {
        if constexpr (std::is_same_v<T, float>) {
            return Detail::ShortestDouble(value);
        } else {
            return value;
        }
    }
    static bool Read(const nlohmann::json& json, T& value, ReadContext&) {
        // Accepts integers as well as fractions, so a member written as 40 fills a float with
        // 40.0f.
        if (!json.is_number()) return false;
        value = static_cast<T>(json.get<double>());
        return true;
    }
};

template <class T> struct JsonTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;

    static nlohmann::json Write(T value, WriteContext& context) {
        return JsonTraits<Underlying>::Write(static_cast<Underlying>(value), context);
    }

    static bool Read(const nlohmann::json& json, T& value, ReadContext&) {
        // A string is looked up only as a value name, so the text "2" is not read as the number 2.
        // Since Write emits numbers, a name in hand-written JSON comes back as a number after a
        // read and a write.
        if (json.is_string()) {
            const TypeInfo* type = TypeOf<T>();
            if (!type) return false;
            const auto named = type->EnumValueOf(json.get_ref<const std::string&>());
            if (!named) return false;
            value = static_cast<T>(*named);
            return true;
        }
        // The number is checked against the range of the underlying type, not against the declared
        // values, so a number without a name is accepted.
        Underlying number{};
        if (!Detail::ReadInteger(json, number)) return false;
        value = static_cast<T>(number);
        return true;
    }
};

template <> struct JsonTraits<std::string> {
    static nlohmann::json Write(const std::string& value, WriteContext&) { return value; }
    static bool Read(const nlohmann::json& json, std::string& value, ReadContext&) {
        if (!json.is_string()) return false;
        value = json.get<std::string>();
        return true;
    }
};

template <class T, class A> struct JsonTraits<std::vector<T, A>> {
    static nlohmann::json Write(const std::vector<T, A>& value, WriteContext& context) {
        nlohmann::json json = nlohmann::json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            JsonContext::PathScope scope(context, i);
            json.push_back(JsonTraits<T>::Write(value[i], context));
        }
        return json;
    }

    // One item of the wrong kind rejects the whole list, so a list is never half read.
    static bool Read(const nlohmann::json& json, std::vector<T, A>& value, ReadContext& context) {
        if (!json.is_array()) return false;
        std::vector<T, A> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            JsonContext::PathScope scope(context, i);
            // Taken before the item is read, to tell a silent failure from one already reported.
            // In a list of lists, a bad value at "[1][0]" is reported by the inner reader; the
            // outer one then finds a higher count and stays quiet.
            const std::size_t warningsBefore = context.WarningCount();
            // Items start from T{}, not from the element now at this index, so members missing in
            // the JSON get default values. T must be default-constructible.
            T item{};
            if (!JsonTraits<T>::Read(json[i], item, context)) {
                if (context.WarningCount() == warningsBefore) context.WarnMismatch(json[i], TypeOf<T>());
                return false;
            }
            items.push_back(std::move(item));
        }
        // Reached only when all items were read; until then the old list is untouched. An empty
        // JSON array gives an empty list.
        value = std::move(items);
        return true;
    }
};

template <class T, class C, class A> struct JsonTraits<std::map<std::string, T, C, A>> {
    using Map = std::map<std::string, T, C, A>;

    static nlohmann::json Write(const Map& value, WriteContext& context) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, item] : value) {
            JsonContext::PathScope scope(context, key);
            // The assignment adds the member even when the item is written as null, so no key is
            // lost.
            json[key] = JsonTraits<T>::Write(item, context);
        }
        return json;
    }

    static bool Read(const nlohmann::json& json, Map& value, ReadContext& context) {
        if (!json.is_object()) return false;
        Map items;
        for (const auto& [key, member] : json.items()) {
            JsonContext::PathScope scope(context, key);
            const std::size_t warningsBefore = context.WarningCount();
            // As with lists, an item starts from T{} and does not merge with the entry the old map
            // holds under this key.
            T item{};
            if (!JsonTraits<T>::Read(member, item, context)) {
                if (context.WarningCount() == warningsBefore) context.WarnMismatch(member, TypeOf<T>());
                return false;
            }
            items.emplace(key, std::move(item));
        }
        // Replaces the whole map: keys that are absent from the JSON disappear, unlike absent
        // members of a reflected class.
        value = std::move(items);
        return true;
    }
};

// Dictionaries with integer or enumeration keys: the keys become member names.
template <class K, class T, class C, class A>
requires(Detail::DictionaryKey<K> &&
         !std::is_same_v<K, std::string>) struct JsonTraits<std::map<K, T, C, A>> {
    using Map = std::map<K, T, C, A>;

    // JSON member names are text, so keys need a form that ReadKey can turn back. An enumeration
    // value without a name, or of a type that is not reflected, falls back to its decimal number.
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            const TypeInfo* type = TypeOf<K>();
            const auto number = static_cast<std::int64_t>(key);
            if (type && !type->EnumName(number).empty()) return std::string(type->EnumName(number));
            return std::to_string(number);
        } else {
            return std::to_string(key);
        }
    }

    static bool ReadKey(const std::string& text, K& key) {
        if constexpr (std::is_enum_v<K>) {
            // Names are tried first, then decimal numbers, which covers both forms that KeyText
            // produces.
            if (const TypeInfo* type = TypeOf<K>()) {
                if (const auto named = type->EnumValueOf(text)) {
                    key = static_cast<K>(*named);
                    return true;
                }
            }
            std::underlying_type_t<K> number{};
            const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
            // from_chars stops at the first character it cannot use, so the end pointer must be
            // checked too: "12x" yields 12 without an error but leaves "x" over. Empty text and
            // numbers out of range fail through ec.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
            key = static_cast<K>(number);
            return true;
        } else {
            const auto result = std::from_chars(text.data(), text.data() + text.size(), key);
            return result.ec == std::errc() && result.ptr == text.data() + text.size();
        }
    }

    static nlohmann::json Write(const Map& value, WriteContext& context) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, item] : value) {
            const std::string name = KeyText(key);
            JsonContext::PathScope scope(context, name);
            json[name] = JsonTraits<T>::Write(item, context);
        }
        return json;
    }

    static bool Read(const nlohmann::json& json, Map& value, ReadContext& context) {
        if (!json.is_object()) return false;
        Map items;
        for (const auto& [name, member] : json.items()) {
            JsonContext::PathScope scope(context, name);
            K key{};
            // A key that cannot be read rejects the whole map. No warning is raised here, so
            // reporting it is up to the caller.
            if (!ReadKey(name, key)) return false;
            const std::size_t warningsBefore = context.WarningCount();
            T item{};
            if (!JsonTraits<T>::Read(member, item, context)) {
                if (context.WarningCount() == warningsBefore) context.WarnMismatch(member, TypeOf<T>());
                return false;
            }
            // Different names can give the same key, as "01" and "1" do for integers. emplace
            // keeps the first one met and ignores the later one.
            items.emplace(key, std::move(item));
        }
        value = std::move(items);
        return true;
    }
};

// Nested arrays, outermost dimension first. Reading needs a rectangular shape of exactly R levels.
template <class T, std::size_t R> struct JsonTraits<Array<T, R>> {
    using Value = Array<T, R>;

    static nlohmann::json Write(const Value& value, WriteContext& context) {
        // One running index into the flat storage, shared by all levels of the recursion. It
        // advances once per element, so the last dimension varies fastest: with lengths {2, 3},
        // the element at [1][0] is number 3.
        std::size_t next = 0;
        return WriteLevel(value, 0, next, context);
    }

    static bool Read(const nlohmann::json& json, Value& value, ReadContext& context) {
        typename Value::Lengths lengths{};
        const nlohmann::json* level = &json;
        // Takes the lengths from the first item of each level: [[1,2,3],[4,5,6]] gives {2, 3}.
        // ReadLevel compares the other items with them later. A length of 0 ends the descent, as
        // there is no first item to look into, and the remaining lengths stay 0.
        for (std::size_t d = 0; d < R; ++d) {
            if (!level->is_array()) return false;
            lengths[d] = level->size();
            if (lengths[d] == 0) break;
            level = &(*level)[0];
        }
        Value items(lengths);
        // Elements go into a separate array, so a failure halfway through leaves the target as it
        // was.
        std::size_t next = 0;
        if (items.Length() > 0 && !ReadLevel(json, items, 0, next, context)) return false;
        value = std::move(items);
        return true;
    }

private:
    // Recurses once per dimension and writes elements only at the innermost one. Both branches run
    // inside the PathScope, so a warning names the full position, such as "[1][2]".
    static nlohmann::json WriteLevel(const Value& value, std::size_t dimension, std::size_t& next,
                                     WriteContext& context) {
        nlohmann::json json = nlohmann::json::array();
        for (std::size_t i = 0; i < value.GetLength(dimension); ++i) {
            JsonContext::PathScope scope(context, i);
            if (dimension + 1 == R) {
                json.push_back(JsonTraits<T>::Write(value[next++], context));
            } else {
                json.push_back(WriteLevel(value, dimension + 1, next, context));
            }
        }
        return json;
    }

    static bool ReadLevel(const nlohmann::json& json, Value& value, std::size_t dimension, std::size_t& next,
                          ReadContext& context) {
        // Rejects ragged input: in [[1,2],[3]] the second row has size 1 where the first row set
        // 2. The test also keeps `next` within the storage, which was sized from the same lengths.
        if (!json.is_array() || json.size() != value.GetLength(dimension)) return false;
        for (std::size_t i = 0; i < json.size(); ++i) {
            JsonContext::PathScope scope(context, i);
            if (dimension + 1 == R) {
                // Unlike the list reader, this one raises no mismatch warning of its own; a silent
                // element failure travels up as false.
                if (!JsonTraits<T>::Read(json[i], value[next++], context)) return false;
            } else if (!ReadLevel(json[i], value, dimension + 1, next, context)) {
                return false;
            }
        }
        return true;
    }
};

template <> struct JsonTraits<DateTime> {
    static nlohmann::json Write(DateTime value, WriteContext&) { return ToSortableString(value); }
    static bool Read(const nlohmann::json& json, DateTime& value, ReadContext&) {
        // The kind is tested first because get_ref throws when the JSON holds anything but a
        // string.
        return json.is_string() && TryParseDateTime(json.get_ref<const std::string&>(), value);
    }
};

template <> struct JsonTraits<TimeSpan> {
    static nlohmann::json Write(TimeSpan value, WriteContext&) { return ToConstantString(value); }
    static bool Read(const nlohmann::json& json, TimeSpan& value, ReadContext&) {
        return json.is_string() && TryParseTimeSpan(json.get_ref<const std::string&>(), value);
    }
};

template <> struct JsonTraits<std::any> {
    static nlohmann::json Write(const std::any& value, WriteContext& context) {
        // An empty std::any is written as null without a warning, since Read turns null back into
        // an empty one and nothing is lost.
        if (value.has_value()) Detail::WarnNoJsonForm(context);
        return nullptr;
    }
    static bool Read(const nlohmann::json& json, std::any& value, ReadContext&) {
        if (!json.is_null()) return false;
        value.reset();
        return true;
    }
};

template <class T> struct JsonTraits<std::optional<T>> {
    static nlohmann::json Write(const std::optional<T>& value, WriteContext& context) {
        if (!value) return nullptr;
        return JsonTraits<T>::Write(*value, context);
    }

    static bool Read(const nlohmann::json& json, std::optional<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        // Reads into a new T rather than the one held now, so a failed read keeps the old content
        // and a successful one does not merge with it.
        T item{};
        if (!JsonTraits<T>::Read(json, item, context)) return false;
        value = std::move(item);
        return true;
    }
};

template <class T> struct JsonTraits<std::unique_ptr<T>> {
    static nlohmann::json Write(const std::unique_ptr<T>& value, WriteContext& context) {
        return WritePointee(value.get(), context);
    }

    // A pointee of a polymorphic type is written as its most derived type, named under "$type".
    static nlohmann::json WritePointee(const T* value, WriteContext& context) {
        if (!value) return nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            // typeid on a dereferenced polymorphic pointer gives the run-time type, so a derived
            // object held through a base pointer is looked up under its own type.
            const TypeInfo* actual = TypeRegistry::Instance().Get(typeid(*value));
            if (!actual) {
                Detail::WarnNotReflected(context);
                return nullptr;
            }
            // dynamic_cast to void* gives the address of the complete object. That is what the
            // field table of the actual type has to work on, because a base subobject may sit at
            // another address.
            nlohmann::json json = WriteFields(*actual, dynamic_cast<const void*>(value), context);
            // Set after the fields, so a field that happened to have the same name could not
            // replace the type name.
            json[std::string(JsonTypeKey)] = actual->FullName();
            return json;
        } else {
            return JsonTraits<T>::Write(*value, context);
        }
    }

    static bool Read(const nlohmann::json& json, std::unique_ptr<T>& value, ReadContext& context) {
        // Null empties the pointer and destroys the object it held. Otherwise a new object is
        // built and the old one is kept until that has succeeded.
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if (!json.is_object()) return false;
        if constexpr (std::is_polymorphic_v<T>) {
            static_assert(std::has_virtual_destructor_v<T>,
                          "A polymorphic owned type needs a virtual destructor");
            const TypeInfo* declared = TypeOf<T>();
            if (!declared) {
                Detail::WarnNotReflected(context);
                return false;
            }
            // Without a type member the declared type itself is created, which works only if it
            // can be instantiated; an abstract base therefore needs the member.
            const TypeInfo* concrete = declared;
            if (const auto named = json.find(JsonTypeKey); named != json.end()) {
                if (!named->is_string()) return false;
                const std::string& typeName = named->get_ref<const std::string&>();
                // Only types derived from the declared one may be created from outside input.
                concrete = TypeRegistry::Instance().Find(typeName);
                // The null test must come first, as the other two use `concrete`. All three must
                // pass before CreateInstance runs, so a rejected name never constructs an object.
                if (!concrete || !declared->IsAssignableFrom(*concrete) || !concrete->CanCreateInstance()) {
                    Detail::WarnWrongType(context, typeName, *declared);
                    return false;
                }
            } else if (!concrete->CanCreateInstance()) {
                Detail::WarnWrongType(context, std::string(), *declared);
                return false;
            }
            OwnedInstance instance = concrete->CreateInstance();
            // The result can be ignored: `json` is known to be an object here, and that is the
            // sole condition on which ReadFields returns false.
            ReadFields(*concrete, instance.get(), json, context);
            // Turns the address of the concrete object into that of its declared base, which can
            // differ under multiple inheritance. The static_cast from void* below adjusts nothing,
            // so it relies on this step.
            void* cast = concrete->Upcast(instance.get(), *declared);
            if (!cast) return false;
            // Ownership is given up only after the upcast has succeeded; on the early return
            // above, `instance` still holds the object. From here `value` deletes it through T,
            // hence the virtual destructor demanded above.
            instance.release();
            value.reset(static_cast<T*>(cast));
            return true;
        } else {
            auto item = std::make_unique<T>();
            // The new object is filled before it is handed over, so a failed read drops it and
            // keeps the old pointee.
            if (!JsonTraits<T>::Read(json, *item, context)) return false;
            value = std::move(item);
            return true;
        }
    }
};

// Shared objects read as a new object of their own, unless the type is a packaged resource (below).
template <class T>
struct JsonTraits<std::shared_ptr<T>, std::enable_if_t<!ResourceReference<std::shared_ptr<T>>>> {
    static nlohmann::json Write(const std::shared_ptr<T>& value, WriteContext& context) {
        return JsonTraits<std::unique_ptr<T>>::WritePointee(value.get(), context);
    }

    static bool Read(const nlohmann::json& json, std::shared_ptr<T>& value, ReadContext& context) {
        std::unique_ptr<T> owned;
        // Shares the unique_ptr rules for null, the type member and creation. Two pointers that
        // shared one object are written as two copies and read back as two separate objects.
        if (!JsonTraits<std::unique_ptr<T>>::Read(json, owned, context)) return false;
        value = std::move(owned);
        return true;
    }
};

// Handles to engine objects: {"ref": id}, resolved by the read context; null for an empty handle.
template <class H> struct JsonTraits<H, std::enable_if_t<ObjectReference<H>>> {
    using Traits = ObjectReferenceTraits<H>;
    using Target = typename Traits::Target;

    static nlohmann::json Write(const H& value, WriteContext& context) {
        const Target* object = Traits::Pointer(value);
        const TypeInfo* type = TypeOf<Target>();
        // An empty handle, an unreflected target and, below, an object without an id are all
        // written as null, with no warning from here.
        if (!object || !type) return nullptr;
        const auto id = context.ObjectId(object, *type);
        if (!id) return nullptr;
        return nlohmann::json{{"ref", *id}};
    }

    static bool Read(const nlohmann::json& json, H& value, ReadContext& context) {
        if (json.is_null()) {
            value = Traits::FromPointer(nullptr);
            return true;
        }
        std::int64_t id = 0;
        // A value that is not an object takes the same exit as one without the member: both give
        // end(), and the || below then keeps it from being dereferenced.
        const auto ref = json.is_object() ? json.find("ref") : json.end();
        if (ref == json.end() || !Detail::ReadInteger(*ref, id)) return false;
        const TypeInfo* type = TypeOf<Target>();
        if (!type) {
            Detail::WarnNotReflected(context);
            return false;
        }
        void* object = context.ResolveObject(id, *type);
        if (!object) {
            Detail::WarnUnknownObject(context, id);
            return false;
        }
        // The pointer arrives as void* and is cast without adjustment, so ResolveObject has to
        // return the address of the Target itself, not of some enclosing object.
        value = Traits::FromPointer(static_cast<Target*>(object));
        return true;
    }
};

// Handles to loaded resources: {"resource": "textures/x"}, resolved by the read context.
template <class H> struct JsonTraits<H, std::enable_if_t<ResourceReference<H>>> {
    using Traits = ResourceReferenceTraits<H>;
    using Target = typename Traits::Target;

    static nlohmann::json Write(const H& value, WriteContext& context) {
        const Target* resource = Traits::Pointer(value);
        const TypeInfo* type = TypeOf<Target>();
        if (!resource || !type) return nullptr;
        // The path is optional: a resource for which the context has none is written as null, like
        // an empty handle.
        auto path = context.ResourcePath(resource, *type);
        if (!path) return nullptr;
        return nlohmann::json{{"resource", std::move(*path)}};
    }

    static bool Read(const nlohmann::json& json, H& value, ReadContext& context) {
        if (json.is_null()) {
            value = Traits::FromPointer(nullptr);
            return true;
        }
        const auto path = json.is_object() ? json.find("resource") : json.end();
        // is_string() guards the get_ref below, which would throw on a number or null.
        if (path == json.end() || !path->is_string()) return false;
        const TypeInfo* type = TypeOf<Target>();
        if (!type) {
            Detail::WarnNotReflected(context);
            return false;
        }
        const std::string& name = path->get_ref<const std::string&>();
        // Both the name and the target type are passed on. A null result is reported with the
        // name, and the handle keeps what it referred to.
        void* resource = context.ResolveResource(name, *type);
        if (!resource) {
            Detail::WarnUnknownResource(context, name);
            return false;
        }
        value = Traits::FromPointer(static_cast<Target*>(resource));
        return true;
    }
};

} // namespace Engine
