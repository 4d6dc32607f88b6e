#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Config {

// The legacy SDK configuration, per platform, as the editor's import reads it: each value is text
// (empty, or none, when the key is absent).
class IOvsdkConfigurationImporter {
public:
    virtual ~IOvsdkConfigurationImporter() = default;
    virtual std::optional<std::string> GetValueAndroid(std::string_view key) const = 0;
    virtual std::optional<std::string> GetValueSamsung(std::string_view key) const = 0;
    virtual std::optional<std::string> GetValueIos(std::string_view key) const = 0;
    virtual bool ContainsKeyAndroid(std::string_view key) const = 0;
    virtual bool ContainsKeySamsung(std::string_view key) const = 0;
    virtual bool ContainsKeyIos(std::string_view key) const = 0;
};

} // namespace Vantrel::Config
