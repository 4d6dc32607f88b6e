#include "framework/crosspromo/AdFilterArgs.h"

#include "engine/core/Reflect.h"

#include <functional>

namespace Vantrel::CrossPromo {

namespace {

std::uint32_t TextHash(const std::string& text) {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(text));
}

} // namespace

bool AdFilterArgs::Equals(const IAdFilterArgs& other) const {
    const auto* args = dynamic_cast<const AdFilterArgs*>(&other);
    return args && *this == *args;
}

std::int32_t AdFilterArgs::GetHashCode() const {
    const std::uint32_t hash = TextHash(bundleId) * TextHash(numericId) * 19343u;
    return static_cast<std::int32_t>(hash);
}

ENGINE_REFLECT_BASES(AdFilterArgs, "Vantrel.CrossPromo.AdFilterArgs", BASES(IAdFilterArgs), FIELD(bundleId),
                     FIELD(numericId), FIELD(advertisingIdentifier), FIELD(idfv), FIELD(name));

} // namespace Vantrel::CrossPromo
