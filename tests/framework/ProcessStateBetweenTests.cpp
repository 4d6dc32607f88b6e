// The exceptions policy is process-wide: each test starts with it as the program does (not throwing),
// whatever the test before switched on, so the suite passes run as one process in any order.
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"

#include <gtest/gtest.h>

namespace {

class ResetExceptionsPolicy final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        Vantrel::PropertyTree diagnostics;
        diagnostics.AddProperty(Vantrel::Exceptions::throwExceptionsPropertyPath, "false");
        Vantrel::Exceptions::Initialize(&diagnostics);
        Vantrel::Exceptions::Deinitialize();
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetExceptionsPolicy);
    return true;
}();

} // namespace
