/*
 * Exercises the Device request log, its bounded history and the machine values it reports. A
 * request goes in through a static call and comes out three ways: as a history entry, through the
 * called event and, for the requests checked here, as a console line. Device keeps its state in
 * statics, so the fixture resets it around each test. The locale tests change the environment
 * first and reset afterwards, because the reset is what picks the new variables up.
 */
#include "engine/device/Device.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Engine;

namespace {

// Device state outlives a test, so it is reset on both sides and a value overridden in one test
// does not reach the next.
class DeviceRequests : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceRequests, AreRecordedInOrderWithTheirArguments) {
    Testing::LogCapture log;
    std::vector<std::string> raised;
    // The handler holds a reference to a local, so it has to be detached before raised goes out of
    // scope; the returned token is what -= takes.
    const auto onCall = Device::called += [&raised](const DeviceCall& call) { raised.push_back(call.name); };
    Device::Share("AnalyticsLog", "\"a\",\"b\"\n");
    Device::OpenURL("https://example.com/store?id=1");
    Device::SetClipboard("player 42");
    Device::called -= onCall;

    const std::vector<DeviceCall> expected{{"Share", {"AnalyticsLog", "\"a\",\"b\"\n"}},
                                           {"OpenURL", {"https://example.com/store?id=1"}},
                                           {"SetClipboard", {"player 42"}}};
    EXPECT_EQ(Device::history(), expected);
    EXPECT_EQ(raised, (std::vector<std::string>{"Share", "OpenURL", "SetClipboard"}));
    EXPECT_EQ(Device::clipboard(), "player 42");
    // Lengths count the raw text: "a","b" with its quotes, comma and newline is 3 + 1 + 3 + 1 = 8,
    // and player 42 is 9.
    EXPECT_EQ(log.Logs(), (std::vector<std::string>{"Device: share sheet \"AnalyticsLog\" (8 characters)",
                                                    "Device: open URL https://example.com/store?id=1",
                                                    "Device: clipboard set (9 characters)"}))
        << "shared text and clipboard contents stay off the console";
    Device::ClearHistory();
    EXPECT_TRUE(Device::history().empty());
}

// A game that runs for hours keeps only the latest requests; once the history is full, a frequent
// request (a haptic pulse on every landing) stops allocating, and the listeners still hear each one.
TEST_F(DeviceRequests, TheHistoryKeepsTheLatestRequestsOldestFirst) {
    // Six requests more than fit, so k = 0 to 5 drop out. OpenURL then pushes out k = 6, which
    // leaves k = 7 at the front, an odd number and therefore Success.
    const size_t total = Device::kHistoryLength + 6;
    int heard = 0;
    const auto onCall = Device::called += [&heard](const DeviceCall&) { ++heard; };
    for (size_t k = 0; k < total; ++k)
        Device::Record("Haptic", {k % 2 == 0 ? "LightImpact" : "Success"});
    // Detached before OpenURL, so heard counts just the haptic requests, including those the
    // history has already dropped.
    Device::called -= onCall;
    Device::OpenURL("https://example.com");
    const std::vector<DeviceCall> history = Device::history();
    ASSERT_EQ(history.size(), Device::kHistoryLength);
    EXPECT_EQ(history.front(), (DeviceCall{"Haptic", {"Success"}})) << "the seventh request is now the oldest";
    EXPECT_EQ(history.back(), (DeviceCall{"OpenURL", {"https://example.com"}}));
    EXPECT_EQ(heard, static_cast<int>(total));

    // Counting starts only once the history is full, because filling it may still allocate.
    Testing::AllocationCounter counter;
    for (int k = 0; k < 100; ++k)
        Device::Record("Haptic", {"MediumImpact"});
    EXPECT_EQ(counter.Allocations(), 0u);
    Device::ClearHistory();
    EXPECT_TRUE(Device::history().empty());
    // Recording after a clear shows that no entry of the full history comes back.
    Device::Record("Haptic", {"Warning"});
    EXPECT_EQ(Device::history(), (std::vector<DeviceCall>{{"Haptic", {"Warning"}}}));
}

TEST_F(DeviceRequests, ReportedValuesCanBeSetAndResetToTheMachines) {
    // The host's own values vary, so only loose properties of them can be checked.
    EXPECT_FALSE(Device::deviceModel().empty());
    EXPECT_GT(Device::systemMemorySize(), 0);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    Device::SetDeviceModel("iPhone10,3");
    Device::SetSystemMemorySize(3072);
    Device::SetLocale("ja-JP");
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::deviceModel(), "iPhone10,3");
    EXPECT_EQ(Device::systemMemorySize(), 3072);
    EXPECT_EQ(Device::locale(), "ja-JP");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Japanese) << "the locale sets the language";
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    // The link runs one way: setting the language leaves the locale alone, while setting the
    // locale overwrites the language. Code that wants an unusual pair must set the locale first.
    Device::SetSystemLanguage(SystemLanguage::Unknown);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Device::locale(), "ja-JP");

    Device::Reset();
    EXPECT_NE(Device::deviceModel(), "iPhone10,3");
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

// Sets environment variables for one test and puts them back after it.
class Environment {
public:
    // Saves the old value before changing it, as a copy, since the pointer from getenv may not
    // survive a later setenv. A nullopt marks a variable that was absent, which keeps it distinct
    // from one that was set but empty. A null value removes the variable.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores newest first: if a name was set twice, the value saved first, the one from before
    // the test, is written last and stands.
    ~Environment() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it)
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// A null lcAll or lang means that the variable is unset for the case.
struct EnvironmentCase {
    const char* lcAll;
    const char* lang;
    const char* locale;
    SystemLanguage language;
};

class MachineLocale : public DeviceRequests, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(MachineLocale, ComesFromTheEnvironment) {
    Environment env;
    env.Set("LC_ALL", GetParam().lcAll);
    // By POSIX rules LC_MESSAGES ranks between LC_ALL and LANG, so one left set on the host could
    // change the result.
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", GetParam().lang);
    // Has to follow the Set calls to see them. The local env is destroyed before TearDown, so the
    // fixture's own reset runs with the old environment back in place.
    Device::Reset();
    EXPECT_EQ(Device::locale(), GetParam().locale);
    EXPECT_EQ(Device::systemLanguage(), GetParam().language);
}

// LC_ALL wins over LANG, so de_AT@euro gives de-AT, with the modifier dropped and the underscore
// turned into a hyphen. An LC_ALL of C is passed over for LANG, and POSIX or no variable at all
// falls back to en-US.
INSTANTIATE_TEST_SUITE_P(
    , MachineLocale,
    ::testing::Values(EnvironmentCase{nullptr, "fr_FR.UTF-8", "fr-FR", SystemLanguage::French},
                      EnvironmentCase{"de_AT@euro", "fr_FR", "de-AT", SystemLanguage::German},
                      EnvironmentCase{"C", "pt_BR.UTF-8", "pt-BR", SystemLanguage::Portuguese},
                      EnvironmentCase{nullptr, "POSIX", "en-US", SystemLanguage::English},
                      EnvironmentCase{nullptr, nullptr, "en-US", SystemLanguage::English}));

struct LanguageCase {
    const char* locale;
    SystemLanguage language;
    const char* name;
};

class LocaleLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LocaleLanguages, MapTagsToTheEngineLanguage) {
    EXPECT_EQ(SystemLanguageFromLocale(GetParam().locale), GetParam().language);
    EXPECT_EQ(SystemLanguageName(GetParam().language), GetParam().name);
}

// Case, separator and encoding suffix do not matter, as DE_de and zh_TW.UTF-8 show. Chinese is
// split by region, but a script tag decides first: zh-Hant-SG is Traditional because of Hant. A
// language without an engine value, such as tlh, becomes Unknown.
INSTANTIATE_TEST_SUITE_P(
    , LocaleLanguages,
    ::testing::Values(LanguageCase{"en-GB", SystemLanguage::English, "English"},
                      LanguageCase{"DE_de", SystemLanguage::German, "German"},
                      LanguageCase{"zh-CN", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
                      LanguageCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
                      LanguageCase{"zh-Hant-SG", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
                      LanguageCase{"nb-NO", SystemLanguage::Norwegian, "Norwegian"},
                      LanguageCase{"iw-IL", SystemLanguage::Hebrew, "Hebrew"},
                      LanguageCase{"sr-Latn-RS", SystemLanguage::SerboCroatian, "SerboCroatian"},
                      LanguageCase{"tlh", SystemLanguage::Unknown, "Unknown"},
                      LanguageCase{"", SystemLanguage::Unknown, "Unknown"}));

} // namespace
