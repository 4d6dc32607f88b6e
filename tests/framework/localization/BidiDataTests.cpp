// The reorderer's packaged tables: missing or unreadable data leaves the service running, says so,
// and right-to-left text is still reordered.
#include "LocalizationTestSupport.h"

#include "engine/ui/Bidi.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/localization/BidiReorderer.h"

#include <algorithm>

namespace Vantrel::Localization::Testing {
namespace {

class BidiDataTest : public Vantrel::Testing::KernelTestFolder {
protected:
    // The service is stopped first, while the configuration and the test folder are still there.
    void TearDown() override {
        StopService(service);
        CoreSeam::SetConfig(nullptr);
        KernelTestFolder::TearDown();
    }
    // Severity, the degraded message and the reason must meet in one line; fragments spread over
    // several lines do not count.
    static bool LoggedDegraded(const LogCapture& log, const std::string& reason) {
        const auto lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const LoggedLine& line) {
            return line.severity == FilteredLogger::Severity::Warning &&
                   line.text.find("initialized in a degraded state") != std::string::npos &&
                   line.text.find(reason) != std::string::npos;
        });
    }
    std::unique_ptr<LocalizationService> service;
};

TEST_F(BidiDataTest, MissingDataIsAnErrorAndADegradedStart) {
    LogCapture log;
    service = StartService(StandardSection());
    EXPECT_TRUE(log.Contains("Could not find nbidi asset under Localization/nbidi!"));
    EXPECT_TRUE(LoggedDegraded(log, "no bidirectional data")) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(service->IsDegraded());
    // The bytes E2 80 8F are the UTF-8 form of U+200F, the right-to-left mark. The expected text
    // comes from the engine's own reordering, which needs no packaged tables.
    EXPECT_EQ(service->ApplyBiDi("العب"), ::Engine::Bidi::LogicalToVisual("\xE2\x80\x8F"
                                                                          "العب"));
}

TEST_F(BidiDataTest, UnreadableDataIsAnErrorAndADegradedStart) {
    Package("Localization/nbidi.json", "not json at all");
    LogCapture log;
    service = StartService(StandardSection());
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LoggedLine& line) {
        return line.text.starts_with("Could not read nbidi data.\n");
    })) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(LoggedDegraded(log, "unreadable bidirectional data"));
}

TEST_F(BidiDataTest, PackagedDataIsUsedAndBadKeysAreSkipped) {
    // Keys are decimal character codes: 65 is 'A', x1 is no number, and 70000 lies above 65535,
    // the largest 16-bit value.
    Package("Localization/nbidi.json",
            R"({"decomMapping": {"65": "BC", "x1": "a", "70000": "b"}, "composeMapping": {"yz": "Q"}})");
    LogCapture log;
    service = StartService(StandardSection());
    EXPECT_TRUE(log.Contains("Could not parse x1 to char"));
    EXPECT_TRUE(log.Contains("Could not parse 70000 to char"));
    // Bad keys are logged one by one but do not degrade the service.
    EXPECT_FALSE(LoggedDegraded(log, "bidirectional"));
    // 'A' is decomposed to "BC" and "yz" is composed to "Q", so xAyz becomes x, BC, Q.
    EXPECT_EQ(service->ApplyBiDi("xAyz"), "xBCQ");
}

TEST(BidiReorderer, CompositionReplacesTheLongestSequence) {
    BidiReorderer reorderer;
    BidiData data;
    data.composeMapping = {{"ab", "X"}, {"abc", "Y"}};
    reorderer.SetData(data);
    EXPECT_EQ(reorderer.CompositionCount(), 2u);
    // At the start "abc" wins over its prefix "ab" and gives Y, then the remaining "ab" gives X.
    // Taking the shorter match first would give "XcX".
    EXPECT_EQ(reorderer.LogicalToVisual("abcab"), "YX");
}

} // namespace
} // namespace Vantrel::Localization::Testing
