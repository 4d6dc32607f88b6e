#pragma once

#include <string>

namespace Vantrel::Data {

// A named, separate set of stored data; its unique identifier prefixes the store keys.
class IProfile {
public:
    virtual ~IProfile() = default;
    virtual const std::string& Key() const = 0;
    // Empty: store keys get no prefix.
    virtual const std::string& UniqueIdentifier() const = 0;
};

} // namespace Vantrel::Data
