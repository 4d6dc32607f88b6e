/*
 * Turns property trees into configuration objects in two steps: ToJson shapes a tree into JSON
 * that follows a reflected type, and the engine's field reader then fills an object from it.
 * ToJson recurses through lists, arrays, dictionaries and classes, and LeafValue converts a text
 * leaf by the type it is meant for; where no type is known, the kind the JSON reader saw decides.
 * Deserialize ties this together: it chooses the concrete type, creates the instance, reads its
 * fields and runs its callback. NodeUpdater uses the same conversions for patches.
 */
#include "framework/kernel/config/PropertyTreeReader.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/IDeserializationCallback.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/json/JsonProperty.h"
#include "framework/kernel/json/SerializeToJsonAsAttribute.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <typeindex>

namespace Vantrel::Config {
namespace {

using Engine::TypeInfo;
using Engine::TypeKind;
using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonProperty;
using json = nlohmann::json;

constexpr std::string_view Blanks = " \t\r\n\v\f";

// Field readers report values they could not take through the log.
class LoggingReadContext final : public Engine::ReadContext {
protected:
    void OnWarning(std::string_view message) override { Log::Warning(message); }
};

class LoggingWriteContext final : public Engine::WriteContext {
protected:
    void OnWarning(std::string_view message) override { Log::Warning(message); }
};

// The result is a view into the given text and must not outlive it. Text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Folds only the letters A to Z, so the result does not depend on a locale; other bytes must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Optional sign and decimal digits, blanks around them allowed; no fraction, no exponent.
template <class T> bool ParseInteger(std::string_view text, T& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the one sign directly, so "", "+" and "- 5" fail.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // The magnitude is read unsigned and 64 bits wide, so that even the smallest int64_t fits; the
    // range of T is checked afterwards.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Trailing characters fail as well as overflow, so "1.5" is refused rather than cut to 1.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_signed_v<T>) {
        const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (negative) {
            // The negative range reaches one further than the positive. For int8_t the limit is
            // 127: "-128" has the magnitude 128 and takes min() directly, while "-129" fails.
            // Taking min() apart also avoids negating a magnitude that int64_t cannot hold.
            if (magnitude > limit + 1) return false;
            value = magnitude == limit + 1 ? std::numeric_limits<T>::min()
                                           : static_cast<T>(-static_cast<std::int64_t>(magnitude));
        } else {
            if (magnitude > limit) return false;
            value = static_cast<T>(magnitude);
        }
    } else {
        // For unsigned types "-0" is accepted and any other negative number is refused.
        if (negative && magnitude != 0) return false;
        if (magnitude > std::numeric_limits<T>::max()) return false;
        value = static_cast<T>(magnitude);
    }
    return true;
}

// A number in any invariant style: blanks, a leading or trailing sign, parentheses for a negative
// number, group separators, an exponent, the currency sign; also NaN and the infinities.
bool ParseFloating(std::string_view text, double& value) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "NaN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoringCase(text, "Infinity") || EqualsIgnoringCase(text, "+Infinity")) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (EqualsIgnoringCase(text, "-Infinity")) {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    std::string digits;
    digits.reserve(text.size());
    bool negative = false;
    bool signSeen = false;
    bool parentheses = false;
    constexpr std::string_view Currency = "\xC2\xA4"; // the invariant currency sign
    std::string_view rest = text;
    if (rest.starts_with(Currency)) rest = Trim(rest.substr(Currency.size()));
    // In "(1,234.5)" the parentheses make the number negative, the comma is dropped further down
    // and from_chars reads 1234.5, so the result is -1234.5.
    if (!rest.empty() && rest.front() == '(' && rest.back() == ')') {
        parentheses = true;
        rest = Trim(rest.substr(1, rest.size() - 2));
    }
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        signSeen = true;
        rest = Trim(rest.substr(1));
    }
    if (rest.starts_with(Currency)) rest = Trim(rest.substr(Currency.size()));
    if (rest.ends_with(Currency)) rest = Trim(rest.substr(0, rest.size() - Currency.size()));
    // A trailing sign is taken only when there was no leading one: "5-" gives -5, while "-5-"
    // keeps its last minus and fails at from_chars.
    if (!signSeen && !rest.empty() && (rest.back() == '+' || rest.back() == '-')) {
        negative = rest.back() == '-';
        signSeen = true;
        rest = Trim(rest.substr(0, rest.size() - 1));
    }
    // Parentheses already carry the sign, so "(-5)" is refused.
    if (parentheses && signSeen) return false;
    bool decimalPointSeen = false;
    for (const char c : rest) {
        // Commas before the decimal point are dropped without a check of group sizes, so "1,2"
        // reads as 12. After the point a comma is kept, from_chars stops at it and the parse
        // fails.
        if (c == ',' && !decimalPointSeen) continue; // group separator
        if (c == '.') decimalPointSeen = true;
        digits += c;
    }
    // from_chars accepts a leading minus itself. Without this test "--5" would lose one sign above
    // and the other there, and come out as 5.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    value = negative || parentheses ? -parsed : parsed;
    return true;
}

// The primitive types and how their text converts.
bool ParsePrimitive(const TypeInfo& type, std::string_view text, json& value) {
    const std::type_index cpp = type.CppType();
    // Integers are stored as 64-bit JSON numbers, signed or unsigned as T is. After a failed parse
    // the value is still set, to 0, and the false result tells the caller.
    const auto integer = [&]<class T>(T) {
        T number{};
        const bool parsed = ParseInteger(text, number);
        if constexpr (std::is_signed_v<T>) {
            value = static_cast<std::int64_t>(parsed ? number : 0);
        } else {
            value = static_cast<std::uint64_t>(parsed ? number : 0);
        }
        return parsed;
    };
    // Text is taken as it stands, blanks included, whereas flags and numbers are trimmed before
    // they are read.
    if (cpp == typeid(std::string)) {
        value = std::string(text);
        return true;
    }
    if (cpp == typeid(bool)) {
        const std::string_view trimmed = Trim(text);
        const bool isTrue = EqualsIgnoringCase(trimmed, "true");
        value = isTrue;
        // Only the two words count, in any case. "1" sets the value to false and also reports
        // failure.
        return isTrue || EqualsIgnoringCase(trimmed, "false");
    }
    if (cpp == typeid(float) || cpp == typeid(double)) {
        double number = 0;
        const bool parsed = ParseFloating(text, number);
        value = parsed ? number : 0.0;
        return parsed;
    }
    if (cpp == typeid(std::int8_t)) return integer(std::int8_t{});
    if (cpp == typeid(std::uint8_t)) return integer(std::uint8_t{});
    if (cpp == typeid(std::int16_t)) return integer(std::int16_t{});
    if (cpp == typeid(std::uint16_t)) return integer(std::uint16_t{});
    if (cpp == typeid(std::int32_t)) return integer(std::int32_t{});
    if (cpp == typeid(std::uint32_t)) return integer(std::uint32_t{});
    if (cpp == typeid(std::int64_t)) return integer(std::int64_t{});
    if (cpp == typeid(std::uint64_t)) return integer(std::uint64_t{});
    // Other primitive types keep their text form and count as parsed, which leaves their
    // conversion to the reader of the JSON.
    value = std::string(text);
    return true;
}

// The untyped form of a leaf: by the kind the JSON reader saw.
json UntypedLeaf(std::string_view text, JsonObjectType kind) {
    switch (kind) {
    case JsonObjectType::Null:
        return nullptr;
    case JsonObjectType::Boolean:
        return EqualsIgnoringCase(text, "true");
    case JsonObjectType::Number: {
        // The last argument turns exceptions off: text that is not valid JSON gives a discarded
        // value, which is not a number, and the leaf is kept as text.
        json number = json::parse(text.begin(), text.end(), nullptr, false);
        return number.is_number() ? number : json(std::string(text));
    }
    default:
        return std::string(text);
    }
}

using LeafText = PropertyTree::PropertyMap::LeafText;

// The trees' leaves are read as they stand: reading makes no objects for the leaves kept inline.
json UntypedTree(const PropertyTree& tree) {
    // In the array form the keys are dropped and leaves come before sub-trees. In the object form
    // a sub-tree replaces a leaf with the same key.
    if (tree.HasSequentialLayout()) {
        json items = json::array();
        tree.Properties().ForEachLeaf(
            [&](const std::string&, const LeafText& leaf) { items.push_back(UntypedLeaf(leaf.text, leaf.type)); });
        for (const auto& [key, subTree] : tree.PropertyTrees())
            items.push_back(UntypedTree(*subTree));
        return items;
    }
    json object = json::object();
    tree.Properties().ForEachLeaf(
        [&](const std::string& key, const LeafText& leaf) { object[key] = UntypedLeaf(leaf.text, leaf.type); });
    for (const auto& [key, subTree] : tree.PropertyTrees())
        object[std::string(key)] = UntypedTree(*subTree);
    return object;
}

const Engine::FieldInfo* FieldFor(const TypeInfo& type, std::string_view name) {
    return PropertyTreeReader::FieldForKey(type, name);
}

// The type of a sequence's items, of a dictionary's values or of a nullable's value.
const TypeInfo* ElementType(const TypeInfo& type) {
    // A dictionary's value type is its second argument; a list or nullable has its type first.
    // With a null result, LeafValue and ToJson treat the elements as untyped.
    if (type.IsArray()) return type.ElementType();
    const auto arguments = type.GenericArguments();
    if (type.IsDictionary()) return arguments.size() > 1 ? arguments[1] : nullptr;
    return arguments.empty() ? nullptr : arguments[0];
}

// One dimension of an array: elements by index ("0", "1", ...), nested arrays for the inner
// dimensions; a missing element takes the element's default.
json ArrayLevel(const TypeInfo* element, const PropertyTree& tree, std::size_t rank) {
    json items = json::array();
    const std::size_t count = tree.Properties().Count() + tree.PropertyTrees().Count();
    // Elements are asked for by their key, so the order in which the tree holds them does not
    // matter.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key = std::to_string(i);
        const auto* leaf = tree.Properties().Find(key);
        const auto* subTree = tree.PropertyTrees().Find(key);
        if (rank > 1) {
            // With rank 2, child "0" is a whole row, read by the next call at rank 1, where leaves
            // and sub-trees are the elements. A missing row becomes an empty array.
            items.push_back(subTree != nullptr ? ArrayLevel(element, **subTree, rank - 1) : json::array());
        } else if (leaf != nullptr) {
            items.push_back(PropertyTreeReader::LeafValue(element, **leaf, {}, false));
        } else if (subTree != nullptr) {
            items.push_back(PropertyTreeReader::ToJson(element, **subTree));
        } else {
            items.push_back(PropertyTreeReader::DefaultValue(element));
        }
    }
    return items;
}

} // namespace

// Field names are all tried before the first alias, so a field named like the key wins over
// another that has it as an alias, whatever their order. Static fields are passed over, and the
// result is null when nothing matches.
const Engine::FieldInfo* PropertyTreeReader::FieldForKey(const TypeInfo& type, std::string_view key) {
    for (const Engine::FieldInfo* field : type.Fields()) {
        if (!field->IsStatic() && field->Name() == key) return field;
    }
    for (const Engine::FieldInfo* field : type.Fields()) {
        if (field->IsStatic()) continue;
        const auto* alias = field->GetAttribute<Serialization::Json::SerializeToJsonAsAttribute>();
        if (alias != nullptr && alias->Alias() == key) return field;
    }
    return nullptr;
}

// A leaf that is not a JsonProperty has no recorded kind and counts as a string.
JsonObjectType PropertyTreeReader::KindOf(const PropertyTree::Property& leaf) {
    const auto* parsed = dynamic_cast<const JsonProperty*>(&leaf);
    return parsed != nullptr ? parsed->ObjectType : JsonObjectType::String;
}

bool PropertyTreeReader::TryParseValueType(const TypeInfo* type, std::string_view text, json& value,
                                           JsonObjectType jsonObjectType) {
    // This switch only rejects numbers outside the enumeration, which a cast could produce, before
    // any rule of the type applies.
    switch (jsonObjectType) {
    case JsonObjectType::String:
    case JsonObjectType::Object:
    case JsonObjectType::Number:
    case JsonObjectType::Boolean:
    case JsonObjectType::Array:
    case JsonObjectType::Null:
        break;
    default:
        throw ArgumentOutOfRangeException("jsonObjectType", std::to_string(static_cast<int>(jsonObjectType)));
    }
    if (type == nullptr) return false;
    // A nullable is parsed as the type it wraps; LeafValue has already turned the text "null" into
    // a JSON null for it.
    if (type->Kind() == TypeKind::Nullable)
        return TryParseValueType(ElementType(*type), text, value, jsonObjectType);
    if (type->IsPrimitive()) return ParsePrimitive(*type, text, value);
    if (type->IsEnum()) {
        // A number is accepted without a check that some member has it. A name stays text; an
        // unknown one is left in the value too, but with false as the result.
        std::int64_t number = 0;
        if (ParseInteger(text, number)) {
            value = number;
            return true;
        }
        value = std::string(text);
        return type->EnumValueOf(text).has_value();
    }
    // What remains is a leaf where a list, dictionary or object is expected. Scalar kinds hand on
    // their text, and the other kinds give null.
    switch (jsonObjectType) {
    case JsonObjectType::String:
    case JsonObjectType::Number:
    case JsonObjectType::Boolean:
        value = std::string(text);
        break;
    default:
        value = nullptr;
        break;
    }
    return true;
}

json PropertyTreeReader::LeafValue(const TypeInfo* type, const PropertyTree::Property& leaf,
                                   std::string_view name, bool nullInAnyCase) {
    return LeafValue(type, leaf.Value(), KindOf(leaf), name, nullInAnyCase);
}

json PropertyTreeReader::LeafValue(const TypeInfo* type, std::string_view text, JsonObjectType kind,
                                   std::string_view name, bool nullInAnyCase) {
    if (type == nullptr) return UntypedLeaf(text, kind);
    // ToJson passes false, so only the exact "null" counts there; NodeUpdater passes true for the
    // leaves it writes, so "NULL" counts as well. The leaf's kind is not consulted, so a string
    // reading "null" is treated the same.
    if (nullInAnyCase ? EqualsIgnoringCase(text, "null") : text == "null") {
        // Text has no null of its own: it becomes empty. Numbers and flags convert the text as usual.
        if (type->IsPrimitive() && type->CppType() == typeid(std::string)) return std::string();
        if (!type->IsPrimitive() && !type->IsEnum()) return nullptr;
    }
    json value;
    // A failed conversion is logged, not thrown, and the caller gets what the parser left in the
    // value: 0 for a number, false for a flag, the text itself for an unknown enum name.
    if (!TryParseValueType(type, text, value, kind))
        Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", name, text);
    return value;
}

json PropertyTreeReader::DefaultValue(const TypeInfo* type) {
    if (type == nullptr) return nullptr;
    switch (type->Kind()) {
    case TypeKind::Primitive: {
        if (type->CppType() == typeid(std::string)) return std::string();
        if (type->CppType() == typeid(bool)) return false;
        if (type->CppType() == typeid(float) || type->CppType() == typeid(double)) return 0.0;
        for (const std::type_index integer :
             {std::type_index(typeid(std::int8_t)), std::type_index(typeid(std::uint8_t)),
              std::type_index(typeid(std::int16_t)), std::type_index(typeid(std::uint16_t)),
              std::type_index(typeid(std::int32_t)), std::type_index(typeid(std::uint32_t)),
              std::type_index(typeid(std::int64_t)), std::type_index(typeid(std::uint64_t))}) {
            if (type->CppType() == integer) return 0;
        }
        return nullptr; // values with a text form of their own (dates, characters) have no default here
    }
    case TypeKind::Enum:
        return 0;
    case TypeKind::List:
        return json::array();
    case TypeKind::Dictionary:
        return json::object();
    case TypeKind::Class: {
        // The default of a class is what its fields hold right after construction, written as
        // JSON. A type that cannot be created has null instead.
        if (!type->CanCreateInstance()) return nullptr;
        const Engine::OwnedInstance instance = type->CreateInstance();
        LoggingWriteContext context;
        return Engine::WriteFields(*type, instance.get(), context);
    }
    default:
        return nullptr;
    }
}

json PropertyTreeReader::ToJson(const TypeInfo* type, const PropertyTree& tree) {
    if (type == nullptr) return UntypedTree(tree);
    switch (type->Kind()) {
    case TypeKind::Nullable:
        return ToJson(ElementType(*type), tree);
    case TypeKind::List: {
        // Leaves first, then sub-trees, each in the order of the tree; the keys are not looked at.
        const TypeInfo* element = ElementType(*type);
        json items = json::array();
        std::size_t index = 0;
        tree.Properties().ForEachLeaf([&](const std::string&, const LeafText& leaf) {
            items.push_back(LeafValue(element, leaf.text, leaf.type, "array[" + std::to_string(index++) + "]", false));
        });
        for (const auto& [key, subTree] : tree.PropertyTrees())
            items.push_back(ToJson(element, *subTree));
        return items;
    }
    case TypeKind::Array:
        // A reported rank of 0 is read as one dimension.
        return ArrayLevel(ElementType(*type), tree, std::max<std::size_t>(type->ArrayRank(), 1));
    case TypeKind::Dictionary: {
        const TypeInfo* value = ElementType(*type);
        json entries = json::object();
        tree.Properties().ForEachLeaf([&](const std::string& key, const LeafText& leaf) {
            entries[key] = LeafValue(value, leaf.text, leaf.type, "value", false);
        });
        for (const auto& [key, subTree] : tree.PropertyTrees())
            entries[std::string(key)] = ToJson(value, *subTree);
        return entries;
    }
    case TypeKind::Class:
    case TypeKind::Interface: {
        json object = json::object();
        tree.Properties().ForEachLeaf([&](const std::string& key, const LeafText& leaf) {
            if (key == InstanceTypeKey) {
                // A polymorphic member names its concrete type for the field reader.
                if (!leaf.text.empty()) object[std::string(Engine::JsonTypeKey)] = std::string(leaf.text);
                return;
            }
            // The key may be a field name or an alias. Data without a matching field is skipped
            // without a log entry, unlike the members of a patch.
            const Engine::FieldInfo* field = FieldFor(*type, key);
            if (field == nullptr) return;
            // The engine's field reader takes members by field name, whatever name the data used.
            object[field->Name()] = LeafValue(field->FieldType(), leaf.text, leaf.type, field->Name(), false);
        });
        // Sub-trees follow the leaves, so a sub-tree replaces a leaf that led to the same field,
        // for instance when one uses the field's name and the other its alias.
        for (const auto& [key, subTree] : tree.PropertyTrees()) {
            const Engine::FieldInfo* field = FieldFor(*type, key);
            if (field == nullptr) continue;
            object[field->Name()] = ToJson(field->FieldType(), *subTree);
        }
        return object;
    }
    default:
        // A sub-tree where a scalar is expected keeps its shape as untyped JSON, and the field
        // reader has to deal with it.
        return UntypedTree(tree);
    }
}

ConfigObject PropertyTreeReader::Deserialize(const TypeInfo& type, const PropertyTree& tree) {
    const TypeInfo* concrete = &type;
    if (const auto* named = tree.Properties().Find(InstanceTypeKey);
        named != nullptr && !(*named)->Value().empty()) {
        // Outside data may only choose among the types the caller asked for; another name is logged.
        if (const TypeInfo* chosen =
                Utility::ReflectionUtility::ResolveCreatableType((*named)->Value(), type))
            concrete = chosen;
    }
    // The checks apply to the chosen type, not to the requested one, so an interface may be
    // requested as long as the tree names a class that resolves for it.
    if (concrete->Kind() != TypeKind::Class)
        throw NotSupportedException("Only classes are read from configuration, not " + concrete->FullName());
    if (!concrete->CanCreateInstance())
        throw InvalidOperationException("Cannot create an instance of " + concrete->FullName());

    Engine::OwnedInstance instance = concrete->CreateInstance();
    LoggingReadContext context;
    Engine::ReadFields(*concrete, instance.get(), ToJson(concrete, tree), context);
    // The callback comes after the fields are read, so the object can work from its final values,
    // and before the caller receives it. Types that do not implement the interface are passed
    // over.
    if (const TypeInfo* callbackType = Engine::TypeOf<Engine::IDeserializationCallback>()) {
        if (void* callback = concrete->Upcast(instance.get(), *callbackType))
            static_cast<Engine::IDeserializationCallback*>(callback)->OnDeserialization(nullptr);
    }
    // The object is known only as void*, so the shared pointer has to carry the engine's deleter
    // to destroy it properly. release() gives up the first ownership, which keeps the object from
    // being destroyed twice.
    const Engine::InstanceDeleter deleter = instance.get_deleter();
    return {std::shared_ptr<void>(instance.release(), deleter), concrete};
}

json PropertyTreeReader::FieldToJson(const Engine::FieldInfo& field, const void* object) {
    // The context sends the field writer's warnings to the log.
    LoggingWriteContext context;
    return field.WriteJson(object, context);
}

bool PropertyTreeReader::JsonToField(const Engine::FieldInfo& field, void* object, const json& value) {
    LoggingReadContext context;
    // The result is the field reader's own; NodeUpdater::Reset relies on it to decide whether the
    // object is notified.
    return field.ReadJson(object, value, context);
}

} // namespace Vantrel::Config
