#pragma once

#include "framework/data/serialization/ITypeNameConverter.h"

#include <map>
#include <mutex>

namespace Vantrel::Serialization {

// Writes the stripped qualified name of a type (computed once per type) and reads current and former
// names. Safe from several threads.
class FormerlyKnownAsSupportingTypeNameConverter final : public ITypeNameConverter {
public:
    std::string ConvertToTypeName(const Engine::TypeInfo* type) override;
    const Engine::TypeInfo* ConvertToType(std::string_view name) override;

private:
    std::mutex _mutex;
    std::map<const Engine::TypeInfo*, std::string> _cache;
};

} // namespace Vantrel::Serialization
