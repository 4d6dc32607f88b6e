#pragma once

#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/JsonObjectType.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

namespace Engine {
class FieldInfo;
class TypeInfo;
} // namespace Engine

namespace Vantrel::Config {

// An object of a reflected type made from configuration data: `object` points to it as `type`, the
// type it was created as.
struct ConfigObject {
    std::shared_ptr<void> object;
    const Engine::TypeInfo* type = nullptr;
};

// Reads configuration sub-trees into reflected objects over the engine's field tables. Leaves are text;
// the declared type of the field they fill decides how that text converts: "5" and 5 both fill an
// integer, "true" fills a bool, a name or a number fills an enumeration. Members without a field are
// ignored; fields without a member keep their defaults. Conversion failures are logged and leave the
// failure value (0, false) or, where the field cannot hold that, the field as it was.
class PropertyTreeReader {
public:
    // The leaf that names a concrete type to create instead of the declared one.
    static constexpr std::string_view InstanceTypeKey = "core_InstanceType";

    // A new object of `type`, or of the type named by the tree's "core_InstanceType" leaf when that
    // type derives from `type`, with its fields filled from the tree; after that an object that is an
    // IDeserializationCallback is told so. Throws NotSupportedException for a type that is not a class
    // and InvalidOperationException for one that cannot be created.
    static ConfigObject Deserialize(const Engine::TypeInfo& type, const PropertyTree& tree);

    // The JSON form of a sub-tree read as `type` (untyped when null), as the engine's field readers take it.
    static nlohmann::json ToJson(const Engine::TypeInfo* type, const PropertyTree& tree);

    // Converts leaf text for a value of `type`: true with the converted value, or false with the
    // failure value. Types without a text form take the text when the leaf was a string, number or
    // boolean, and null otherwise. A null type gives false and leaves `value` alone.
    static bool TryParseValueType(const Engine::TypeInfo* type, std::string_view text, nlohmann::json& value,
                                  Serialization::Json::JsonObjectType jsonObjectType);

    // What a leaf gives a value of `type`: null for the text "null" where the value can be null (an
    // empty text for strings), otherwise the converted text; `name` names the value in the log line of a
    // failed conversion. `nullInAnyCase` also takes "NULL", "Null"...
    static nlohmann::json LeafValue(const Engine::TypeInfo* type, const PropertyTree::Property& leaf,
                                    std::string_view name, bool nullInAnyCase);
    // The same for a leaf's text and the kind the JSON reader saw.
    static nlohmann::json LeafValue(const Engine::TypeInfo* type, std::string_view text,
                                    Serialization::Json::JsonObjectType kind, std::string_view name,
                                    bool nullInAnyCase);

    // The JSON form of a default value of `type`, as a list is lengthened with.
    static nlohmann::json DefaultValue(const Engine::TypeInfo* type);

    // A field's value as JSON, and a JSON value stored into a field; warnings go to the log.
    // The instance field a member name selects: the field of that name, else the first field whose
    // SerializeToJsonAs alias is that name (as the JSON object reader picks them); null when none.
    static const Engine::FieldInfo* FieldForKey(const Engine::TypeInfo& type, std::string_view key);

    static nlohmann::json FieldToJson(const Engine::FieldInfo& field, const void* object);
    static bool JsonToField(const Engine::FieldInfo& field, void* object, const nlohmann::json& value);

    // The kind of a leaf: what the JSON reader saw, or String for leaves made in code.
    static Serialization::Json::JsonObjectType KindOf(const PropertyTree::Property& leaf);
};

} // namespace Vantrel::Config
