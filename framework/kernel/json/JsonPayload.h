/*
 * Keeps one finished JSON text both as a string and as bytes, so a sender can take either form,
 * and CreatePostFromObject serializes a value before handing its text to the same constructor.
 */
#pragma once

#include "framework/kernel/json/Json.h"
#include "framework/kernel/web/IWebRequestPayload.h"

#include <memory>
#include <string>

namespace Vantrel::Web {

// A JSON body for a web request, posted as "application/json".
class JsonPayload final : public IWebRequestPayload {
public:
    explicit JsonPayload(std::string json) : _payload(std::move(json)) {
        // Reads _payload because json has already been moved from. An empty text still gives an
        // engaged optional, holding an empty vector.
        _binaryData.emplace(_payload.begin(), _payload.end());
    }

    // The compact JSON of the object.
    template <class T> static std::shared_ptr<JsonPayload> CreatePostFromObject(const T& value) {
        return std::make_shared<JsonPayload>(Serialization::Json::Json::SerializeToString(value));
    }

    const std::string& Payload() const override { return _payload; }
    std::string ContentType() const override { return "application/json"; }
    std::string DefaultMethod() const override { return "POST"; }
    bool AttachToUri() const override { return false; }
    const std::optional<std::vector<std::uint8_t>>& BinaryData() const override { return _binaryData; }

private:
    std::string _payload;
    std::optional<std::vector<std::uint8_t>> _binaryData;
};

} // namespace Vantrel::Web
