#pragma once

#include "framework/crosspromo/IAdFilter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Vantrel::CrossPromo {

// The question put to the installed-app filter: which app a campaign promotes. Two arguments are the
// same app when their bundle and numeric identifiers are equal; the other fields do not count.
class AdFilterArgs final : public IAdFilterArgs {
public:
    AdFilterArgs() = default;
    AdFilterArgs(std::string bundleId, std::string numericId, std::string name = {})
        : bundleId(std::move(bundleId)), numericId(std::move(numericId)), name(std::move(name)) {}

    std::string bundleId;
    std::string numericId;
    std::string advertisingIdentifier;
    std::string idfv;
    std::string name;

    std::string BundleId() const override { return bundleId; }
    std::string NumericId() const override { return numericId; }

    // Unequal to anything that is not an AdFilterArgs.
    bool Equals(const IAdFilterArgs& other) const;
    bool operator==(const AdFilterArgs& other) const {
        return bundleId == other.bundleId && numericId == other.numericId;
    }
    // hash(bundleId) × hash(numericId) × 19343, wrapping in 32 bits.
    std::int32_t GetHashCode() const;

    struct Hash {
        std::size_t operator()(const AdFilterArgs& args) const {
            return static_cast<std::size_t>(static_cast<std::uint32_t>(args.GetHashCode()));
        }
    };
};

} // namespace Vantrel::CrossPromo
