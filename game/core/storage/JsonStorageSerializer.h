#pragma once

#include "game/core/storage/IStorageSerializer.h"

namespace Tamsol::Storage {

// JSON as the storage's stored form: no indentation; bool, numbers and text as JSON has them;
// enumerations as their numbers; dates as ISO 8601 text with seven fraction digits that keeps the kind
// ("2024-03-01T12:30:45.1200000Z" for UTC); lists and arrays as arrays; maps as objects
// keyed by the key's text; a record as an object of its public instance fields (inherited ones
// included) and nothing else. Reading matches members by name, ignores members the record lacks and
// leaves absent ones as the record's constructor made them; a null reads as an empty text, list or map.
class JsonStorageSerializer final : public IStorageSerializer {
public:
    std::string SerializeValue(const void* value, const Engine::TypeInfo* type) override;
    bool DeserializeValue(std::string_view text, void* value, const Engine::TypeInfo* type) override;
    bool IsNull(std::string_view text) override;
    std::string NullText() override { return "null"; }
};

} // namespace Tamsol::Storage
