#pragma once

#include <optional>
#include <string>

namespace Vantrel::Data {

// The outcome of one data operation: success, and for a failure a code from DataErrorCodes and
// optional human-readable details. Codes are the stable part; details are meant for logs.
class IDataOperationResult {
public:
    virtual ~IDataOperationResult() = default;

    virtual bool IsSuccess() const = 0;
    // None for a success.
    virtual const std::optional<std::string>& ErrorCode() const = 0;
    // None unless the site that failed gave a message.
    virtual const std::optional<std::string>& ErrorDetails() const = 0;
};

} // namespace Vantrel::Data
