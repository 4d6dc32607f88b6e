#pragma once

#include <string>

namespace Vantrel::Utility {

// Random identifiers in the common 8-4-4-4-12 form.
class Guid {
public:
    // A random version-4 identifier as 36 lower-case characters, on the engine's secure random bytes:
    // "3f2b8c1e-9a4d-4e7f-b2c6-0d1e2f3a4b5c".
    static std::string NewGuid();
};

} // namespace Vantrel::Utility
