#pragma once

#include <string>

namespace Vantrel::Data::Configuration {

// One configured profile.
struct ProfileDefinition {
    std::string key;
    std::string uniqueIdentifier;
};

} // namespace Vantrel::Data::Configuration
