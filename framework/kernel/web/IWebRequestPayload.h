#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Web {

// What a web request sends: a text attached to the URL, or a body.
class IWebRequestPayload {
public:
    virtual ~IWebRequestPayload() = default;

    virtual const std::string& Payload() const = 0;
    virtual std::string ContentType() const = 0;
    virtual std::string DefaultMethod() const = 0;
    virtual bool AttachToUri() const = 0;
    // The body; none when nothing is sent in the body.
    virtual const std::optional<std::vector<std::uint8_t>>& BinaryData() const = 0;
};

} // namespace Vantrel::Web
