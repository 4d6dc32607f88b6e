#include "framework/data/serialization/BinaryObjectSerializer.h"

#include "engine/core/Array.h"
#include "engine/core/DateTime.h"
#include "engine/core/Decimal.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Guid.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeValue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/ValueOperations.h"
#include "framework/data/serialization/Elements.h"
#include "framework/data/serialization/FormerlyKnownAsSupportingTypeNameConverter.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/InvalidOperationException.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace Vantrel::Serialization {

namespace {

using Engine::SlotAccess;
using Engine::SlotKind;
using Engine::TypeInfo;
using Engine::TypeKind;
using Bytes = std::vector<std::uint8_t>;

// Ticks between 0001-01-01 and 1970-01-01, the clock's epoch.
constexpr std::int64_t UnixEpochTicks = 621355968000000000;

template <class T> void WriteRaw(Bytes& out, T value) {
    static_assert(std::endian::native == std::endian::little, "the layout is little-endian");
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.insert(out.end(), raw, raw + sizeof(T));
}

void Write7BitLength(Bytes& out, std::size_t length) {
    do {
        std::uint8_t part = length & 0x7F;
        length >>= 7;
        if (length) part |= 0x80;
        out.push_back(part);
    } while (length);
}

void WriteLengthPrefixed(Bytes& out, std::string_view text) {
    Write7BitLength(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// Table text: 0 for null or empty, else 1 and the length-prefixed bytes.
void WriteText(Bytes& out, const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        out.push_back(0);
        return;
    }
    out.push_back(1);
    WriteLengthPrefixed(out, *text);
}

// A byte array (Engine::Array<std::uint8_t>) is written as one simple value.
bool IsByteArray(const TypeInfo& type) {
    return type.IsArray() && type.ArrayRank() == 1 && type.ElementType() &&
           type.ElementType()->CppType() == typeid(std::uint8_t);
}

// The list or dictionary type that `type` is or derives from; null when it is neither.
const TypeInfo* ContainerOf(const TypeInfo& type) {
    if (type.IsList() || type.IsDictionary()) return &type;
    if (type.Kind() != TypeKind::Class) return nullptr;
    for (const Engine::BaseInfo& base : type.Bases()) {
        if (base.IsInterface() || !base.Type()) continue;
        if (const TypeInfo* found = ContainerOf(*base.Type())) return found;
    }
    return nullptr;
}

bool IsSimple(const TypeInfo& type) {
    return type.IsPrimitive() || type.IsEnum() || IsByteArray(type);
}

// The encoded value of a simple type, null flag first.
Bytes EncodeSimple(const void* value, const TypeInfo& type) {
    Bytes out;
    if (type.CppType() == typeid(Engine::TypeValue)) {
        const TypeInfo* named = static_cast<const Engine::TypeValue*>(value)->type;
        out.push_back(named ? 1 : 0);
        if (named) WriteLengthPrefixed(out, named->QualifiedName());
        return out;
    }
    out.push_back(1);
    if (IsByteArray(type)) {
        const auto& bytes = *static_cast<const Engine::Array<std::uint8_t>*>(value);
        BinaryObjectSerializer::WriteNumber(out, static_cast<std::int32_t>(bytes.Length()));
        out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    }
    if (type.IsEnum()) {
        WriteRaw(out, static_cast<std::int32_t>(type.Operations()->enumeration->get(value)));
        return out;
    }
    const std::type_index cpp = type.CppType();
    if (cpp == typeid(std::string)) {
        WriteLengthPrefixed(out, *static_cast<const std::string*>(value));
    } else if (cpp == typeid(bool)) {
        out.push_back(*static_cast<const bool*>(value) ? 1 : 0);
    } else if (cpp == typeid(std::uint8_t)) {
        out.push_back(*static_cast<const std::uint8_t*>(value));
    } else if (cpp == typeid(std::int8_t)) {
        WriteRaw(out, *static_cast<const std::int8_t*>(value));
    } else if (cpp == typeid(char16_t)) {
        WriteRaw(out, *static_cast<const char16_t*>(value));
    } else if (cpp == typeid(std::int16_t)) {
        WriteRaw(out, *static_cast<const std::int16_t*>(value));
    } else if (cpp == typeid(std::uint16_t)) {
        WriteRaw(out, *static_cast<const std::uint16_t*>(value));
    } else if (cpp == typeid(std::int32_t)) {
        WriteRaw(out, *static_cast<const std::int32_t*>(value));
    } else if (cpp == typeid(std::uint32_t)) {
        WriteRaw(out, *static_cast<const std::uint32_t*>(value));
    } else if (cpp == typeid(std::int64_t)) {
        WriteRaw(out, *static_cast<const std::int64_t*>(value));
    } else if (cpp == typeid(std::uint64_t)) {
        WriteRaw(out, *static_cast<const std::uint64_t*>(value));
    } else if (cpp == typeid(float)) {
        WriteRaw(out, *static_cast<const float*>(value));
    } else if (cpp == typeid(double)) {
        WriteRaw(out, *static_cast<const double*>(value));
    } else if (cpp == typeid(Engine::DateTime)) {
        WriteRaw(out,
                 static_cast<const Engine::DateTime*>(value)->time_since_epoch().count() + UnixEpochTicks);
    } else if (cpp == typeid(Engine::TimeSpan)) {
        WriteRaw(out, static_cast<const Engine::TimeSpan*>(value)->count());
    } else if (cpp == typeid(Engine::Decimal)) {
        const auto& number = *static_cast<const Engine::Decimal*>(value);
        WriteRaw(out, number.lo);
        WriteRaw(out, number.mid);
        WriteRaw(out, number.hi);
        WriteRaw(out, number.flags);
    } else if (cpp == typeid(Engine::Guid)) {
        const std::array<std::uint8_t, 16> bytes = static_cast<const Engine::Guid*>(value)->ToByteArray();
        out.insert(out.end(), bytes.begin(), bytes.end());
    } else {
        throw InvalidOperationException("Type '" + type.FullName() +
                                        "' cannot be written as a simple value.");
    }
    return out;
}

class TreeBuilder {
public:
    MemberNode Build(const void* object, const TypeInfo& type) {
        MemberNode root = Value(object, type, nullptr);
        root.name = "Root";
        return root;
    }

private:
    struct Seen {
        std::int32_t id;
        std::shared_ptr<std::int32_t> count;
    };

    // A value of exactly `type` at `object`, in a place that expects `expected`.
    MemberNode Value(const void* object, const TypeInfo& type, const TypeInfo* expected) {
        MemberNode node;
        node.type = &type;
        node.expected = expected;
        if (type.IsNullable()) {
            const auto* nullable = type.Operations()->nullable;
            const TypeInfo* inner = type.GenericArguments()[0];
            if (!nullable->hasValue(object)) return Null(expected);
            return Value(nullable->value(object), *inner, expected == &type ? inner : expected);
        }
        if (IsSimple(type)) {
            node.kind = MemberNode::Kind::Simple;
            node.simpleBytes = EncodeSimple(object, type);
            return node;
        }
        const auto identity = std::make_pair(object, &type);
        if (const auto seen = _seen.find(identity); seen != _seen.end()) {
            ++*seen->second.count;
            node.kind = MemberNode::Kind::Reference;
            node.referenceId = seen->second.id;
            return node;
        }
        node.referenceId = ++_lastId;
        node.referenceCount = std::make_shared<std::int32_t>(1);
        _seen.emplace(identity, Seen{node.referenceId, node.referenceCount});

        const Engine::ValueOperations* operations = type.Operations();
        // A class that is a list or a dictionary (one derives from it) is written as one, its own
        // fields as the members.
        const TypeInfo* container = ContainerOf(type);
        const void* entries = container && container != &type ? type.Upcast(object, *container) : object;
        if (container && container != &type) Fields(object, type, node);
        if (container && container->IsList()) {
            node.kind = MemberNode::Kind::Collection;
            node.elementType = container->GenericArguments()[0];
            const auto* list = container->Operations()->list;
            const std::size_t count = list->count(entries);
            for (std::size_t i = 0; i < count; ++i) {
                struct Context {
                    TreeBuilder* self;
                    const TypeInfo* element;
                    const SlotAccess* slot;
                    MemberNode* into;
                } context{this, node.elementType, list->itemSlot, &node};
                list->visit(
                    const_cast<void*>(entries), i,
                    [](void* raw, void* item) {
                        auto& c = *static_cast<Context*>(raw);
                        c.into->items.push_back(c.self->Slot(item, *c.slot, c.element));
                    },
                    &context);
            }
        } else if (container && container->IsDictionary()) {
            node.kind = MemberNode::Kind::Dictionary;
            node.elementType = container->GenericArguments()[0];
            node.valueType = container->GenericArguments()[1];
            const auto* dictionary = container->Operations()->dictionary;
            struct Context {
                TreeBuilder* self;
                MemberNode* into;
                const SlotAccess* slot;
            } context{this, &node, dictionary->valueSlot};
            dictionary->forEach(
                entries,
                [](void* raw, const void* entryKey, const void* value) {
                    auto& c = *static_cast<Context*>(raw);
                    c.into->items.push_back(
                        c.self->Value(entryKey, *c.into->elementType, c.into->elementType));
                    c.into->items.push_back(c.self->Slot(value, *c.slot, c.into->valueType));
                },
                &context);
        } else if (type.IsArray()) {
            const std::size_t rank = type.ArrayRank();
            node.kind = rank == 1 ? MemberNode::Kind::SingleArray : MemberNode::Kind::MultiArray;
            node.elementType = type.ElementType();
            std::vector<std::size_t> lengths(rank);
            operations->array->lengths(object, lengths.data());
            std::size_t total = 1;
            for (const std::size_t length : lengths) {
                total *= length;
                if (rank > 1) node.lengths.push_back(static_cast<std::int32_t>(length));
            }
            for (std::size_t i = 0; i < total; ++i)
                node.items.push_back(
                    Slot(operations->array->at(object, i), *operations->array->itemSlot, node.elementType));
        } else if (type.Kind() == TypeKind::Class) {
            node.kind = MemberNode::Kind::Complex;
            Fields(object, type, node);
        } else {
            throw InvalidOperationException("Type '" + type.FullName() + "' cannot be written.");
        }
        return node;
    }

    // The written fields of an object, as the node's members.
    void Fields(const void* object, const TypeInfo& type, MemberNode& node) {
        for (const Engine::FieldInfo* field : type.Fields()) {
            if (!field->IsSerialized()) continue;
            const TypeInfo* declared = field->FieldType();
            if (!declared)
                throw InvalidOperationException("Field '" + field->Name() + "' of '" + type.FullName() +
                                                "' has a type that is not reflected.");
            MemberNode member = Slot(field->Address(object), field->Slot(), declared);
            member.name = field->Name();
            node.members.push_back(std::move(member));
        }
    }

    // The value a place holds, by value or behind a pointer or handle.
    MemberNode Slot(const void* place, const SlotAccess& slot, const TypeInfo* declared) {
        if (slot.kind == SlotKind::Value) return Value(place, *declared, declared);
        const TypeInfo* actual = slot.pointeeType ? slot.pointeeType(place) : nullptr;
        const void* target = slot.pointeeObject ? slot.pointeeObject(place) : nullptr;
        if (!target) return Null(declared);
        if (!actual)
            throw InvalidOperationException("A value of a type that is not reflected cannot be written.");
        return Value(target, *actual, declared);
    }

    static MemberNode Null(const TypeInfo* expected) {
        MemberNode node;
        node.kind = MemberNode::Kind::Null;
        node.expected = expected;
        return node;
    }

    std::map<std::pair<const void*, const TypeInfo*>, Seen> _seen;
    std::int32_t _lastId = 0;
};

class Writer {
public:
    explicit Writer(ITypeNameConverter& converter) : _converter(converter) {}

    Bytes Write(const MemberNode& root) {
        Member(root);
        Bytes out;
        BinaryObjectSerializer::WriteNumber(out, static_cast<std::int32_t>(_names.size()));
        for (const auto& name : _names)
            WriteText(out, name);
        BinaryObjectSerializer::WriteNumber(out, static_cast<std::int32_t>(_types.size()));
        for (const TypeInfo* type : _types)
            WriteText(out,
                      type ? std::optional<std::string>(_converter.ConvertToTypeName(type)) : std::nullopt);
        out.insert(out.end(), _body.begin(), _body.end());
        return out;
    }

private:
    std::int32_t NameIndex(const std::optional<std::string>& name) {
        for (std::size_t i = 0; i < _names.size(); ++i) {
            if (_names[i] == name) return static_cast<std::int32_t>(i);
        }
        _names.push_back(name);
        return static_cast<std::int32_t>(_names.size() - 1);
    }
    std::int32_t TypeIndex(const TypeInfo* type) {
        const auto found = _typeIndex.find(type);
        if (found != _typeIndex.end()) return found->second;
        _types.push_back(type);
        return _typeIndex[type] = static_cast<std::int32_t>(_types.size() - 1);
    }
    void Header(std::uint8_t code, const MemberNode& node, const TypeInfo* type) {
        _body.push_back(code);
        BinaryObjectSerializer::WriteNumber(_body, NameIndex(node.name));
        BinaryObjectSerializer::WriteNumber(_body, TypeIndex(type));
    }
    void Count(std::size_t count) {
        BinaryObjectSerializer::WriteNumber(_body, static_cast<std::int32_t>(count));
    }

    void Member(const MemberNode& node) {
        const TypeInfo* type = node.type == node.expected ? nullptr : node.type;
        const bool withId = node.referenceCount && *node.referenceCount > 1;
        switch (node.kind) {
        case MemberNode::Kind::Null:
            Header(Elements::Null, node, nullptr);
            return;
        case MemberNode::Kind::Reference:
            Header(Elements::Reference, node, nullptr);
            BinaryObjectSerializer::WriteNumber(_body, node.referenceId);
            return;
        case MemberNode::Kind::Simple:
            Header(Elements::SimpleObject, node, type);
            _body.insert(_body.end(), node.simpleBytes.begin(), node.simpleBytes.end());
            return;
        case MemberNode::Kind::Complex:
            Header(withId ? Elements::ComplexObjectWithId : Elements::ComplexObject, node, type);
            if (withId) BinaryObjectSerializer::WriteNumber(_body, node.referenceId);
            Members(node);
            return;
        case MemberNode::Kind::Collection:
            Header(withId ? Elements::CollectionWithId : Elements::Collection, node, type);
            if (withId) BinaryObjectSerializer::WriteNumber(_body, node.referenceId);
            BinaryObjectSerializer::WriteNumber(_body, TypeIndex(node.elementType));
            Members(node);
            Items(node);
            return;
        case MemberNode::Kind::Dictionary:
            Header(withId ? Elements::DictionaryWithId : Elements::Dictionary, node, type);
            if (withId) BinaryObjectSerializer::WriteNumber(_body, node.referenceId);
            BinaryObjectSerializer::WriteNumber(_body, TypeIndex(node.elementType));
            BinaryObjectSerializer::WriteNumber(_body, TypeIndex(node.valueType));
            Members(node);
            Count(node.items.size() / 2);
            for (const MemberNode& item : node.items)
                Member(item);
            return;
        case MemberNode::Kind::SingleArray:
            Header(withId ? Elements::SingleArrayWithId : Elements::SingleArray, node, type);
            if (withId) BinaryObjectSerializer::WriteNumber(_body, node.referenceId);
            BinaryObjectSerializer::WriteNumber(_body, TypeIndex(node.elementType));
            BinaryObjectSerializer::WriteNumber(_body, 0); // lower bound
            Items(node);
            return;
        case MemberNode::Kind::MultiArray:
            Header(withId ? Elements::MultiArrayWithId : Elements::MultiArray, node, type);
            if (withId) BinaryObjectSerializer::WriteNumber(_body, node.referenceId);
            BinaryObjectSerializer::WriteNumber(_body, TypeIndex(node.elementType));
            Count(node.lengths.size());
            for (const std::int32_t length : node.lengths) {
                BinaryObjectSerializer::WriteNumber(_body, length);
                BinaryObjectSerializer::WriteNumber(_body, 0); // lower bound
            }
            Count(node.items.size());
            for (std::size_t i = 0; i < node.items.size(); ++i) {
                // The item's indexes from its row-major position, the last varying fastest.
                _indexes.resize(node.lengths.size());
                std::size_t rest = i;
                for (std::size_t d = node.lengths.size(); d-- > 0;) {
                    const auto length = static_cast<std::size_t>(node.lengths[d]);
                    _indexes[d] = static_cast<std::int32_t>(rest % length);
                    rest /= length;
                }
                for (const std::int32_t index : _indexes)
                    BinaryObjectSerializer::WriteNumber(_body, index);
                Member(node.items[i]);
            }
            return;
        }
    }
    void Members(const MemberNode& node) {
        Count(node.members.size());
        for (const MemberNode& member : node.members)
            Member(member);
    }
    void Items(const MemberNode& node) {
        Count(node.items.size());
        for (const MemberNode& item : node.items)
            Member(item);
    }

    ITypeNameConverter& _converter;
    std::vector<std::optional<std::string>> _names;
    std::vector<const TypeInfo*> _types;
    std::unordered_map<const TypeInfo*, std::int32_t> _typeIndex;
    std::vector<std::int32_t> _indexes;
    Bytes _body;
};

bool IsWithId(std::uint8_t code) {
    return code == Elements::ComplexObjectWithId || code == Elements::CollectionWithId ||
           code == Elements::DictionaryWithId || code == Elements::SingleArrayWithId ||
           code == Elements::MultiArrayWithId;
}

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, ITypeNameConverter& converter)
        : _bytes(bytes), _converter(converter) {}

    // `expected`, when given: the type the caller reads; a stored root of any other type is damaged
    // data and is refused before anything is made.
    Engine::OwnedInstance Read(const TypeInfo*& rootType, const TypeInfo* expected) {
        const std::int32_t names = Number();
        for (std::int32_t i = 0; i < names; ++i)
            _names.push_back(Text());
        const std::int32_t types = Number();
        for (std::int32_t i = 0; i < types; ++i) {
            const std::string name = Text();
            const TypeInfo* type = nullptr;
            if (!name.empty()) {
                type = _converter.ConvertToType(name);
                if (!type) throw FormatException("Stored type '" + name + "' is not known.");
            }
            _types.push_back(type);
        }
        const std::uint8_t code = Byte();
        Number(); // the root's name
        rootType = TypeAt(Number());
        if (!rootType) throw FormatException("The stored root has no type.");
        if (expected && !expected->IsAssignableFrom(*rootType))
            throw FormatException("Stored type '" + rootType->FullName() + "' is not a " + expected->FullName() + ".");
        if (code == Elements::Null) return {};
        Engine::OwnedInstance root = rootType->CreateInstance();
        if (!root) throw FormatException("Type '" + rootType->FullName() + "' cannot be created.");
        Body(code, root.get(), *rootType, nullptr);
        return root;
    }

private:
    std::uint8_t Byte() {
        if (_position >= _bytes.size()) throw FormatException("The stored data ends too early.");
        return _bytes[_position++];
    }
    template <class T> T Raw() {
        if (_bytes.size() - _position < sizeof(T)) throw FormatException("The stored data ends too early.");
        T value;
        std::memcpy(&value, _bytes.data() + _position, sizeof(T));
        _position += sizeof(T);
        return value;
    }
    std::int32_t Number() {
        switch (Byte()) {
        case 0:
            return 0;
        case 1:
            return Byte();
        case 2:
            return Raw<std::int16_t>();
        case 4:
            return Raw<std::int32_t>();
        default:
            throw FormatException("The stored data holds a number of unknown size.");
        }
    }
    std::string LengthPrefixed() {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw FormatException("The stored data holds a text of impossible length.");
            const std::uint8_t part = Byte();
            length |= static_cast<std::size_t>(part & 0x7F) << shift;
            if (!(part & 0x80)) break;
        }
        if (_bytes.size() - _position < length) throw FormatException("The stored data ends too early.");
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _position), length);
        _position += length;
        return text;
    }
    std::string Text() { return Byte() == 0 ? std::string() : LengthPrefixed(); }
    const TypeInfo* TypeAt(std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= _types.size())
            throw FormatException("The stored data names a type that its table lacks.");
        return _types[static_cast<std::size_t>(index)];
    }
    const std::string& NameAt(std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= _names.size())
            throw FormatException("The stored data names a member that its table lacks.");
        return _names[static_cast<std::size_t>(index)];
    }

    // Reads one member into a place that holds a value of `declared` in the way `slot` says; a null
    // place reads and drops it (a member the type no longer has).
    void Member(void* place, const SlotAccess* slot, const TypeInfo* declared) {
        const std::uint8_t code = Byte();
        Number(); // name, matched by the caller
        const TypeInfo* written = TypeAt(Number());
        const TypeInfo* type = written ? written : declared;
        if (place && declared && declared->IsNullable() && code != Elements::Null) {
            const auto* nullable = declared->Operations()->nullable;
            const TypeInfo* inner = declared->GenericArguments()[0];
            void* value = nullable->emplace(place);
            return Value(code, value, type == declared ? inner : type);
        }
        if (code == Elements::Null) {
            if (!place) return;
            if (slot && slot->kind != SlotKind::Value && slot->clear) slot->clear(place);
            if (declared && declared->IsNullable()) declared->Operations()->nullable->reset(place);
            return;
        }
        if (code == Elements::Reference) {
            const std::int32_t id = Number();
            const auto found = _shared.find(id);
            if (!place) return;
            if (found == _shared.end() || !slot || slot->kind != SlotKind::SharedPointer || !slot->share)
                throw FormatException("The stored data shares an object where it cannot be shared.");
            if (!slot->share(place, found->second.first, *found->second.second))
                throw FormatException("A shared object does not fit its place.");
            return;
        }
        if (!type) throw FormatException("The stored data holds a value of unknown type.");
        if (!place || !slot || slot->kind == SlotKind::Value) {
            if (place && type != declared)
                throw FormatException("Type '" + type->FullName() + "' does not fit its place.");
            return Value(code, place, type);
        }
        // Behind a pointer: a new object of the written type, which must fit the place before it is made.
        if (declared && !declared->IsAssignableFrom(*type))
            throw FormatException("Stored type '" + type->FullName() + "' does not fit its place of type '" +
                                  declared->FullName() + "'.");
        Engine::OwnedInstance instance = type->CreateInstance();
        if (!instance) throw FormatException("Type '" + type->FullName() + "' cannot be created.");
        std::optional<std::int32_t> id;
        if (IsWithId(code)) id = Number();
        Body(code, instance.get(), *type, nullptr, false);
        if (slot->kind == SlotKind::SharedPointer && slot->share) {
            std::shared_ptr<void> shared(instance.release(), instance.get_deleter());
            if (!slot->share(place, shared, *type))
                throw FormatException("Type '" + type->FullName() + "' does not fit its place.");
            if (id) _shared[*id] = {shared, type};
        } else if (slot->reset) {
            if (!slot->reset(place, std::move(instance), *type))
                throw FormatException("Type '" + type->FullName() + "' does not fit its place.");
        } else {
            throw FormatException("The stored data holds an object where none can be kept.");
        }
    }

    void Value(std::uint8_t code, void* place, const TypeInfo* type) { Body(code, place, *type, nullptr); }

    // The body of an element whose header was read. `readId`: the id of a "WithId" code is still to read.
    void Body(std::uint8_t code, void* place, const TypeInfo& type, const void*, bool readId = true) {
        if (IsWithId(code) && readId) Number();
        const Engine::ValueOperations* operations = type.Operations();
        switch (code) {
        case Elements::SimpleObject:
            return Simple(place, type);
        case Elements::ComplexObject:
        case Elements::ComplexObjectWithId:
            return Members(place, &type);
        case Elements::Collection:
        case Elements::CollectionWithId: {
            const TypeInfo* element = TypeAt(Number());
            const TypeInfo* container = ContainerOf(type);
            Members(container ? place : nullptr, &type);
            const std::int32_t count = Number();
            if (count < 0) throw FormatException("The stored data holds a negative count.");
            const auto* list = place && container && container->IsList() ? container->Operations()->list : nullptr;
            if (place && !list) throw FormatException("Type '" + type.FullName() + "' is not a list.");
            if (list && container != &type) place = type.Upcast(place, *container);
            if (list) list->resize(place, static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                if (!list) {
                    Member(nullptr, nullptr, element);
                    continue;
                }
                struct Context {
                    Reader* self;
                    const SlotAccess* slot;
                    const TypeInfo* element;
                } context{this, list->itemSlot, element};
                list->visit(
                    place, static_cast<std::size_t>(i),
                    [](void* raw, void* item) {
                        auto& c = *static_cast<Context*>(raw);
                        c.self->Member(item, c.slot, c.element);
                    },
                    &context);
            }
            return;
        }
        case Elements::Dictionary:
        case Elements::DictionaryWithId: {
            const TypeInfo* keyType = TypeAt(Number());
            const TypeInfo* valueType = TypeAt(Number());
            const TypeInfo* container = ContainerOf(type);
            Members(container ? place : nullptr, &type);
            const std::int32_t count = Number();
            if (count < 0) throw FormatException("The stored data holds a negative count.");
            const auto* dictionary =
                place && container && container->IsDictionary() ? container->Operations()->dictionary : nullptr;
            if (place && !dictionary)
                throw FormatException("Type '" + type.FullName() + "' is not a dictionary.");
            if (dictionary && container != &type) place = type.Upcast(place, *container);
            if (dictionary) dictionary->clear(place);
            for (std::int32_t i = 0; i < count; ++i) {
                if (!dictionary || !keyType) {
                    Member(nullptr, nullptr, keyType);
                    Member(nullptr, nullptr, valueType);
                    continue;
                }
                Engine::OwnedInstance key = keyType->CreateInstance();
                if (!key) throw FormatException("Type '" + keyType->FullName() + "' cannot be created.");
                Member(key.get(), nullptr, keyType);
                void* value = dictionary->add(place, key.get());
                if (!value) throw FormatException("The stored dictionary holds a key twice.");
                Member(value, dictionary->valueSlot, valueType);
            }
            return;
        }
        case Elements::SingleArray:
        case Elements::SingleArrayWithId: {
            const TypeInfo* element = TypeAt(Number());
            Number(); // lower bound
            const std::int32_t count = Number();
            if (count < 0) throw FormatException("The stored data holds a negative count.");
            const auto* array =
                place && type.IsArray() && type.ArrayRank() == 1 ? operations->array : nullptr;
            if (place && !array) throw FormatException("Type '" + type.FullName() + "' is not an array.");
            const std::size_t length = static_cast<std::size_t>(count);
            if (array) array->reshape(place, &length);
            for (std::size_t i = 0; i < length; ++i)
                Member(array ? array->at(place, i) : nullptr, array ? array->itemSlot : nullptr, element);
            return;
        }
        case Elements::MultiArray:
        case Elements::MultiArrayWithId: {
            const TypeInfo* element = TypeAt(Number());
            const std::int32_t rank = Number();
            if (rank < 1 || rank > 32) throw FormatException("The stored data holds an array of impossible rank.");
            std::vector<std::size_t> lengths(static_cast<std::size_t>(rank));
            std::vector<std::int32_t> lowerBounds(static_cast<std::size_t>(rank));
            std::size_t total = 1;
            for (std::size_t d = 0; d < lengths.size(); ++d) {
                const std::int32_t length = Number();
                lowerBounds[d] = Number();
                if (length < 0) throw FormatException("The stored data holds a negative count.");
                lengths[d] = static_cast<std::size_t>(length);
                // Every item takes at least one byte: a shape larger than the data is broken.
                if (lengths[d] != 0 && total > (_bytes.size() - _position) / lengths[d])
                    throw FormatException("The stored data holds an array larger than the data.");
                total *= lengths[d];
            }
            const auto* array = place && type.IsArray() && type.ArrayRank() == lengths.size()
                                    ? operations->array
                                    : nullptr;
            if (place && !array)
                throw FormatException("Type '" + type.FullName() + "' is not an array of " +
                                      std::to_string(rank) + " dimensions.");
            if (array) array->reshape(place, lengths.data());
            const std::int32_t count = Number();
            if (count < 0) throw FormatException("The stored data holds a negative count.");
            for (std::int32_t i = 0; i < count; ++i) {
                std::size_t position = 0;
                for (std::size_t d = 0; d < lengths.size(); ++d) {
                    const std::int64_t index = static_cast<std::int64_t>(Number()) - lowerBounds[d];
                    if (index < 0 || static_cast<std::uint64_t>(index) >= lengths[d])
                        throw FormatException("The stored data holds an item outside its array.");
                    position = position * lengths[d] + static_cast<std::size_t>(index);
                }
                Member(array ? array->at(place, position) : nullptr, array ? array->itemSlot : nullptr, element);
            }
            return;
        }
        default:
            throw FormatException("The stored data holds an element this reader does not know.");
        }
    }

    // Members of an object matched by name to the fields of `type`; unknown ones are dropped.
    void Members(void* place, const TypeInfo* type) {
        const std::int32_t count = Number();
        for (std::int32_t i = 0; i < count; ++i) {
            // Peek the name: element code, then the name index.
            const std::size_t start = _position;
            Byte();
            const std::string& name = NameAt(Number());
            _position = start;
            const Engine::FieldInfo* field = place && type ? type->FindField(name) : nullptr;
            if (field && field->IsSerialized()) {
                Member(field->Address(place), &field->Slot(), field->FieldType());
            } else {
                Member(nullptr, nullptr, nullptr);
            }
        }
    }

    void Simple(void* place, const TypeInfo& type) {
        if (Byte() == 0) {
            if (place && type.Operations() && type.Operations()->resetToDefault)
                type.Operations()->resetToDefault(place);
            return;
        }
        if (IsByteArray(type)) {
            const std::int32_t length = Number();
            if (length < 0 || _bytes.size() - _position < static_cast<std::size_t>(length))
                throw FormatException("The stored data holds a byte array longer than the data.");
            if (place) {
                auto& bytes = *static_cast<Engine::Array<std::uint8_t>*>(place);
                bytes.Reshape({static_cast<std::size_t>(length)});
                std::copy_n(_bytes.data() + _position, length, bytes.begin());
            }
            _position += static_cast<std::size_t>(length);
            return;
        }
        if (type.IsEnum()) {
            const std::int32_t value = Raw<std::int32_t>();
            if (place) type.Operations()->enumeration->set(place, value);
            return;
        }
        const std::type_index cpp = type.CppType();
        auto assign = [&](auto value) {
            if (place) *static_cast<decltype(value)*>(place) = value;
        };
        if (cpp == typeid(std::string)) {
            std::string text = LengthPrefixed();
            if (place) *static_cast<std::string*>(place) = std::move(text);
        } else if (cpp == typeid(bool)) {
            assign(Byte() != 0);
        } else if (cpp == typeid(std::uint8_t)) {
            assign(Byte());
        } else if (cpp == typeid(std::int8_t)) {
            assign(Raw<std::int8_t>());
        } else if (cpp == typeid(char16_t)) {
            assign(Raw<char16_t>());
        } else if (cpp == typeid(std::int16_t)) {
            assign(Raw<std::int16_t>());
        } else if (cpp == typeid(std::uint16_t)) {
            assign(Raw<std::uint16_t>());
        } else if (cpp == typeid(std::int32_t)) {
            assign(Raw<std::int32_t>());
        } else if (cpp == typeid(std::uint32_t)) {
            assign(Raw<std::uint32_t>());
        } else if (cpp == typeid(std::int64_t)) {
            assign(Raw<std::int64_t>());
        } else if (cpp == typeid(std::uint64_t)) {
            assign(Raw<std::uint64_t>());
        } else if (cpp == typeid(float)) {
            assign(Raw<float>());
        } else if (cpp == typeid(double)) {
            assign(Raw<double>());
        } else if (cpp == typeid(Engine::DateTime)) {
            assign(Engine::DateTime(Engine::Ticks(Raw<std::int64_t>() - UnixEpochTicks)));
        } else if (cpp == typeid(Engine::TimeSpan)) {
            assign(Engine::TimeSpan(Raw<std::int64_t>()));
        } else if (cpp == typeid(Engine::Decimal)) {
            Engine::Decimal number;
            number.lo = Raw<std::uint32_t>();
            number.mid = Raw<std::uint32_t>();
            number.hi = Raw<std::uint32_t>();
            number.flags = Raw<std::uint32_t>();
            assign(number);
        } else if (cpp == typeid(Engine::Guid)) {
            std::array<std::uint8_t, 16> bytes{};
            for (std::uint8_t& byte : bytes)
                byte = Byte();
            assign(Engine::Guid::FromByteArray(bytes));
        } else if (cpp == typeid(Engine::TypeValue)) {
            const std::string name = LengthPrefixed();
            const TypeInfo* named = _converter.ConvertToType(name);
            if (!named && place) throw FormatException("The stored data names an unknown type '" + name + "'.");
            assign(Engine::TypeValue{named});
        } else {
            throw FormatException("Type '" + type.FullName() + "' is not read as a simple value.");
        }
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    ITypeNameConverter& _converter;
    std::vector<std::string> _names;
    std::vector<const TypeInfo*> _types;
    std::map<std::int32_t, std::pair<std::shared_ptr<void>, const TypeInfo*>> _shared;
};

} // namespace

void BinaryObjectSerializer::Initialize(BinarySerializerSettings settings) {
    if (!settings.typeNameConverter)
        settings.typeNameConverter = std::make_shared<FormerlyKnownAsSupportingTypeNameConverter>();
    std::atomic_store(&_settings, std::make_shared<const BinarySerializerSettings>(std::move(settings)));
}

std::shared_ptr<ITypeNameConverter> BinaryObjectSerializer::Converter() const {
    return std::atomic_load(&_settings)->typeNameConverter;
}

void BinaryObjectSerializer::WriteNumber(std::vector<std::uint8_t>& out, std::int32_t value) {
    if (value == 0) {
        out.push_back(0);
    } else if (value > 0 && value <= 255) {
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        out.push_back(2);
        WriteRaw(out, static_cast<std::int16_t>(value));
    } else {
        out.push_back(4);
        WriteRaw(out, value);
    }
}

MemberTree BinaryObjectSerializer::CreateMember(const void* object, const Engine::TypeInfo& type) const {
    return std::make_shared<const MemberNode>(TreeBuilder().Build(object, type));
}

std::vector<std::uint8_t> BinaryObjectSerializer::Serialize(const MemberNode& root) const {
    return Writer(*Converter()).Write(root);
}

Engine::OwnedInstance BinaryObjectSerializer::Deserialize(std::span<const std::uint8_t> bytes,
                                                          const Engine::TypeInfo*& type,
                                                          const Engine::TypeInfo* expected) const {
    return Reader(bytes, *Converter()).Read(type, expected);
}

} // namespace Vantrel::Serialization
