// Ads shown through the facade of the real executable, headless, once the player has accepted
// everything: the selector's choice, the facade's events in order, and the banner's refresh.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

// Each test writes a settings file, starts the real executable below its own data root, and judges
// the run by the text and call log it leaves. googletest builds a new fixture object per test, so
// no settings, content or stored state pass from one to another.
class ShowAdRun : public ::testing::Test {
protected:
    // Quick full-screen ads; `rewardedOutcome` is how the rewarded stand-in ends its show.
    std::string Settings(const std::string& rewardedOutcome) {
        const auto file = root / "settings.json";
        // The stream is a temporary, so it is flushed and closed when this statement ends; the
        // file is complete before its path reaches the game. Half-second shows let both
        // full-screen ads fit into the 30 seconds of the outcome test.
        std::ofstream(file) << nlohmann::json{
            {"usercentrics", {{"firstLayerAnswer", "acceptAll"}}},
            {"advertisingId", {{"limitAdTracking", false}}},
            {"levelPlay",
             {{"rewarded", {{"showSeconds", 0.5}, {"showOutcome", rewardedOutcome}}},
              {"interstitial", {{"showSeconds", 0.5}}}}}}
                                   .dump();
        return file.string();
    }

    // The facade events the run printed, in order.
    static std::vector<std::string> Events(const GameRun& run) {
        std::vector<std::string> events;
        const std::string prefix = "PLEXO event: ";
        // A match counts anywhere in a line, and the name runs up to the newline: "PLEXO event:
        // VideoDisplayEvent\n" gives "VideoDisplayEvent". If the output ends without a newline,
        // the huge count makes substr take the rest.
        for (std::size_t at = run.output.find(prefix); at != std::string::npos; at = run.output.find(prefix, at + 1)) {
            const std::size_t begin = at + prefix.size();
            events.push_back(run.output.substr(begin, run.output.find('\n', begin) - begin));
        }
        return events;
    }

    // Works on its own copy, so the caller's list stays whole; what remains keeps its order.
    static std::vector<std::string> Without(std::vector<std::string> events, const std::vector<std::string>& dropped) {
        std::erase_if(events, [&](const std::string& e) { return std::find(dropped.begin(), dropped.end(), e) != dropped.end(); });
        return events;
    }

    AppTesting::DataRoot root;
};

// `outcome` goes into the settings as the rewarded ad's showOutcome, and `rewardedEnd` is the
// event that must then follow VideoDisplayEvent.
struct RewardedCase {
    const char* name;
    const char* outcome;
    const char* rewardedEnd;
};

class ShowAdOutcome : public ShowAdRun, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(ShowAdOutcome, TheFacadeReportsEachShowInOrder) {
    const auto content = AppTesting::VerboseContent(root.Path());
    const GameRun run = RunGame({"--headless", "--seconds", "30", "--content", content.string(), "--data-root",
                                 (root / "data").string(), "--sdk-settings", Settings(GetParam().outcome), "--show-ad",
                                 "rewarded", "--show-ad", "interstitial"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const std::string all = run.All();
    // The mediation's provider and the cross-promotion's.
    EXPECT_NE(all.find("[PlexoSelector:Rewarded] Selecting from 2 providers, Time since startup "), std::string::npos)
        << all;
    const std::vector<std::string> events = Events(run);
    // Counted on the unfiltered list, because the comparison below drops this event and so does
    // not check where it falls.
    EXPECT_EQ(std::count(events.begin(), events.end(), "FbInitComplete"), 1) << all;
    // The whole lists are compared, so a missing, doubled or swapped event fails. It also demands
    // that the rewarded ad ends before the interstitial is displayed.
    EXPECT_EQ(Without(events, {"FbInitComplete", "InitializationStartEvent"}),
              (std::vector<std::string>{"VideoDisplayEvent", GetParam().rewardedEnd, "InterstitialDisplayEvent",
                                        "InterstitialCloseEvent"}))
        << all;
}

// The names become test name suffixes, so they must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(, ShowAdOutcome,
                         ::testing::Values(RewardedCase{"Completed", "complete", "VideoSuccessEvent"},
                                           RewardedCase{"Skipped", "skip", "VideoCancelEvent"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShowAdRun, TheBannerIsShownAgainAfterItsRefreshTime) {
    const auto content = AppTesting::VerboseContent(root.Path());
    {
        const auto file = content / "Core" / "config.json";
        // The content is read and parsed before the stream below truncates the same file; the
        // other way round there would be nothing left to parse.
        nlohmann::json config = nlohmann::json::parse(AppTesting::ReadText(file));
        config["AdvertisementsConfigNode"]["bannerRefreshTimeMs"] = 200;
        std::ofstream(file, std::ios::trunc) << config.dump(1, '\t');
    }
    const auto callLog = root / "calls.jsonl";
    const GameRun run = RunGame({"--headless", "--seconds", "12", "--content", content.string(), "--data-root",
                                 (root / "data").string(), "--sdk-settings", Settings("complete"), "--sdk-log",
                                 callLog.string(), "--show-ad", "banner"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(run.output.find("PLEXO event: BannerDisplayEvent"), std::string::npos) << run.All();
    std::vector<std::pair<std::string, long long>> steps;
    for (const nlohmann::json& line : AppTesting::ReadJsonLines(callLog)) {
        // A missing key yields the default, so entries without "sdk" or "call" are passed over
        // instead of throwing.
        if (line.value("sdk", "") != "levelPlay") continue;
        const std::string call = line.value("call", "");
        if (call == "loadBanner" || call == "displayBanner") steps.emplace_back(call, line.value("frame", 0LL));
    }
    // The unit loads (its own preparation at start, then the show's), displays, and displays again.
    ASSERT_FALSE(steps.empty()) << run.All();
    EXPECT_EQ(steps.front().first, "loadBanner");
    const auto isDisplay = [](const auto& step) { return step.first == "displayBanner"; };
    const auto first = std::find_if(steps.begin(), steps.end(), isDisplay);
    // Must stop the test here: the next search starts at first + 1, which is invalid when nothing
    // was found.
    ASSERT_NE(first, steps.end()) << run.All();
    EXPECT_NE(std::find_if(first + 1, steps.end(), isDisplay), steps.end()) << run.All();
    // Each step of the banner's cycle selects anew: the second starts at least 200 ms after the first.
    std::vector<double> cycles;
    const std::string all = run.All();
    const std::string cycle = "SwapTimer Calling ShowBannerAsync";
    const std::string selecting = "[PlexoSelector:Banner] Selecting from ";
    const std::string since = " providers, Time since startup ";
    // Pairs each timer line with the nearest banner selection after it and reads the startup time
    // printed there. A last cycle cut off by the end of the run has no selection and ends the
    // loop. std::stod stops at the first character that isn't part of the number.
    for (std::size_t at = all.find(cycle); at != std::string::npos; at = all.find(cycle, at + 1)) {
        const std::size_t selected = all.find(selecting, at);
        if (selected == std::string::npos) break;
        const std::size_t time = all.find(since, selected);
        if (time == std::string::npos) break;
        cycles.push_back(std::stod(all.substr(time + since.size())));
    }
    ASSERT_GE(cycles.size(), 2u) << all;
    // The tolerance absorbs rounding: times of 3.1 and 3.3 subtract to slightly less than 0.2 in
    // doubles.
    EXPECT_GE(cycles[1] - cycles[0], 0.2 - 1e-9) << all;
}

TEST(ShowAdOption, NamesOnlyTheThreeKinds) {
    // An unknown kind must be refused with exit code 2 and a message naming the rejected word; the
    // single frame keeps the run short if it were accepted.
    const GameRun run = RunGame({"--headless", "--frames", "1", "--show-ad", "video"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--show-ad needs interstitial, rewarded or banner, not 'video'"), std::string::npos)
        << run.All();
}

} // namespace
