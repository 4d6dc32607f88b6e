/*
 * Turns reflected values into compact JSON, and stores values held in abstract places as property
 * trees from which the same JSON can be made later. A write runs from Serialize through Begin into
 * a Writer, whose Value picks a form by the resolved type and recurses through Object, Dictionary,
 * Array and List. For a null value, or a field marked GenericObjectAttribute, the Generic methods
 * read the root object's stored trees instead, found by the path carried in the args.
 * FillGenericDataForObject and SerializeToGenericObject build those trees, so they have to run
 * before a write that should see the data. Both sides must agree on field names, decimal item
 * indices and the two encoded keys.
 */
#include "framework/kernel/json/JsonSerializer.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/ValueOperations.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/GenericObjectAttribute.h"
#include "framework/kernel/json/EncodeInstanceTypeToJsonAttribute.h"
#include "framework/kernel/json/ICustomJsonSerialization.h"
#include "framework/kernel/json/IGenericDataProvider.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/json/JsonUtility.h"
#include "framework/kernel/json/JsonValues.h"
#include "framework/kernel/json/SerializeToJsonAsAttribute.h"
#include "framework/kernel/json/SerializeToJsonAsStringAttribute.h"
#include "framework/kernel/json/SerializeToJsonDirectlyAttribute.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Vantrel::Serialization::Json {

using Engine::FieldInfo;
using Engine::TypeInfo;
using Utility::ReflectionUtility;

namespace {

using Detail::ResolvedValue;
using Detail::ScalarKind;

// The alias changes the name in the JSON text alone. Paths and stored trees use field.Name(), so a
// lookup in generic data must not go through this function.
const std::string& MemberName(const FieldInfo& field) {
    const auto* alias = field.GetAttribute<SerializeToJsonAsAttribute>();
    return alias ? alias->Alias() : field.Name();
}

bool IsAbstractOrInterface(const TypeInfo* type) {
    return type && (type->IsAbstract() || type->IsInterface());
}

// Decides whether an object has to name its own class in the JSON. Object passes the type of the
// actual value, GenericObject the declared one. Without a field, as for the root or an item, the
// attribute on the type alone counts, which is why Value has the separate itemOfAbstract flag.
bool ShouldEncodeInstanceType(const FieldInfo* field, const TypeInfo* type) {
    if (type && type->HasAttribute<EncodeInstanceTypeToJsonAttribute>(true)) return true;
    if (!field) return false;
    if (field->HasAttribute<EncodeInstanceTypeToJsonAttribute>() ||
        field->HasAttribute<GenericObjectAttribute>())
        return true;
    // A field declared as an interface or abstract class, or as a list of such items, does not
    // tell a reader which class to create, so the type is written even without an attribute.
    const TypeInfo* declared = field->FieldType();
    if (IsAbstractOrInterface(declared)) return true;
    return ReflectionUtility::IsListOrArray(declared) &&
           IsAbstractOrInterface(ReflectionUtility::GetArrayTypeElementType(declared));
}

// The name under which stored data and JSON know a type.
std::string StoredTypeName(const TypeInfo& type) {
    return ReflectionUtility::StripAssemblyFullyQualifiedTypeName(type.QualifiedName());
}

// Views the object as a T, or gives null when T itself is not reflected. Upcast supplies the
// address of the T part, which can differ from the object's own address under multiple
// inheritance, so casting object directly would not do.
template <class T> const T* As(const void* object, const TypeInfo& type) {
    const TypeInfo* target = Engine::TypeOf<T>();
    return target ? static_cast<const T*>(type.Upcast(object, *target)) : nullptr;
}

// One write: the output, and the objects whose members are being written (outermost first), so
// that an object met again among its own members ends a cycle instead of recursing without end.
class Writer {
public:
    // Binds to the string behind root.builder, so the builder must exist before a Writer is made
    // and must not be replaced while it runs. Copies of the args share that string, so nested
    // values append to the same text.
    explicit Writer(JsonSerializationArgs& root) : _out(*root.builder) {}

    // `itemOfAbstract`: an item of a list, array or dictionary whose declared item type is abstract,
    // which names its type as a field of that type would.
    void Value(ResolvedValue value, const TypeInfo* declared, std::string_view key, const FieldInfo* field,
               const JsonSerializationArgs& args, bool itemOfAbstract = false);

private:
    void Key(std::string_view key) {
        // An empty key stands for a value without a name, such as the root or an array item; then
        // neither quotes nor a colon are written.
        if (key.empty()) return;
        Quoted(key);
        _out += ':';
    }

    // A "," before every member but the first; a member that writes nothing takes its comma back.
    template <class WriteMember> void Member(bool& first, WriteMember&& write) {
        // Two sizes are kept: before, to drop the comma again, and start, to see whether write()
        // added anything. After {"a":1 a silent member adds a comma and loses it again, and the
        // text goes on as if it had not been visited. first stays unchanged in that case, so a
        // silent first member does not leave the next one with a leading comma.
        const std::size_t before = _out.size();
        if (!first) _out += ',';
        const std::size_t start = _out.size();
        write();
        if (_out.size() == start) {
            _out.resize(before);
            return;
        }
        first = false;
    }

    void Quoted(std::string_view text) {
        _out += '"';
        _out += Serialization::Json::Json::Escape(text);
        _out += '"';
    }

    void Tree(const PropertyTree* tree) {
        if (!tree) {
            _out += "null";
            return;
        }
        _out += JsonParser::GetJsonFromPropertyTree(*tree);
    }

    void Object(const ResolvedValue& value, const FieldInfo* field, const JsonSerializationArgs& args,
                bool itemOfAbstract);
    void Dictionary(const ResolvedValue& value, const JsonSerializationArgs& args);
    void Array(const ResolvedValue& value, const JsonSerializationArgs& args);
    void List(const ResolvedValue& value, const JsonSerializationArgs& args);

    void Generic(std::string_view key, std::shared_ptr<PropertyTree> node, const FieldInfo* field,
                 const JsonSerializationArgs& args, const TypeInfo* declared);
    void GenericObject(std::shared_ptr<PropertyTree> node, const FieldInfo* field,
                       const JsonSerializationArgs& args, const TypeInfo* declared);
    void GenericScalar(const PropertyTree* node, const FieldInfo* field, const TypeInfo& declared);

    std::string& _out;
    std::vector<std::pair<const void*, const TypeInfo*>> _active;
};

void Writer::Value(ResolvedValue value, const TypeInfo* declared, std::string_view key,
                   const FieldInfo* field, const JsonSerializationArgs& args, bool itemOfAbstract) {
    // This has to come before Key: Generic writes the key itself, and writes nothing at all when
    // there is no provider. The value in memory is not looked at; the stored tree alone decides
    // the output.
    if (field && field->HasAttribute<GenericObjectAttribute>()) {
        Generic(key, nullptr, field, args, declared);
        return;
    }
    Key(key);
    if (value.unknown) {
        // A value of any type whose type is not reflected: the member still gets a value.
        Log::ErrorFormat("Unable to parse object {0} of type {1} with key {2}", "(value)", "(not reflected)",
                         key);
        _out += "null";
        return;
    }
    if (!value.address || !value.type) {
        // A null may stand for an object that is kept only as generic data, so with a provider the
        // stored tree is tried before null is written.
        if (!args.dataProvider) {
            _out += "null";
            return;
        }
        // The key is already in the output, so Generic gets an empty one. It also lengthens the
        // path by the field itself, while GenericObject expects a path that already includes the
        // field; deepening in both places would look up "a/a" instead of "a".
        if (declared && (declared->IsDictionary() || declared->IsList() || declared->IsArray())) {
            Generic({}, nullptr, field, args, declared);
        } else {
            GenericObject(nullptr, field, field ? args.GoDeeper(*field) : args, declared);
        }
        return;
    }
    const TypeInfo& type = *value.type;
    const bool asString = field && field->HasAttribute<SerializeToJsonAsStringAttribute>();
    switch (Detail::ScalarKindOf(&type)) {
    case ScalarKind::String:
        Quoted(*static_cast<const std::string*>(value.address));
        return;
    case ScalarKind::Enumeration:
        // The attribute may sit on the field or on the enumeration type; either one gives the
        // quoted text. Otherwise the underlying number is written, unquoted.
        if (asString || type.HasAttribute<SerializeToJsonAsStringAttribute>()) {
            Quoted(Detail::ScalarText(value.address, type));
        } else {
            _out += std::to_string(type.Operations()->enumeration->get(value.address));
        }
        return;
    case ScalarKind::Boolean:
    case ScalarKind::Integer:
    case ScalarKind::Single:
    case ScalarKind::Double:
    case ScalarKind::Character:
        if (asString) {
            Quoted(Detail::ScalarText(value.address, type));
        } else {
            _out += Detail::ScalarText(value.address, type);
        }
        return;
    case ScalarKind::DateTime:
    case ScalarKind::TimeSpan:
        Quoted(Detail::ScalarText(value.address, type));
        return;
    case ScalarKind::None:
        break;
    }
    // From here the order of the tests matters. A property tree or a type with its own
    // serialization may also be a container or have reflected fields, and its own form has to win
    // over those.
    if (const auto* tree = As<PropertyTree>(value.address, type)) {
        Tree(tree);
        return;
    }
    if (const auto* custom = As<ICustomJsonSerialization>(value.address, type)) {
        const std::shared_ptr<PropertyTree> tree = custom->Serialize();
        Tree(tree.get());
        return;
    }
    if (type.IsDictionary()) {
        Dictionary(value, field ? args.GoDeeper(*field) : args);
        return;
    }
    if (type.IsArray()) {
        Array(value, args);
        return;
    }
    // A list type marked SerializeToJsonDirectlyAttribute falls through to Object and is written
    // by its fields, not by its items.
    if (type.IsList() && !type.HasAttribute<SerializeToJsonDirectlyAttribute>(true)) {
        List(value, field ? args.GoDeeper(*field) : args);
        return;
    }
    Object(value, field, field ? args.GoDeeper(*field) : args, itemOfAbstract);
}

void Writer::Object(const ResolvedValue& value, const FieldInfo* field, const JsonSerializationArgs& args,
                    bool itemOfAbstract) {
    const TypeInfo& type = *value.type;
    auto& active = _active;
    // The type is part of the identity because an object and its first member can share one
    // address. Comparing addresses alone would take such a member for a cycle and write null for
    // it.
    const std::pair<const void*, const TypeInfo*> self{value.address, &type};
    if (std::find(active.begin(), active.end(), self) != active.end()) {
        Log::ErrorFormat("A cycle of objects reaches the {0} at '{1}' again; null is written there",
                         type.FullName(), args.currentPath);
        _out += "null";
        return;
    }
    active.push_back(self);
    _out += '{';
    bool first = true;
    // The type comes ahead of the fields, and first is cleared so that the next member gets its
    // comma. An object with no fields then still closes correctly, as a lone type entry in braces.
    if (itemOfAbstract || ShouldEncodeInstanceType(field, &type)) {
        _out += '"';
        _out += JsonSerializer::EncodedTypeKey;
        _out += "\":";
        Quoted(StoredTypeName(type));
        first = false;
    }
    for (const FieldInfo* member :
         JsonUtility::GetSerializableFields(&type, args.dontSerializeFieldAttributesTypes)) {
        const TypeInfo* declared = member->FieldType();
        Member(first, [&] {
            Value(Detail::Resolve(member->Address(value.address), member->Slot(), declared), declared,
                  MemberName(*member), member, args);
        });
    }
    _out += '}';
    // Removing the entry lets the same object appear again as a sibling; only an object still open
    // further out counts as a cycle.
    active.pop_back();
}

void Writer::Dictionary(const ResolvedValue& value, const JsonSerializationArgs& args) {
    const TypeInfo& type = *value.type;
    const auto arguments = type.GenericArguments();
    // Each refusal below writes null instead of nothing, because the member's key and colon may
    // already be in the output and need a value after them.
    if (!type.IsGeneric()) {
        Log::Error("Can't serialize non-generic dictionary");
        _out += "null";
        return;
    }
    if (arguments.size() != 2) {
        Log::Error("Can't serialize dictionary of different number of args than 2!");
        _out += "null";
        return;
    }
    const TypeInfo* keyType = arguments[0];
    const ScalarKind keyKind = Detail::ScalarKindOf(keyType);
    // Keys must have a plain text form, so objects, dates and time spans are refused. Numbers,
    // booleans and enumerations pass, and are quoted below because a JSON member name has to be a
    // string: the key 5 becomes "5".
    if (keyKind == ScalarKind::None || keyKind == ScalarKind::DateTime || keyKind == ScalarKind::TimeSpan) {
        Log::ErrorFormat("Type {0} can't be used as a key in serialized dictionary!", keyType->FullName());
        _out += "null";
        return;
    }
    const Engine::DictionaryOperations& map = *type.Operations()->dictionary;
    // The callback has no captures and gets its state through the void pointer. The context lives
    // on this stack frame, which is enough because it is used while forEach runs.
    struct Context {
        Writer* writer;
        const TypeInfo* keyType;
        const TypeInfo* valueType;
        const Engine::SlotAccess* valueSlot;
        const JsonSerializationArgs* args;
        std::size_t count;
        std::size_t written;
    } context{this, keyType, arguments[1], map.valueSlot, &args, map.count(value.address), 0};
    _out += '{';
    map.forEach(
        value.address,
        [](void* data, const void* key, const void* item) {
            auto& c = *static_cast<Context*>(data);
            c.writer->Quoted(Detail::ScalarText(key, *c.keyType));
            c.writer->_out += ':';
            c.writer->Value(Detail::Resolve(item, *c.valueSlot, c.valueType), c.valueType, {}, nullptr,
                            *c.args, IsAbstractOrInterface(c.valueType));
            // The count was taken up front, so the last entry gets no comma: with three entries,
            // written is 1 and 2 after the first two, which add one, and 3 after the last, which
            // does not.
            if (++c.written < c.count) c.writer->_out += ',';
        },
        &context);
    _out += '}';
}

void Writer::Array(const ResolvedValue& value, const JsonSerializationArgs& args) {
    const TypeInfo& type = *value.type;
    const Engine::ArrayOperations& array = *type.Operations()->array;
    const std::size_t rank = type.ArrayRank();
    std::vector<std::size_t> lengths(rank);
    array.lengths(value.address, lengths.data());
    // products[d]: how many elements one step of dimension d spans.
    std::vector<std::size_t> products(rank);
    std::size_t total = 1;
    // Runs from the innermost dimension outwards. Lengths 2 and 3 give products[1] = 3, the size
    // of a row, and products[0] = 6, the whole array, which is also the total.
    for (std::size_t d = rank; d-- > 0;) {
        total *= lengths[d];
        products[d] = total;
    }
    // With any dimension of length zero the loop below would not run and the member would have no
    // value, so an empty array is written as a single pair of brackets whatever its rank.
    if (total == 0) {
        _out += "[]";
        return;
    }
    const TypeInfo* element = type.ElementType();
    for (std::size_t k = 0; k < total; ++k) {
        // Opens a bracket for each dimension that begins at element k. For 2 by 3, element 0 opens
        // two, element 3 opens one for the second row, and the others open none.
        for (std::size_t d = 0; d < rank; ++d) {
            if (k % products[d] == 0) _out += '[';
        }
        Value(Detail::Resolve(array.at(value.address, k), *array.itemSlot, element), element, {}, nullptr,
              args, IsAbstractOrInterface(element));
        // Closes the dimensions that end at this element, innermost first, and puts a comma after
        // the first one that goes on. For 2 by 3, element 2 writes "]," and element 5 writes "]]",
        // so no comma follows the last element.
        for (std::size_t d = rank; d-- > 0;) {
            if ((k + 1) % products[d] == 0) {
                _out += ']';
            } else {
                _out += ',';
                break;
            }
        }
    }
}

void Writer::List(const ResolvedValue& value, const JsonSerializationArgs& args) {
    const TypeInfo& type = *value.type;
    const Engine::ListOperations& list = *type.Operations()->list;
    const TypeInfo* element = type.GenericArguments()[0];
    struct Context {
        Writer* writer;
        const TypeInfo* element;
        const Engine::SlotAccess* slot;
        JsonSerializationArgs args;
    };
    _out += '[';
    const std::size_t count = list.count(value.address);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) _out += ',';
        // Each item has its own path, so generic data below it can be found: item 0 of a list at
        // "items" is written at "items/0".
        Context context{this, element, list.itemSlot, args.GoDeeper(i)};
        // The visit may write a std::vector<bool> item back; it writes the value it read.
        list.visit(
            const_cast<void*>(value.address), i,
            [](void* data, void* item) {
                auto& c = *static_cast<Context*>(data);
                c.writer->Value(Detail::Resolve(item, *c.slot, c.element), c.element, {}, nullptr, c.args,
                                IsAbstractOrInterface(c.element));
            },
            &context);
    }
    _out += ']';
}

// The text of a scalar node of generic data, or the type's default when it has none.
void Writer::GenericScalar(const PropertyTree* node, const FieldInfo* field, const TypeInfo& declared) {
    std::string text;
    if (node) {
        if (const auto leaf = node->GetProperty(JsonSerializer::EncodedValueKey)) text = leaf->Value();
    }
    const ScalarKind kind = Detail::ScalarKindOf(&declared);
    switch (kind) {
    case ScalarKind::Enumeration: {
        std::int64_t number = 0;
        // The stored text may be a name or a number, and names are tried first. Text that is
        // neither ends up as 0, because strtoll returns 0 when it finds no digits; empty text that
        // matches no name also stays 0.
        if (const auto named = declared.EnumValueOf(text)) {
            number = *named;
        } else if (!text.empty()) {
            number = std::strtoll(text.c_str(), nullptr, 10);
        }
        const bool asString = declared.HasAttribute<SerializeToJsonAsStringAttribute>() ||
                              (field && field->HasAttribute<SerializeToJsonAsStringAttribute>());
        if (asString) {
            // A number without a name in the enumeration is written as quoted digits, so 7 becomes
            // "7" and the member is still a string.
            const std::string_view name = declared.EnumName(number);
            Quoted(name.empty() ? std::to_string(number) : std::string(name));
        } else {
            _out += std::to_string(number);
        }
        return;
    }
    // Stored text goes out as it stands. A missing node or value leaves the text empty, and a
    // default is needed because nothing after the colon would be broken JSON.
    case ScalarKind::Boolean:
        _out += text.empty() ? "false" : text;
        return;
    case ScalarKind::Integer:
    case ScalarKind::Single:
    case ScalarKind::Double:
        _out += text.empty() ? "0" : text;
        return;
    case ScalarKind::Character:
        Quoted(text.empty() ? "0" : text);
        return;
    default:
        Quoted(text);
        return;
    }
}

void Writer::Generic(std::string_view key, std::shared_ptr<PropertyTree> node, const FieldInfo* field,
                     const JsonSerializationArgs& outer, const TypeInfo* declared) {
    // Adds the field's step to the path here, so callers pass the path of the enclosing value.
    // Callers without a field, such as the item loop below, have to deepen it beforehand.
    const JsonSerializationArgs args = field ? outer.GoDeeper(*field) : outer;
    // Returning before Key keeps the output untouched, which is what lets Member take its comma
    // back. With the key already written, a name without a value would remain.
    if (!args.dataProvider) {
        Log::ErrorFormat("Could not serialize generic data of the {0}",
                         declared ? declared->FullName() : "(unknown)");
        return;
    }
    Key(key);
    if (!declared) {
        _out += "null";
        return;
    }
    const ScalarKind kind = Detail::ScalarKindOf(declared);
    if (kind != ScalarKind::None && kind != ScalarKind::DateTime && kind != ScalarKind::TimeSpan) {
        // A node handed down by the enclosing tree is used as it is; the provider is asked by path
        // only when there is none.
        if (!node) node = args.dataProvider->GetGenericData(args.currentPath);
        GenericScalar(node.get(), field, *declared);
        return;
    }
    if (ReflectionUtility::IsDictionary(declared)) {
        if (declared->GenericArguments().size() < 2)
            throw ArgumentException("Cannot serialize non-generic dictionary");
        if (!node) node = args.dataProvider->GetGenericData(args.currentPath);
        if (!node) {
            _out += "null";
            return;
        }
        const TypeInfo* valueType = declared->GenericArguments()[1];
        const FieldInfo* valueField = ReflectionUtility::GetDictionaryValueFieldInfo(declared);
        _out += '{';
        bool first = true;
        for (const auto& [entryKey, entry] : node->PropertyTrees())
            Member(first, [&] { Generic(entryKey, entry, valueField, args, valueType); });
        _out += '}';
        return;
    }
    if (ReflectionUtility::IsListOrArray(declared)) {
        if (!node) node = args.dataProvider->GetGenericData(args.currentPath);
        if (!node) {
            _out += "null";
            return;
        }
        const TypeInfo* element = ReflectionUtility::GetArrayTypeElementType(declared);
        _out += '[';
        const std::size_t count = node->PropertyTrees().Count();
        // Items are looked up by their decimal index, not taken in the order of the tree, so "10"
        // cannot end up ahead of "2". An index without a sub-tree passes null, and the inner call
        // then asks the provider by path.
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) _out += ',';
            const auto* item = node->PropertyTrees().Find(std::to_string(i));
            Generic({}, item ? *item : nullptr, nullptr, args.GoDeeper(i), element);
        }
        _out += ']';
        return;
    }
    GenericObject(std::move(node), field, args, declared);
}

void Writer::GenericObject(std::shared_ptr<PropertyTree> node, const FieldInfo* field,
                           const JsonSerializationArgs& args, const TypeInfo* declared) {
    // Remembers where the node came from. One fetched from the provider here must name its type,
    // while one handed down by an enclosing tree names it only if the field or declared type asks
    // for it.
    bool fetched = false;
    if (!node && args.dataProvider) {
        node = args.dataProvider->GetGenericData(args.currentPath);
        fetched = true;
    }
    if (!node) {
        _out += "null";
        return;
    }
    std::string typeName;
    if (const auto leaf = node->GetProperty(JsonSerializer::EncodedTypeKey)) typeName = leaf->Value();
    const bool writeType = fetched || ShouldEncodeInstanceType(field, declared);
    // Without a stored type name the required type entry cannot be written, so the whole object
    // becomes null. This test has to come before the opening brace.
    if (writeType && typeName.empty()) {
        _out += "null";
        return;
    }
    // Looks the name up among former names too, so data stored before a class was renamed still
    // finds its fields. If the lookup fails, the declared type's fields are used, while the type
    // entry below repeats the stored name unchanged.
    const TypeInfo* concrete =
        typeName.empty() ? nullptr : ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    if (!concrete) concrete = declared;
    _out += '{';
    bool first = true;
    if (writeType) {
        _out += '"';
        _out += JsonSerializer::EncodedTypeKey;
        _out += "\":";
        Quoted(typeName);
        first = false;
    }
    for (const FieldInfo* member : JsonUtility::GetSerializableFields(concrete)) {
        // Finds the sub-tree by the field's own name but writes it under the alias. A field
        // without a sub-tree is left out, not written as null.
        const auto* sub = node->PropertyTrees().Find(member->Name());
        if (!sub) continue;
        Member(first, [&] { Generic(MemberName(*member), *sub, member, args, member->FieldType()); });
    }
    _out += '}';
}

std::string Begin(const void* value, const TypeInfo* type, std::string_view key,
                  JsonSerializationArgs& args) {
    // Prepares the caller's args for a new write: an existing builder is kept and appended to,
    // while path and provider are always reset. The builder must be in place before the Writer
    // below binds to it.
    if (!args.builder) args.builder = std::make_shared<std::string>();
    args.currentPath.clear();
    // Only the root is asked for generic data. Nested objects inherit this provider through the
    // args, and their paths are counted from the root.
    args.dataProvider = value && type ? As<IGenericDataProvider>(value, *type) : nullptr;
    // Marks where this write begins, so a builder that already holds 10 characters keeps them, but
    // the returned text starts at offset 10.
    const std::size_t start = args.builder->size();
    Writer writer(args);
    // The value itself, unwrapped when it is an optional or an any.
    const Engine::SlotAccess inlineSlot;
    ResolvedValue resolved{value, type};
    if (value && type) resolved = Detail::Resolve(value, inlineSlot, type);
    writer.Value(resolved, type, key, nullptr, args);
    return args.builder->substr(start);
}

} // namespace

std::string JsonSerializer::Serialize(const void* value, const TypeInfo* type, std::string_view key) {
    JsonSerializationArgs args;
    return Serialize(value, type, key, args);
}

std::string JsonSerializer::Serialize(const void* value, const TypeInfo* type, std::string_view key,
                                      JsonSerializationArgs& args) {
    return Begin(value, type, key, args);
}

void JsonSerializer::FillGenericDataForObject(IGenericDataProvider& provider, const void* object,
                                              const TypeInfo& type, PropertyTree* parent) {
    // Declared outside the branch so that it owns the provider's tree until the method returns,
    // since parent is a raw pointer into it. Recursive calls pass a parent and leave this empty.
    std::shared_ptr<PropertyTree> root;
    if (!parent) {
        root = provider.GenericData();
        parent = root.get();
    }
    if (!parent || !object) return;
    for (const FieldInfo* field : JsonUtility::GetCorePropertySourceFieldsForType(&type)) {
        auto node = std::make_shared<PropertyTree>();
        parent->AddPropertyTree(field->Name(), node);
        const TypeInfo* declared = field->FieldType();
        const ResolvedValue value = Detail::Resolve(field->Address(object), field->Slot(), declared);
        const bool listLike = ReflectionUtility::IsListOrArray(declared);
        const TypeInfo* element = listLike ? ReflectionUtility::GetArrayTypeElementType(declared) : nullptr;
        // Values in abstract places are stored in full, with type and contents. Concrete ones are
        // merely walked through in the branches below, to reach abstract fields deeper inside;
        // their own scalars are not stored and leave an empty node.
        if ((listLike && IsAbstractOrInterface(element)) || field->HasAttribute<GenericObjectAttribute>() ||
            IsAbstractOrInterface(declared)) {
            SerializeToGenericObject(*node, value.address, value.type);
        } else if (listLike && value.address) {
            // One sub-tree per item, filled with the item's own fields.
            struct Context {
                IGenericDataProvider* provider;
                PropertyTree* node;
                const Engine::SlotAccess* slot;
                const TypeInfo* element;
                std::size_t index;
            };
            auto fill = [](void* data, void* item) {
                auto& c = *static_cast<Context*>(data);
                auto itemNode = std::make_shared<PropertyTree>();
                // The sub-tree is added for a null or scalar item as well, so indices in the tree
                // keep matching positions in the list.
                c.node->AddPropertyTree(std::to_string(c.index), itemNode);
                const ResolvedValue resolved = Detail::Resolve(item, *c.slot, c.element);
                if (resolved.address && Detail::ScalarKindOf(resolved.type) == ScalarKind::None)
                    FillGenericDataForObject(*c.provider, resolved.address, *resolved.type, itemNode.get());
            };
            if (value.type->IsList()) {
                const Engine::ListOperations& list = *value.type->Operations()->list;
                for (std::size_t i = 0; i < list.count(value.address); ++i) {
                    Context context{&provider, node.get(), list.itemSlot, element, i};
                    list.visit(const_cast<void*>(value.address), i, fill, &context);
                }
            } else {
                const Engine::ArrayOperations& array = *value.type->Operations()->array;
                std::vector<std::size_t> lengths(value.type->ArrayRank());
                array.lengths(value.address, lengths.data());
                // Arrays are stored flat whatever their rank: a 2 by 3 array gives sub-trees "0"
                // to "5".
                std::size_t total = 1;
                for (std::size_t length : lengths)
                    total *= length;
                for (std::size_t i = 0; i < total; ++i) {
                    Context context{&provider, node.get(), array.itemSlot, element, i};
                    fill(&context, array.at(value.address, i));
                }
            }
        } else if (value.address && value.type && Detail::ScalarKindOf(value.type) == ScalarKind::None &&
                   !listLike && !value.type->IsDictionary()) {
            FillGenericDataForObject(provider, value.address, *value.type, node.get());
        }
    }
}

void JsonSerializer::SerializeToGenericObject(PropertyTree& node, const void* object, const TypeInfo* type) {
    if (!object || !type) return;
    if (Detail::ScalarKindOf(type) != ScalarKind::None) {
        // GenericScalar reads the text back under this same key. Updating instead of adding means
        // storing into the same node again replaces the old text.
        node.AddOrUpdateProperty(EncodedValueKey, Detail::ScalarText(object, *type));
        return;
    }
    if (ReflectionUtility::IsListOrArray(type)) {
        const TypeInfo* element = ReflectionUtility::GetArrayTypeElementType(type);
        struct Context {
            PropertyTree* node;
            const Engine::SlotAccess* slot;
            const TypeInfo* element;
            std::size_t index;
        };
        auto store = [](void* data, void* item) {
            auto& c = *static_cast<Context*>(data);
            auto itemNode = std::make_shared<PropertyTree>();
            c.node->AddPropertyTree(std::to_string(c.index), itemNode);
            const ResolvedValue resolved = Detail::Resolve(item, *c.slot, c.element);
            // The empty sub-tree stays in place for a null item, so later items keep their index
            // and the count used when writing is right.
            if (!resolved.address) {
                Log::Warning("Array element is null");
                return;
            }
            // The type is recorded before the recursive call, whose own check then finds the key
            // and does not add it a second time. Scalar items get their type from this line alone,
            // as the scalar branch returns before that check.
            itemNode->AddProperty(EncodedTypeKey, StoredTypeName(*resolved.type));
            SerializeToGenericObject(*itemNode, resolved.address, resolved.type);
        };
        if (type->IsList()) {
            const Engine::ListOperations& list = *type->Operations()->list;
            for (std::size_t i = 0; i < list.count(object); ++i) {
                Context context{&node, list.itemSlot, element, i};
                list.visit(const_cast<void*>(object), i, store, &context);
            }
        } else {
            const Engine::ArrayOperations& array = *type->Operations()->array;
            std::vector<std::size_t> lengths(type->ArrayRank());
            array.lengths(object, lengths.data());
            std::size_t total = 1;
            for (std::size_t length : lengths)
                total *= length;
            for (std::size_t i = 0; i < total; ++i) {
                Context context{&node, array.itemSlot, element, i};
                store(&context, array.at(object, i));
            }
        }
        return;
    }
    // The reader needs the concrete type of an object stored for an abstract place.
    if (!node.ContainsPropertyKey(EncodedTypeKey)) node.AddProperty(EncodedTypeKey, StoredTypeName(*type));
    for (const FieldInfo* field : JsonUtility::GetCorePropertySourceFieldsForType(type)) {
        const ResolvedValue value =
            Detail::Resolve(field->Address(object), field->Slot(), field->FieldType());
        // A null field gets no sub-tree, and GenericObject leaves out fields that have none, so it
        // does not appear in the JSON made from this node.
        if (!value.address) continue;
        auto child = std::make_shared<PropertyTree>();
        node.AddPropertyTree(field->Name(), child);
        SerializeToGenericObject(*child, value.address, value.type);
    }
}

} // namespace Vantrel::Serialization::Json
