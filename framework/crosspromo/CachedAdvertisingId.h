#pragma once

#include <string>

namespace Vantrel::CrossPromo {

// The advertising identifier the module last obtained from the advertising-identifier service; the
// all-zero identifier until one has been obtained. Main thread only.
class CachedAdvertisingId {
public:
    static constexpr const char* Unknown = "00000000-0000-0000-0000-000000000000";

    static const std::string& Value();
    static void Set(std::string id);
};

} // namespace Vantrel::CrossPromo
