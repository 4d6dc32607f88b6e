#pragma once

#include <string>

namespace Vantrel::Data::Config {

// The MD5 digest of the framework configuration document this game was built with. The framework
// finds this class by its name and compares the packaged document against it.
class ConfigHash {
public:
    static const std::string HashValue;
};

} // namespace Vantrel::Data::Config
