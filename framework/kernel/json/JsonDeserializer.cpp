/*
 * Builds objects, arrays, maps and plain values from a property tree, guided by run-time type
 * information. The central step picks the concrete type of a sub-tree, creates an instance and
 * fills it as an array, list, dictionary or set of fields, calling itself again for nested
 * sub-trees. Leaves take a shorter way: their text is converted straight into the type of the
 * place that receives it. One set of arguments is passed by reference through the recursion,
 * carrying the field cache, the null treatment and the types allowed in untyped places. Text that
 * fails to convert is logged, and reading goes on with the next value.
 */
#include "framework/kernel/json/JsonDeserializer.h"

#include "engine/core/Array.h"
#include "engine/core/DateTime.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/IDeserializationCallback.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Utf16.h"
#include "engine/core/ValueOperations.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/json/ICustomJsonSerialization.h"
#include "framework/kernel/json/JsonProperty.h"
#include "framework/kernel/json/JsonSerializer.h"
#include "framework/kernel/json/JsonValues.h"
#include "framework/kernel/json/SerializeToJsonAsAttribute.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace Vantrel::Serialization::Json {

using Engine::FieldInfo;
using Engine::SlotAccess;
using Engine::SlotKind;
using Engine::TypeInfo;
using Utility::ReflectionUtility;

namespace {

using Detail::ScalarKind;

using UntypedList = Engine::Array<std::any>;
using UntypedMap = std::map<std::string, std::any>;

constexpr std::string_view NullText = "null";

// A place that holds its value itself.
const SlotAccess& InlineSlot() {
    // Static, so the returned reference stays valid. It describes the value inside a nullable,
    // which is written directly at its address.
    static const SlotAccess slot;
    return slot;
}

// The result of reading one sub-tree: a new object of `type`, or the tree itself.
struct ReadResult {
    // At most one of owned and tree is set. When both are empty nothing was read, and the
    // receiving place is left alone. The type is that of the object really created, which may be
    // derived from the declared one.
    Engine::OwnedInstance owned;
    std::shared_ptr<PropertyTree> tree;
    const TypeInfo* type = nullptr;

    explicit operator bool() const { return owned || tree; }
};

// A leaf that is not a JsonProperty has no recorded JSON type and counts as a string, so its text
// is still converted.
JsonObjectType LeafType(const PropertyTree::Property& leaf) {
    const auto* json = dynamic_cast<const JsonProperty*>(&leaf);
    return json ? json->ObjectType : JsonObjectType::String;
}

void LogConversionFailure(std::string_view name, std::string_view text) {
    Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", name, text);
}

// The object is known only by address and run-time type, so the registry has to find the base. A
// plain cast from void* would give a wrong address for a base that does not lie at the start of
// the object.
template <class T> T* As(void* object, const TypeInfo& type) {
    const TypeInfo* target = Engine::TypeOf<T>();
    return target ? static_cast<T*>(type.Upcast(object, *target)) : nullptr;
}

bool IsPropertyTreeType(const TypeInfo* type) {
    const TypeInfo* tree = Engine::TypeOf<PropertyTree>();
    return type && tree && tree->IsAssignableFrom(*type);
}

bool IsUntyped(const TypeInfo* type) {
    return type && type->CppType() == typeid(std::any);
}

// Visits list item `index` with a callable.
template <class F>
void VisitItem(const Engine::ListOperations& list, void* object, std::size_t index, F&& visit) {
    using Visitor = std::remove_reference_t<F>;
    // The list operation takes a plain function pointer and a context, so the lambda captures
    // nothing and the callable travels as the context. Its address is good only during this call.
    list.visit(
        object, index, [](void* context, void* item) { (*static_cast<Visitor*>(context))(item); }, &visit);
}

// ---- Text to scalar values -------------------------------------------------------------------------

bool IsNumberBlank(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed. The
    // test does not depend on the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberBlanks(std::string_view text) {
    while (!text.empty() && IsNumberBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional sign and decimal digits, blanks around them allowed; false on overflow.
template <class T> bool ParseInteger(std::string_view text, T& value) {
    // The sign is taken off by hand and the digits are read as an unsigned 64-bit magnitude, so
    // one routine serves all widths and the range check comes afterwards.
    text = TrimNumberBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Stops an empty text as well as a sign with nothing after it.
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Digits that do not fit into 64 bits end here as a range error, before the narrower limit of
    // T is looked at.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if constexpr (std::is_signed_v<T>) {
        // The negative side reaches one further than the positive: for an 8-bit T the limit is
        // 127, or 128 after a minus, so "-128" is accepted and "128" is not.
        const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
        if (magnitude > limit) return false;
        // The subtraction wraps in unsigned arithmetic, which is defined. Negating a signed value
        // instead would overflow for the smallest number, whose positive counterpart does not
        // exist in T.
        value = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    } else {
        // For unsigned types "-0" is accepted as zero, while "-1" is refused.
        if (magnitude > std::numeric_limits<T>::max() || (negative && magnitude != 0)) return false;
        value = static_cast<T>(magnitude);
    }
    return true;
}

// Moves the position only when the part is found, so a failed attempt costs the caller nothing.
// The position must not lie beyond the end of the text, or substr throws.
bool SkipText(std::string_view text, std::size_t& at, std::string_view part) {
    if (text.substr(at).starts_with(part)) {
        at += part.size();
        return true;
    }
    return false;
}

// The invariant culture with every number style: blanks, a leading or trailing sign, parentheses,
// group separators in the integer part, a decimal point, an exponent and the currency sign; also
// NaN, Infinity and -Infinity.
template <class T> bool ParseFloating(std::string_view text, T& value) {
    // Two bytes in UTF-8, which is why it is matched as a text and not as a single character.
    constexpr std::string_view currency = "\xC2\xA4"; // U+00A4
    text = TrimNumberBlanks(text);
    // These names are matched exactly, including case, and are settled before the general scan,
    // which accepts nothing but digits as the body of a number.
    if (text == "NaN") {
        value = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "+Infinity") {
        value = std::numeric_limits<T>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        value = -std::numeric_limits<T>::infinity();
        return true;
    }
    std::size_t at = 0;
    bool negative = false;
    bool signed_ = false;
    bool parentheses = false;
    bool currencySeen = false;
    // Each pass takes one prefix, in either order, and the loop ends with the first pass that
    // takes none. An opening parenthesis counts as the sign, so "-(5)" is not accepted: after the
    // minus the parenthesis stays unread and no digit is found.
    for (bool progress = true; progress && at < text.size();) {
        progress = false;
        if (!currencySeen && SkipText(text, at, currency)) {
            currencySeen = progress = true;
        } else if (!signed_ && (text[at] == '-' || text[at] == '+')) {
            negative = text[at++] == '-';
            signed_ = progress = true;
        } else if (!signed_ && text[at] == '(') {
            ++at;
            negative = parentheses = signed_ = progress = true;
        }
    }
    // Collects the number in the plain form that std::from_chars understands: "(1,234.5)" becomes
    // "-1234.5".
    std::string clean;
    clean.reserve(text.size() + 1);
    // std::from_chars accepts a leading minus but no leading plus, so a plus is simply dropped.
    if (negative) clean += '-';
    std::size_t digits = 0;
    // A comma is skipped once a digit has been seen, and the size of the groups is not checked:
    // "12,34" gives 1234. After the decimal point no comma is taken.
    while (at < text.size() && (IsDigit(text[at]) || (text[at] == ',' && digits > 0))) {
        if (text[at] != ',') {
            clean += text[at];
            ++digits;
        }
        ++at;
    }
    if (at < text.size() && text[at] == '.') {
        clean += '.';
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            clean += text[at++];
            ++digits;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while "." alone does
    // not.
    if (digits == 0) return false;
    // The exponent is gathered separately and joined only if it has a digit. For "1e+" the
    // position stays on the "e", and the check for unread text at the end then refuses the whole.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        std::string part = "e";
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            part += text[exponent++];
        const std::size_t exponentDigits = exponent;
        while (exponent < text.size() && IsDigit(text[exponent]))
            part += text[exponent++];
        if (exponent > exponentDigits) {
            clean += part;
            at = exponent;
        }
    }
    if (!currencySeen && SkipText(text, at, currency)) currencySeen = true;
    // A trailing sign is tried only if none came before the number, so "5-" becomes "-5" and "-5-"
    // fails.
    if (!signed_ && at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') clean.insert(clean.begin(), '-');
        ++at;
    } else if (parentheses) {
        // An opening parenthesis has to be closed: "(5" is refused.
        if (at >= text.size() || text[at] != ')') return false;
        ++at;
    }
    // The currency sign may also stand after the trailing sign or the closing parenthesis; if it
    // was met earlier, a second one stays unread and fails the next check.
    if (!currencySeen) SkipText(text, at, currency);
    if (at != text.size()) return false;
    T parsed{};
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), parsed);
    // A number outside the range of T is a failure and does not turn into infinity: "1e39" is
    // refused for a float but read for a double.
    if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) return false;
    value = parsed;
    return true;
}

bool ParseBoolean(std::string_view text, bool& value) {
    // Null characters at the ends are removed along with the blanks.
    while (!text.empty() && (IsNumberBlank(text.front()) || text.front() == '\0'))
        text.remove_prefix(1);
    while (!text.empty() && (IsNumberBlank(text.back()) || text.back() == '\0'))
        text.remove_suffix(1);
    // Only the text is folded to lower case, and only its ASCII letters, so the words passed in
    // have to be lower case already.
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c =
                text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) {
        value = true;
        return true;
    }
    if (equals("false")) {
        value = false;
        return true;
    }
    return false;
}

template <class T> bool ConvertIntegerAs(void* target, std::string_view text) {
    T value{};
    const bool parsed = ParseInteger(text, value);
    *static_cast<T*>(target) = parsed ? value : T{};
    return parsed;
}

// The type must match exactly, because the target is written through a pointer to that very type.
// For a type not listed here nothing is written.
bool ConvertInteger(void* target, std::type_index cpp, std::string_view text) {
    if (cpp == typeid(std::int8_t)) return ConvertIntegerAs<std::int8_t>(target, text);
    if (cpp == typeid(std::uint8_t)) return ConvertIntegerAs<std::uint8_t>(target, text);
    if (cpp == typeid(std::int16_t)) return ConvertIntegerAs<std::int16_t>(target, text);
    if (cpp == typeid(std::uint16_t)) return ConvertIntegerAs<std::uint16_t>(target, text);
    if (cpp == typeid(std::int32_t)) return ConvertIntegerAs<std::int32_t>(target, text);
    if (cpp == typeid(std::uint32_t)) return ConvertIntegerAs<std::uint32_t>(target, text);
    if (cpp == typeid(std::int64_t)) return ConvertIntegerAs<std::int64_t>(target, text);
    if (cpp == typeid(std::uint64_t)) return ConvertIntegerAs<std::uint64_t>(target, text);
    return false;
}

template <class T> bool ConvertFloating(void* target, std::string_view text) {
    T value{};
    const bool parsed = ParseFloating(text, value);
    *static_cast<T*>(target) = parsed ? value : T{};
    return parsed;
}

// Converts text into a scalar value of `type` at `target`. On failure the target receives the failure
// value, except an enumeration, which keeps its value.
bool ConvertScalar(void* target, const TypeInfo& type, std::string_view text) {
    switch (Detail::ScalarKindOf(&type)) {
    case ScalarKind::Boolean: {
        bool value = false;
        const bool parsed = ParseBoolean(text, value);
        *static_cast<bool*>(target) = parsed && value;
        return parsed;
    }
    case ScalarKind::Integer:
        return ConvertInteger(target, type.CppType(), text);
    case ScalarKind::Single:
        return ConvertFloating<float>(target, text);
    case ScalarKind::Double:
        return ConvertFloating<double>(target, text);
    case ScalarKind::Character: {
        auto& character = *static_cast<char16_t*>(target);
        // A single character is taken as itself before numbers are tried: "7" gives the character
        // 7, whereas "65" is read as a code and gives "A". A character that needs two UTF-16 units
        // does not fit and fails unless it can be read as a code.
        if (Engine::Utf16Length(text) == 1) {
            character = Engine::ToUtf16(text)[0];
            return true;
        }
        std::int32_t code = 0;
        if (ParseInteger(text, code) && code >= 0 && code <= 0xFFFF) {
            character = static_cast<char16_t>(code);
            return true;
        }
        character = u'\0';
        return false;
    }
    case ScalarKind::String:
        *static_cast<std::string*>(target) = std::string(text);
        return true;
    case ScalarKind::DateTime: {
        auto& date = *static_cast<Engine::DateTime*>(target);
        if (Engine::TryParseDateTime(text, date)) return true;
        // The parser may have touched the target, so the failure value is written explicitly.
        date = Engine::DateTimeMinValue();
        return false;
    }
    case ScalarKind::TimeSpan: {
        auto& span = *static_cast<Engine::TimeSpan*>(target);
        if (Engine::TryParseTimeSpan(text, span)) return true;
        span = Engine::TimeSpan::zero();
        return false;
    }
    case ScalarKind::Enumeration: {
        std::int64_t number = 0;
        // Numbers are tried before names and are stored without being compared with the named
        // values. The target is written only on success, which is how a failed text leaves the old
        // value in place.
        if (ParseInteger(text, number)) {
            type.Operations()->enumeration->set(target, number);
            return true;
        }
        if (const auto named = type.EnumValueOf(Engine::Trim(text))) {
            type.Operations()->enumeration->set(target, *named);
            return true;
        }
        return false;
    }
    case ScalarKind::None:
        break;
    }
    return false;
}

// False for a null leaf, among others. The callers use it to tell a text in the wrong place, which
// is logged, from a leaf that empties or resets the place.
bool CarriesText(JsonObjectType jsonType) {
    return jsonType == JsonObjectType::String || jsonType == JsonObjectType::Number ||
           jsonType == JsonObjectType::Boolean;
}

// ---- The reader --------------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(DeserializationArgs& args) : _args(args) {}

    ReadResult Tree(const TypeInfo* declared, const std::shared_ptr<PropertyTree>& tree);
    void Dictionary(const PropertyTree& tree, void* dictionary, const TypeInfo& type);
    bool Array(const TypeInfo& type, void* array, const PropertyTree& tree);

    // Stores a leaf converted to the place's type; no null treatment.
    void StoreConverted(void* slot, const SlotAccess& access, const TypeInfo* declared, std::string_view text,
                        JsonObjectType jsonType, std::string_view name);
    // Stores what a sub-tree was read as.
    void StoreResult(void* slot, const SlotAccess& access, const TypeInfo* declared, ReadResult result,
                     std::string_view name);

private:
    void List(const PropertyTree& tree, void* list, const TypeInfo& type);
    void Fields(const PropertyTree& tree, void* object, const TypeInfo& type);

    // Held by reference: the arguments must outlive the reader, and nested reads share the one
    // field cache.
    DeserializationArgs& _args;
};

ReadResult Reader::Tree(const TypeInfo* declared, const std::shared_ptr<PropertyTree>& tree) {
    if (!tree) {
        Exceptions::Throw(ArgumentException("Property tree cannot be null", "propertyTree"));
        return {};
    }
    const TypeInfo* type = declared;
    // An empty type name is treated like a missing one.
    if (const auto* leaf = tree->Properties().Find(JsonSerializer::EncodedTypeKey);
        leaf && !(*leaf)->Value().empty()) {
        const std::string& name = (*leaf)->Value();
        const TypeInfo* named = ReflectionUtility::GetTypeIncludingFormerNames(name);
        // Where a property tree is expected, a name for some other or unknown type is just part of
        // the data. The tree is handed on unread, so nothing in it is lost.
        if (IsPropertyTreeType(declared) && !IsPropertyTreeType(named)) return {nullptr, tree, declared};
        // A name that cannot be resolved changes nothing: the declared type is used, without a log
        // entry.
        if (named) {
            // Outside input selects the type: only the expected type or one derived from it, and in an
            // untyped place only a type the caller allows there (else the tree stays plain data).
            if (IsUntyped(declared) && !_args.AllowsInUntypedPlace(*named)) {
                Log::ErrorFormat(
                    "\"{0}\" names the type '{1}', which this untyped place does not take; the value is read "
                    "as plain data",
                    JsonSerializer::EncodedTypeKey, name);
            } else if (declared && !IsUntyped(declared) && !declared->IsAssignableFrom(*named)) {
                Log::ErrorFormat("\"{0}\" names the type '{1}', which is not a {2}; the value is not read",
                                 JsonSerializer::EncodedTypeKey, name, declared->FullName());
                return {};
            } else {
                type = named;
            }
        }
    }
    // Reached with null when the caller gave no type and the tree named none that could be found.
    if (!type) {
        Exceptions::Throw(ArgumentException("Type cannot be null when deserializing object", "type"));
        return {};
    }
    // Plain data: a sequential tree becomes a list and another tree becomes a map with text keys,
    // with nested values treated the same way. A type name that was refused or not found remains
    // in the map as an ordinary entry.
    if (IsUntyped(type)) {
        if (tree->HasSequentialLayout()) {
            const TypeInfo* listType = Engine::TypeOf<UntypedList>();
            ReadResult result{listType->CreateInstance(), nullptr, listType};
            Array(*listType, result.owned.get(), *tree);
            return result;
        }
        const TypeInfo* mapType = Engine::TypeOf<UntypedMap>();
        ReadResult result{mapType->CreateInstance(), nullptr, mapType};
        Dictionary(*tree, result.owned.get(), *mapType);
        return result;
    }
    // Also catches an untyped or undeclared place whose data names a property tree. No copy is
    // made; the result holds the same tree that came in.
    if (IsPropertyTreeType(type)) return {nullptr, tree, type};
    Engine::OwnedInstance instance = ReflectionUtility::CreateInstance(type);
    if (!instance) {
        Log::ErrorFormat(
            "Can't create an instance of {0} (abstract, or without a parameterless constructor); the "
            "value is not read",
            type->FullName());
        return {};
    }
    ReadResult result{std::move(instance), nullptr, type};
    void* object = result.owned.get();
    // The order of these tests matters. A class that converts itself receives the whole tree even
    // when it is also a list or a dictionary, so that test has to come before theirs.
    if (type->IsArray()) {
        Array(*type, object, *tree);
        return result;
    }
    if (auto* custom = As<ICustomJsonSerialization>(object, *type)) {
        custom->Deserialize(tree);
        return result;
    }
    if (type->IsList()) {
        List(*tree, object, *type);
        return result;
    }
    if (type->IsDictionary()) {
        Dictionary(*tree, object, *type);
    } else {
        Fields(*tree, object, *type);
    }
    // Runs last, once the entries or fields are filled, so the object can rebuild what it derives
    // from them. Arrays, self-converting objects and lists have returned before this point.
    if (auto* callback = As<Engine::IDeserializationCallback>(object, *type))
        callback->OnDeserialization(nullptr);
    return result;
}

void Reader::Fields(const PropertyTree& tree, void* object, const TypeInfo& type) {
    // Leaves are read as they stand: reading makes no objects for the leaves kept inline.
    tree.Properties().ForEachLeaf([&](const std::string& key, const PropertyLeafMap::LeafText& leaf) {
        const FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, _args);
        // Keys without a matching field are skipped silently, so documents may carry extra
        // entries, such as the type name itself.
        if (!field) return;
        JsonDeserializer::ParseAndSetFieldValue(*field, object, leaf.text, leaf.type, _args.stringNullTreatment);
    });
    for (const auto& [key, child] : tree.PropertyTrees()) {
        const FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, _args);
        if (!field) continue;
        // The declared field type is only a starting point; the sub-tree may name a derived type.
        // If nothing could be read, the result is empty and the field keeps its value.
        StoreResult(field->Address(object), field->Slot(), field->FieldType(),
                    Tree(field->FieldType(), child), field->Name());
    }
}

void Reader::List(const PropertyTree& tree, void* list, const TypeInfo& type) {
    // The list operations and the element type are used without a test, so the type has to be a
    // list; Tree checks this before calling.
    const Engine::ListOperations& items = *type.Operations()->list;
    const TypeInfo* element = type.GenericArguments()[0];
    // Elements of these kinds can be made from a text; an untyped element simply keeps the text.
    const bool scalarElements = Detail::ScalarKindOf(element) != ScalarKind::None || IsUntyped(element);
    std::size_t leafIndex = 0;
    tree.Properties().ForEachLeaf([&](const std::string&, const PropertyLeafMap::LeafText& leaf) {
        const std::string name = "array[" + std::to_string(leafIndex++) + "]";
        const JsonObjectType jsonType = leaf.type;
        if (!scalarElements && CarriesText(jsonType)) {
            // A text cannot become an object: the item is left out.
            LogConversionFailure(name, leaf.text);
            return;
        }
        // A null in a list of objects gets this far and still takes up an item, unlike a text that
        // was left out above.
        const std::size_t index = items.count(list);
        items.resize(list, index + 1);
        VisitItem(items, list, index, [&](void* item) {
            StoreConverted(item, *items.itemSlot, element, leaf.text, jsonType, name);
        });
    });
    for (const auto& [key, child] : tree.PropertyTrees()) {
        // Read before the list grows, so a sub-tree that fails adds no empty item.
        ReadResult result = Tree(element, child);
        if (!result) continue;
        const std::size_t index = items.count(list);
        items.resize(list, index + 1);
        VisitItem(items, list, index, [&](void* item) {
            StoreResult(item, *items.itemSlot, element, std::move(result), "array");
        });
    }
}

void Reader::Dictionary(const PropertyTree& tree, void* dictionary, const TypeInfo& type) {
    // The type has to be a dictionary: its two generic arguments and its map operations are used
    // below without a test.
    if (!dictionary) return;
    const auto arguments = type.GenericArguments();
    const TypeInfo* keyType = arguments[0];
    const TypeInfo* valueType = arguments[1];
    const Engine::DictionaryOperations& map = *type.Operations()->dictionary;
    // The key as a value of the key type; null when the text cannot be one.
    auto makeKey = [&](const std::string& text, std::any& key) -> const void* {
        // The key lives in the caller's std::any and the returned address points into it, so that
        // object has to stay alive and unchanged until the entry has been added.
        key = keyType->Operations()->makeDefaultAny();
        void* address = const_cast<void*>(keyType->Operations()->inAny(key));
        if (!ConvertScalar(address, *keyType, text)) {
            LogConversionFailure("key", text);
            // A failed enumeration key drops its entry, since no value was written for it. Other
            // kinds continue with the failure value: in a map with integer keys, the key "x" is
            // entered as 0.
            if (keyType->IsEnum()) return nullptr;
        }
        return address;
    };
    auto add = [&](const void* key, const std::string& text) -> void* {
        // A null result means the key is taken. Nothing is stored for the later entry, whose value
        // is dropped. Different texts can collide too, such as "1" and "+1" as integers.
        void* value = map.add(dictionary, key);
        if (!value) Log::ErrorFormat("An item with the same key has already been added. Key: {0}", text);
        return value;
    };
    tree.Properties().ForEachLeaf([&](const std::string& name, const PropertyLeafMap::LeafText& leaf) {
        std::any key;
        const void* keyAddress = makeKey(name, key);
        if (!keyAddress) return;
        // The entry exists before its value is converted, so a bad text leaves an entry behind
        // that holds the failure value.
        if (void* value = add(keyAddress, name))
            StoreConverted(value, *map.valueSlot, valueType, leaf.text, leaf.type, "value");
    });
    for (const auto& [name, child] : tree.PropertyTrees()) {
        std::any key;
        const void* keyAddress = makeKey(name, key);
        if (!keyAddress) continue;
        // Here the value is read first, so a sub-tree that cannot be read leaves no entry.
        ReadResult result = Tree(valueType, child);
        if (!result) continue;
        if (void* value = add(keyAddress, name))
            StoreResult(value, *map.valueSlot, valueType, std::move(result), "value");
    }
}

bool Reader::Array(const TypeInfo& type, void* array, const PropertyTree& tree) {
    const TypeInfo* element = type.ElementType();
    if (!element || !type.Operations() || !type.Operations()->array) {
        Log::WarningFormat("Could not fetch array element type from array of type {0}", type.FullName());
        return false;
    }
    const Engine::ArrayOperations& items = *type.Operations()->array;
    const std::size_t rank = type.ArrayRank();
    auto count = [](const PropertyTree& level) {
        return level.Properties().Count() + level.PropertyTrees().Count();
    };
    // An element may be a leaf or a sub-tree, so the length of a level is the sum of both.
    std::vector<std::size_t> lengths{count(tree)};
    // If the elements are arrays themselves, nested arrays belong to them and are read by Tree,
    // one element at a time.
    if (!element->IsArray()) {
        // Further dimensions come from the first nested array of each level, as far as the type has them.
        const PropertyTree* level = &tree;
        // For [[1,2,3],[4,5,6]] and a type of rank 2, the outer count is 2 and the first nested
        // array has 3 items, so the lengths are 2 and 3. Only the first array of each level is
        // measured.
        while (lengths.size() < rank) {
            auto first = level->PropertyTrees().begin();
            if (first == level->PropertyTrees().end() || !(*first).value->HasSequentialLayout()) break;
            level = (*first).value.get();
            lengths.push_back(count(*level));
        }
    }
    // Dimensions that the data does not show get length 0. For [1,2] in a two-dimensional array
    // the lengths are 2 and 0, the total is 0 and no element is read.
    lengths.resize(rank, 0);
    items.reshape(array, lengths.data());
    std::size_t total = 1;
    for (std::size_t length : lengths)
        total *= length;
    std::vector<std::size_t> indices(rank, 0);
    // A length of 0 makes the total 0, so the divisions below never meet a zero.
    for (std::size_t k = 0; k < total; ++k) {
        std::size_t rest = k;
        // Splits the flat position with the last dimension running fastest: for lengths 2 and 3,
        // position 4 gives 4 % 3 = 1 for the last index and then 1 % 2 = 1 for the first, so the
        // key is "1/1".
        for (std::size_t d = rank; d-- > 0;) {
            indices[d] = rest % lengths[d];
            rest /= lengths[d];
        }
        // The element's key is its indices joined with "/": "1/0" in two dimensions.
        const PropertyTree* level = &tree;
        for (std::size_t d = 0; d + 1 < rank && level; ++d) {
            const auto* next = level->PropertyTrees().Find(std::to_string(indices[d]));
            level = next ? next->get() : nullptr;
        }
        // A missing row, like an item missing from a short row, leaves its elements as reshape
        // made them. Items beyond the length of the first row are not visited.
        if (!level) continue;
        const std::string last = std::to_string(indices[rank - 1]);
        void* item = items.at(array, k);
        if (const auto* leaf = level->Properties().Find(last)) {
            StoreConverted(item, *items.itemSlot, element, (*leaf)->Value(), LeafType(**leaf), "");
        } else if (const auto* child = level->PropertyTrees().Find(last)) {
            StoreResult(item, *items.itemSlot, element, Tree(element, *child), "");
        }
    }
    return true;
}

void Reader::StoreConverted(void* slot, const SlotAccess& access, const TypeInfo* declared,
                            std::string_view text, JsonObjectType jsonType, std::string_view name) {
    if (!declared) return;
    // A handle cannot be built from text, so the place keeps what it holds, whatever the JSON type
    // of the leaf.
    if (access.kind == SlotKind::Handle) {
        LogConversionFailure(name, text);
        return;
    }
    const bool scalar = Detail::ScalarKindOf(declared) != ScalarKind::None;
    // The place points to its value. Text can fill it only when the pointee is a scalar; for an
    // object type a text is logged, and a leaf without text clears the pointer.
    if (access.kind != SlotKind::Value) {
        if (!scalar) {
            if (CarriesText(jsonType)) {
                LogConversionFailure(name, text);
            } else {
                access.clear(slot);
            }
            return;
        }
        Engine::OwnedInstance value = declared->CreateInstance();
        if (!value) return;
        if (!ConvertScalar(value.get(), *declared, text)) LogConversionFailure(name, text);
        // The new value is stored even if the conversion failed; the pointer then refers to the
        // failure value and is not left null.
        access.reset(slot, std::move(value), *declared);
        return;
    }
    if (IsUntyped(declared)) {
        auto& any = *static_cast<std::any*>(slot);
        // Untyped scalars stay text.
        if (CarriesText(jsonType)) {
            any = std::string(text);
        } else {
            any.reset();
        }
        return;
    }
    if (declared->IsNullable()) {
        const TypeInfo* inner = declared->GenericArguments()[0];
        // The nullable is filled first, and the recursive call then converts into the value inside
        // it. A text that fails therefore leaves the nullable set, not empty.
        void* value = declared->Operations()->nullable->emplace(slot);
        if (value) StoreConverted(value, InlineSlot(), inner, text, jsonType, name);
        return;
    }
    if (scalar) {
        if (!ConvertScalar(slot, *declared, text)) LogConversionFailure(name, text);
        return;
    }
    if (CarriesText(jsonType)) {
        LogConversionFailure(name, text);
        return;
    }
    // A leaf without text puts an object held in place back to its default, if its type offers
    // that operation; otherwise the object stays unchanged.
    if (declared->Operations() && declared->Operations()->resetToDefault)
        declared->Operations()->resetToDefault(slot);
}

void Reader::StoreResult(void* slot, const SlotAccess& access, const TypeInfo* declared, ReadResult result,
                         std::string_view name) {
    // An empty result has already been dealt with where the read failed, so nothing is logged
    // here.
    if (!result || !declared) return;
    // Reads only the type of the result, a plain pointer that stays valid after the owned object
    // has been moved out.
    auto cannotStore = [&] {
        Log::ErrorFormat("A {0} cannot be stored in the {1} '{2}'; it keeps its value",
                         result.type->FullName(), declared->FullName(), name);
    };
    switch (access.kind) {
    case SlotKind::Handle:
        cannotStore();
        return;
    case SlotKind::UniquePointer:
        // A property tree is held by shared pointers and cannot be given to a sole owner, so a
        // result without an owned object is refused.
        if (!result.owned || !access.reset(slot, std::move(result.owned), *result.type)) cannotStore();
        return;
    case SlotKind::SharedPointer:
        // A tree already has shared owners and joins them through share; a newly built object
        // still has a single owner and is handed over through reset.
        if (result.tree) {
            if (!access.share(slot, result.tree, *Engine::TypeOf<PropertyTree>())) cannotStore();
        } else if (!access.reset(slot, std::move(result.owned), *result.type)) {
            cannotStore();
        }
        return;
    case SlotKind::Value:
        break;
    }
    if (IsUntyped(declared)) {
        auto& any = *static_cast<std::any*>(slot);
        if (result.tree) {
            // The std::any then holds the shared pointer to the tree, not the tree itself.
            any = result.tree;
        } else if (result.type->Operations() && result.type->Operations()->moveIntoAny) {
            result.type->Operations()->moveIntoAny(result.owned.get(), any);
        } else {
            cannotStore();
        }
        return;
    }
    // A nullable takes only an object of exactly its inner type. The place and its type are then
    // switched to the inner value, so that the move below applies to it.
    if (declared->IsNullable() && result.owned && result.type == declared->GenericArguments()[0]) {
        slot = declared->Operations()->nullable->emplace(slot);
        declared = result.type;
    }
    const auto* operations = declared->Operations();
    // The types have to be identical. A place that holds its value itself has room for the
    // declared type only, so a derived object cannot be moved in whole and is refused.
    if (result.owned && result.type == declared && operations && operations->moveAssign && slot) {
        operations->moveAssign(slot, result.owned.get());
        return;
    }
    cannotStore();
}

DeserializedObject ToObject(ReadResult result) {
    if (result.tree) return {result.tree, Engine::TypeOf<PropertyTree>()};
    if (!result.owned) return {};
    // A shared pointer to void cannot know how to destroy the object, so the deleter of the owned
    // instance goes along with it.
    const Engine::InstanceDeleter deleter = result.owned.get_deleter();
    return {std::shared_ptr<void>(result.owned.release(), deleter), result.type};
}

} // namespace

DeserializedObject JsonDeserializer::DeserializeFromPropertyTree(const TypeInfo* type,
                                                                 const std::shared_ptr<PropertyTree>& tree) {
    // Default arguments: the default null treatment, and no type may be named for an untyped
    // place.
    DeserializationArgs args;
    return DeserializeFromPropertyTree(type, tree, args);
}

// The arguments stay with the caller, who can set the allowed types beforehand and reuse the field
// cache for further reads, as long as these do not overlap in time.
DeserializedObject JsonDeserializer::DeserializeFromPropertyTree(const TypeInfo* type,
                                                                 const std::shared_ptr<PropertyTree>& tree,
                                                                 DeserializationArgs& args) {
    Reader reader(args);
    return ToObject(reader.Tree(type, tree));
}

bool JsonDeserializer::DeserializeArrayFromPropertyTree(const TypeInfo& arrayType, void* array,
                                                        const PropertyTree& tree, DeserializationArgs& args) {
    Reader reader(args);
    // False means only that the type does not describe an array; elements that fail to convert do
    // not change the result.
    return reader.Array(arrayType, array, tree);
}

void JsonDeserializer::DeserializeDictionaryFromPropertyTree(const PropertyTree& tree,
                                                             DeserializationArgs& args, void* dictionary,
                                                             const TypeInfo& dictionaryType) {
    if (!dictionaryType.IsDictionary()) return;
    Reader reader(args);
    reader.Dictionary(tree, dictionary, dictionaryType);
}

const FieldInfo* JsonDeserializer::GetFieldForKey(std::string_view key, const TypeInfo& type,
                                                  DeserializationArgs& args) {
    // Two passes, so that a real field name wins over an alias: if one field is called "a" and
    // another has the alias "a", the key goes to the first. Within a pass the listing order
    // decides.
    const auto& fields = args.FieldsOf(type);
    for (const FieldInfo* field : fields) {
        if (field->Name() == key) return field;
    }
    for (const FieldInfo* field : fields) {
        const auto* alias = field->GetAttribute<SerializeToJsonAsAttribute>();
        if (alias && alias->Alias() == key) return field;
    }
    return nullptr;
}

void JsonDeserializer::ParseAndSetFieldValue(const FieldInfo& field, void* target, std::string_view text,
                                             JsonObjectType jsonType, StringNullTreatment treatment) {
    void* slot = field.Address(target);
    const TypeInfo* declared = field.FieldType();
    if (!declared) return;
    // The text is compared, not the JSON type, so under the default treatment a quoted "null" also
    // empties the field. With another treatment the word goes through the normal conversion.
    if (treatment == StringNullTreatment::Default && text == NullText) {
        const SlotAccess& access = field.Slot();
        if (access.kind != SlotKind::Value) {
            access.clear(slot);
        } else if (declared->Operations() && declared->Operations()->resetToDefault) {
            declared->Operations()->resetToDefault(slot);
        }
        return;
    }
    // The reader needs arguments to refer to, but storing a leaf looks nothing up in them, so a
    // fresh object does not lose a filled cache.
    DeserializationArgs args(treatment);
    Reader(args).StoreConverted(slot, field.Slot(), declared, text, jsonType, field.Name());
}

std::any JsonDeserializer::GetSerializedValue(const TypeInfo* type, std::string_view text,
                                              std::string_view name, JsonObjectType jsonType) {
    std::any value;
    // The value is returned even after a failure: it is then the failure value of the type, or the
    // original text for an enumeration or a missing type.
    if (!TryParseValueType(type, text, value, jsonType)) LogConversionFailure(name, text);
    return value;
}

bool JsonDeserializer::TryParseValueType(const TypeInfo* type, std::string_view text, std::any& value,
                                         JsonObjectType jsonType) {
    const auto kind = static_cast<std::int32_t>(jsonType);
    // Relies on String and Null being the lowest and highest enumerators; one added outside that
    // range would be refused here.
    if (kind < static_cast<std::int32_t>(JsonObjectType::String) ||
        kind > static_cast<std::int32_t>(JsonObjectType::Null))
        throw ArgumentOutOfRangeException("jsonObjectType", std::to_string(kind));
    // The text is the fallback, stored first so that the early returns below leave it in the
    // result.
    value = std::string(text);
    if (!type) return false;
    // For a nullable the result holds the inner type, not the nullable.
    const TypeInfo* target = type->IsNullable() ? type->GenericArguments()[0] : type;
    // A type that is not a scalar cannot be converted here. The caller gets the text, or an empty
    // value for a leaf without text, and this counts as success.
    if (Detail::ScalarKindOf(target) == ScalarKind::None) {
        if (!CarriesText(jsonType)) value.reset();
        return true;
    }
    // Converting inside a std::any made by the target type gives the result exactly that type,
    // which std::any_cast depends on.
    std::any converted = target->Operations()->makeDefaultAny();
    void* address = const_cast<void*>(target->Operations()->inAny(converted));
    if (target->IsEnum()) {
        // A failed enumeration keeps the text as its value.
        if (!ConvertScalar(address, *target, text)) return false;
        value = std::move(converted);
        return true;
    }
    const bool parsed = ConvertScalar(address, *target, text);
    // Moved in even when parsing failed: "abc" for a 32-bit integer gives false, and the value
    // holds 0.
    value = std::move(converted);
    return parsed;
}

void JsonDeserializer::DeserializeFromContainer(const TypeInfo*, const Data::Container*) {
    throw NotSupportedException("This operation is no longer supported, due to Container being removed");
}

} // namespace Vantrel::Serialization::Json
