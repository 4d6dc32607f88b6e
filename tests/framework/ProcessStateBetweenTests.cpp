// The exceptions policy is process-wide: each test starts with it as the program does (not throwing),
// whatever the test before switched on, so the suite passes run as one process in any order. So is the
// mediation SDK's start, which every ad-unit controller's providers begin: each test starts before it.
// Cross-promotion requests still under way end with the test, as the game ends them when it quits: a
// test that started the framework on the packaged configuration leaves its campaign queries behind.
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "sdk/mediation/IronSource.h"

#include <gtest/gtest.h>

namespace {

class ResetExceptionsPolicy final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        Vantrel::PropertyTree diagnostics;
        diagnostics.AddProperty(Vantrel::Exceptions::throwExceptionsPropertyPath, "false");
        Vantrel::Exceptions::Initialize(&diagnostics);
        Vantrel::Exceptions::Deinitialize();
        Vantrel::Advertisements::LevelPlay::LevelPlayUtils::ResetProcessState();
        Sdk::Mediation::IronSource::Reset();
        Vantrel::CrossPromo::NetworkHandler::CancelAllRequests();
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetExceptionsPolicy);
    return true;
}();

} // namespace
