#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Sdk {
namespace {

class StandInSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps tests of one run out of each other's files.
        _folder = std::filesystem::temp_directory_path() /
                  ("standins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        StandInSettings::Reset();
        CallLog::Reset();
    }
    void TearDown() override {
        StandInSettings::Reset();
        CallLog::Reset();
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed out.
        std::ofstream(_folder / name) << text;
        return _folder / name;
    }
    std::filesystem::path _folder;
};

TEST_F(StandInSettingsTest, AFileIsMergedOverThePackagedDocumentSectionBySection) {
    ASSERT_TRUE(StandInSettings::Load(
        R"({"usercentrics": {"firstLayerAnswer": "denyAll", "responseDelaySeconds": 0}, "other": {"x": 1}})"));
    // The file names a single key. Only that key changes: its neighbour "responseDelaySeconds"
    // stays 0 and the section "other" is kept.
    ASSERT_TRUE(StandInSettings::MergeFile(Write("s.json", R"({"usercentrics": {"firstLayerAnswer": "acceptAll"}})")));
    auto section = StandInSettings::Section("usercentrics");
    EXPECT_EQ(section["firstLayerAnswer"], "acceptAll");
    EXPECT_EQ(section["responseDelaySeconds"], 0);
    EXPECT_EQ(StandInSettings::Section("other")["x"], 1);
    // Asking for an unknown section gives an empty value, not an error.
    EXPECT_TRUE(StandInSettings::Section("missing").empty());
}

TEST_F(StandInSettingsTest, AnUnreadableOrMalformedFileChangesNothing) {
    ASSERT_TRUE(StandInSettings::Load(R"({"usercentrics": {"fault": ""}})"));
    std::string error;
    EXPECT_FALSE(StandInSettings::MergeFile(_folder / "absent.json", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(StandInSettings::MergeFile(Write("bad.json", "{not json"), &error));
    // The section loaded before both failures is still there.
    EXPECT_EQ(StandInSettings::Section("usercentrics")["fault"], "");
}

TEST_F(StandInSettingsTest, TheCallLogKeepsCallsInMemoryAndWritesOneObjectPerLine) {
    const auto file = _folder / "calls.jsonl";
    ASSERT_TRUE(CallLog::SetFile(file));
    CallLog::Record("usercentrics", "showFirstLayerIfNeeded", {"listener", true, 0, false});
    // The call comes from another thread, but the join fixes the order: it is the second line of
    // the file and complete before the next call.
    std::thread([] { CallLog::Record("usercentrics", "ResponseReceived", {"{}"}); }).join();
    CallLog::Record("other", "call");
    EXPECT_EQ(CallLog::Entries("usercentrics").size(), 2u);
    // The log still has its file open, so each line must have been written through by the time
    // Record returns.
    std::ifstream in(file);
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "usercentrics");
    EXPECT_EQ(lines[0]["call"], "showFirstLayerIfNeeded");
    EXPECT_EQ(lines[0]["args"], nlohmann::json({"listener", true, 0, false}));
    EXPECT_TRUE(lines[0].contains("frame"));
    // A call without arguments is written with an empty array; the key is not left out.
    EXPECT_EQ(lines[2]["args"], nlohmann::json::array());
}

} // namespace
} // namespace Sdk
