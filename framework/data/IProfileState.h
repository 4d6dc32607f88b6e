#pragma once

#include <string>

namespace Vantrel::Data {

// Whether a profile has stored data.
class IProfileState {
public:
    virtual ~IProfileState() = default;
    virtual const std::string& Key() const = 0;
    virtual bool IsEmpty() const = 0;
};

} // namespace Vantrel::Data
