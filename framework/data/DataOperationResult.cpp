/*
 * Builds the shared, read-only results that callbacks receive, reusing a single object for
 * success.
 */
#include "framework/data/DataOperationResult.h"

namespace Vantrel::Data {

std::shared_ptr<const IDataOperationResult> DataOperationResult::Success() {
    // Created on the first call and then shared by every caller, which works because a success
    // carries no data and the object is const.
    static const auto success = std::make_shared<const DataOperationResult>(true);
    return success;
}

std::shared_ptr<const IDataOperationResult> DataOperationResult::Failure(std::string errorCode) {
    return std::make_shared<const DataOperationResult>(false, std::move(errorCode));
}

std::shared_ptr<const IDataOperationResult> DataOperationResult::Failure(std::string errorCode,
                                                                         std::string errorDetails) {
    return std::make_shared<const DataOperationResult>(false, std::move(errorCode), std::move(errorDetails));
}

} // namespace Vantrel::Data
