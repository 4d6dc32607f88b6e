/*
 * Checks which parts of a result are present after success and failure, and how a plain flag
 * callback is adapted to receive results.
 */
#include "framework/data/DataErrorCodes.h"
#include "framework/data/DataOperationResult.h"

#include <gtest/gtest.h>

namespace Vantrel::Data {
namespace {

TEST(DataOperationResult, ASuccessCarriesNeitherCodeNorDetails) {
    const DataOperationResult result(true);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_FALSE(result.ErrorCode().has_value());
    EXPECT_FALSE(result.ErrorDetails().has_value());
}

TEST(DataOperationResult, AFailureWithACodeOnlyHasNoDetails) {
    const DataOperationResult result(false, DataErrorCodes::PropertyNotFound);
    EXPECT_FALSE(result.IsSuccess());
    // ErrorCode returns an optional, so this comparison also fails when no code is present.
    EXPECT_EQ(result.ErrorCode(), "property_not_found");
    EXPECT_FALSE(result.ErrorDetails().has_value());
}

TEST(DataOperationResult, TheFlagCallbackSeesExactlyTheResultsSuccess) {
    std::vector<bool> seen;
    const DataResultCallback callback = SuccessOnly([&](bool success) { seen.push_back(success); });
    callback(DataOperationResult::Success());
    callback(DataOperationResult::Failure(DataErrorCodes::CannotSaveData, "store"));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(SuccessOnly(nullptr)); // a missing callback stays missing, and is skipped
    // There is nothing to observe here: the test passes if Report returns normally when it has no
    // callback to call.
    Report(nullptr, DataOperationResult::Success());
}

} // namespace
} // namespace Vantrel::Data
