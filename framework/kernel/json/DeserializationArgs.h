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

    const std::vector<const Engine::FieldInfo*>& FieldsOf(const Engine::TypeInfo& type);
};

} // namespace Vantrel::Serialization::Json
