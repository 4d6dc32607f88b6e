#pragma once

#include "framework/kernel/json/StringNullTreatment.h"

#include <unordered_map>
#include <vector>

namespace Engine {
class FieldInfo;
class TypeInfo;
} // namespace Engine

namespace Vantrel::Serialization::Json {

// The state of one read. Not to be shared between reads that run at the same time.
class DeserializationArgs {
public:
    DeserializationArgs() = default;
    explicit DeserializationArgs(StringNullTreatment treatment) : stringNullTreatment(treatment) {}

    // Each type's serializable fields, listed once per read: a read meets the same types many times.
    std::unordered_map<const Engine::TypeInfo*, std::vector<const Engine::FieldInfo*>> fieldCache;
    StringNullTreatment stringNullTreatment = StringNullTreatment::Default;
    // The types (with the types derived from them) that a document may name for an untyped place
    // (std::any). None by default: an untyped place then holds plain data only (text, lists, maps), so a
    // document cannot make the reader create whatever registered type it names.
    std::vector<const Engine::TypeInfo*> allowedUntypedTypes;

    bool AllowsInUntypedPlace(const Engine::TypeInfo& type) const;

    const std::vector<const Engine::FieldInfo*>& FieldsOf(const Engine::TypeInfo& type);
};

} // namespace Vantrel::Serialization::Json
