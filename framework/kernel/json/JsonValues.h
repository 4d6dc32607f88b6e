#pragma once
// What the JSON object writer and reader share: the kinds of scalar, the invariant texts of scalar
// values, and how a place (a field, a list item, a dictionary value) holds the value it stands for.

#include "engine/core/TypeInfo.h"
#include "engine/core/ValueOperations.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::Json::Detail {

enum class ScalarKind {
    None, // not a scalar
    Boolean,
    Integer, // the integer types
    Single,
    Double,
    Character, // a UTF-16 unit
    String,
    DateTime,
    TimeSpan,
    Enumeration,
};

ScalarKind ScalarKindOf(const Engine::TypeInfo* type);
bool IsNumberType(const Engine::TypeInfo* type);

// The invariant text of a scalar value (strings unescaped): numbers in general format, float to 7
// significant digits and double to 15 ("1.234568E+08", "NaN", "-Infinity"), bool as true or false, a
// character as its code, dates "s", time spans "c", enumerations by name (by number when the value
// has none).
std::string ScalarText(const void* value, const Engine::TypeInfo& type);

// A value as its own type: its address (null for a null value) and type. std::optional and std::any
// stand for what they hold; pointers for their pointee as its most derived type. `unknown` is set
// when an any holds a value whose type is not reflected.
struct ResolvedValue {
    const void* address = nullptr;
    const Engine::TypeInfo* type = nullptr;
    bool unknown = false;
};

ResolvedValue Resolve(const void* slot, const Engine::SlotAccess& access, const Engine::TypeInfo* declared);

} // namespace Vantrel::Serialization::Json::Detail
