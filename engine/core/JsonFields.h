#pragma once
// Reads and writes an object as a JSON object of its serialized fields (TypeInfo::Fields(): public and
// serialized-private instance fields, the type's own before inherited ones). Scenes, prefabs and the
// game's configuration asset go through these.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class ReadContext;
class TypeInfo;
class WriteContext;

// The member that names the concrete type of a polymorphic owned object (a std::unique_ptr<Base>
// field): {"$type": "Game.HomingRocket", "speed": 40}. The value is the type's full name or one of
// its former names; only types derived from the field's declared type are accepted.
inline constexpr std::string_view JsonTypeKey = "$type";

// Where two fields share a name (a derived type hiding a base field) the first one, the derived
// type's, is written.
nlohmann::json WriteFields(const TypeInfo& type, const void* object, WriteContext& context);

// Fills the fields of `object` (of `type`) found in `json`. Members without a field are ignored;
// fields without a member keep their values; a member of the wrong kind is warned about and leaves
// its field unchanged. False, with nothing changed, when `json` is not an object.
bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json, ReadContext& context);

} // namespace Engine
