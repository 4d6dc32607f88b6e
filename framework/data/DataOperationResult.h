/*
 * Defines the result object of data operations, the callback types that carry it, and two small
 * callback helpers. Operations create results with Success() or Failure() and pass them on as
 * shared pointers to const, so several listeners can hold the same one.
 */
#pragma once

#include "framework/data/IDataOperationResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vantrel::Data {

// The immutable result every data operation reports.
class DataOperationResult final : public IDataOperationResult {
public:
    explicit DataOperationResult(bool isSuccess) : _isSuccess(isSuccess) {}
    // Leaves the details unset, which differs from the form below: there they are set even when
    // the text is empty.
    DataOperationResult(bool isSuccess, std::string errorCode)
        : _isSuccess(isSuccess), _errorCode(std::move(errorCode)) {}
    DataOperationResult(bool isSuccess, std::string errorCode, std::string errorDetails)
        : _isSuccess(isSuccess), _errorCode(std::move(errorCode)), _errorDetails(std::move(errorDetails)) {}

    bool IsSuccess() const override { return _isSuccess; }
    const std::optional<std::string>& ErrorCode() const override { return _errorCode; }
    const std::optional<std::string>& ErrorDetails() const override { return _errorDetails; }

    // Shared results, the form the callbacks pass around.
    static std::shared_ptr<const IDataOperationResult> Success();
    static std::shared_ptr<const IDataOperationResult> Failure(std::string errorCode);
    static std::shared_ptr<const IDataOperationResult> Failure(std::string errorCode,
                                                               std::string errorDetails);

private:
    bool _isSuccess;
    std::optional<std::string> _errorCode;
    std::optional<std::string> _errorDetails;
};

using DataResult = std::shared_ptr<const IDataOperationResult>;
using DataResultCallback = std::function<void(const DataResult&)>;
using KeyedDataResultCallback = std::function<void(const std::string&, const DataResult&)>;

// Calls `callback` when there is one: a missing callback is skipped, never an error.
inline void Report(const DataResultCallback& callback, const DataResult& result) {
    if (callback) callback(result);
}

// The success-flag form of a result callback.
inline DataResultCallback SuccessOnly(std::function<void(bool)> callback) {
    // An empty callback stays empty, so Report() can still skip it. Wrapped in the lambda, it
    // would look present and throw std::bad_function_call when invoked.
    if (!callback) return {};
    return [callback = std::move(callback)](const DataResult& result) {
        // A null result counts as a failure.
        callback(result && result->IsSuccess());
    };
}

} // namespace Vantrel::Data
