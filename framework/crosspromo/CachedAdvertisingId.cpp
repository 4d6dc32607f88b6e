/*
 * Keeps one process-wide identifier in a function-local static, which Value exposes by reference
 * and Set overwrites in place.
 */
#include "framework/crosspromo/CachedAdvertisingId.h"

#include <utility>

namespace Vantrel::CrossPromo {

namespace {
std::string& Stored() {
    static std::string id = CachedAdvertisingId::Unknown;
    return id;
}
} // namespace

const std::string& CachedAdvertisingId::Value() { return Stored(); }

void CachedAdvertisingId::Set(std::string id) { Stored() = std::move(id); }

} // namespace Vantrel::CrossPromo
