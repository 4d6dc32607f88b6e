#pragma once

#include "framework/kernel/web/IWebRequestPayload.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Web {

// A query attached to the URL: "?key=value&key=value", keys and values percent-encoded.
class UrlEncodedPayload final : public IWebRequestPayload {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit UrlEncodedPayload(std::string payload = {}) : _payload(std::move(payload)) {}

    // The pairs in their order; a null list gives an empty text. Every character outside the
    // unreserved set (letters, digits, "-._~") is percent-encoded, in keys as in values, so a key
    // cannot add or change parameters.
    static std::shared_ptr<UrlEncodedPayload> CreateFromDictionary(const Parameters* parameters);
    static std::string EscapeDataString(std::string_view text);

    const std::string& Payload() const override { return _payload; }
    std::string ContentType() const override { return "application/x-www-form-urlencoded"; }
    std::string DefaultMethod() const override { return "GET"; }
    bool AttachToUri() const override { return true; }
    const std::optional<std::vector<std::uint8_t>>& BinaryData() const override { return _none; }

private:
    std::string _payload;
    std::optional<std::vector<std::uint8_t>> _none;
};

} // namespace Vantrel::Web
