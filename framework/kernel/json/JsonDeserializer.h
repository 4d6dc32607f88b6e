#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/DeserializationArgs.h"
#include "framework/kernel/json/JsonObjectType.h"

#include <any>
#include <memory>
#include <string_view>

namespace Vantrel::Data {
class Container;
}

namespace Vantrel::Serialization::Json {

// An object the reader made, as the type it is: owned (shared) by the holder, or, for a tree read as
// a PropertyTree, the tree that was read.
struct DeserializedObject {
    std::shared_ptr<void> object;
    const Engine::TypeInfo* type = nullptr;

    explicit operator bool() const { return object != nullptr; }

    // The object seen as T; null when it is none or not a T.
    template <class T> std::shared_ptr<T> As() const {
        const Engine::TypeInfo* target = Engine::TypeOf<T>();
        if (!object || !type || !target) return nullptr;
        void* cast = type->Upcast(object.get(), *target);
        return cast ? std::shared_ptr<T>(object, static_cast<T*>(cast)) : nullptr;
    }
};

// Builds objects from parsed JSON (property trees) through their field tables, with the writer's
// field rules: members by field name or SerializeToJsonAs alias, unknown members ignored, missing ones
// left as the constructor made them. Scalars are converted by the declared type of their place
// (TryParseValueType); a failure is logged and leaves the type's failure value (0, false, the minimum
// date). A "core_InstanceType" member selects the concrete type, but only a registered type that is
// the declared type or derived from it, and that can be created; any other name is refused with a
// logged error and the place keeps its value. Errors while storing values (a duplicate dictionary key,
// a value that does not fit its place) are logged and the read goes on.
class JsonDeserializer {
public:
    // An object of the type, or of the type the tree names. A null tree or type is reported through
    // the exceptions policy and gives an empty result.
    static DeserializedObject DeserializeFromPropertyTree(const Engine::TypeInfo* type,
                                                          const std::shared_ptr<PropertyTree>& tree);
    static DeserializedObject DeserializeFromPropertyTree(const Engine::TypeInfo* type,
                                                          const std::shared_ptr<PropertyTree>& tree,
                                                          DeserializationArgs& args);
    template <class T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
        DeserializationArgs args;
        return DeserializeFromPropertyTree(Engine::TypeOf<T>(), tree, args).template As<T>();
    }
    template <class T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                                          DeserializationArgs& args) {
        return DeserializeFromPropertyTree(Engine::TypeOf<T>(), tree, args).template As<T>();
    }

    // Fills `array`, an Engine::Array of `arrayType`, from a tree of nested arrays; false (logged)
    // when the type is not an array type.
    static bool DeserializeArrayFromPropertyTree(const Engine::TypeInfo& arrayType, void* array,
                                                 const PropertyTree& tree, DeserializationArgs& args);
    // Adds the tree's members to `dictionary`, a std::map of `dictionaryType`; nothing for a null one.
    static void DeserializeDictionaryFromPropertyTree(const PropertyTree& tree, DeserializationArgs& args,
                                                      void* dictionary,
                                                      const Engine::TypeInfo& dictionaryType);

    // The field a member name selects: the first with that name, else the first with that alias.
    static const Engine::FieldInfo* GetFieldForKey(std::string_view key, const Engine::TypeInfo& type,
                                                   DeserializationArgs& args);
    // Converts a leaf and stores it in the field of `target` (an object of the type that lists the field).
    static void ParseAndSetFieldValue(const Engine::FieldInfo& field, void* target, std::string_view text,
                                      JsonObjectType jsonType, StringNullTreatment treatment);
    // The converted value; a failure logs "Can't parse and match type for field: {name} with value
    // '{text}'" and gives the failure value.
    static std::any GetSerializedValue(const Engine::TypeInfo* type, std::string_view text,
                                       std::string_view name, JsonObjectType jsonType);
    // True when the text converts to the type. Numbers: integers in decimal with an optional sign and
    // surrounding blanks; floating point also with group separators, an exponent, parentheses, a
    // trailing sign or the currency sign, and NaN, Infinity, -Infinity. Enumerations by number or
    // exact name. `value` receives the result, or the failure value. A type that is not a scalar gives
    // the text for string, number and boolean leaves and an empty value otherwise.
    static bool TryParseValueType(const Engine::TypeInfo* type, std::string_view text, std::any& value,
                                  JsonObjectType jsonType);

    // The retired container form: always throws NotSupportedException.
    [[noreturn]] static void DeserializeFromContainer(const Engine::TypeInfo* type,
                                                      const Data::Container* container);
};

} // namespace Vantrel::Serialization::Json
