/*
 * Reads values of many kinds out of one JSON object through JsonHelper and checks what each getter
 * makes of them. Three outcomes are kept apart: a value that converts, a key that is absent and
 * quietly gives the default, and a value that cannot be converted, which gives the default and
 * logs a warning. The fixture listens to the engine's log event and collects the warnings, so the
 * tests can count them as well as compare results.
 */
#include "game/core/helpers/JsonHelper.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::JsonHelper;
using Json = nlohmann::json;

// Shared by all tests and never changed. "big" is 2^32, one more than 32 bits can hold, and "bad"
// and "mixed" each contain one element that doesn't fit the rest.
const Json kAnswer = Json::parse(R"({
    "half": 2.5, "threeHalves": 3.5, "minusHalf": -0.5, "none": null, "count": 12, "big": 4294967296,
    "text": "17", "fraction": "2.75", "word": "fast", "yes": "True", "flag": true, "name": "Zed",
    "list": [1, 2.5, "3"], "bad": [1, "x"], "mixed": [{"a": 1}, {"b": 2}, 3], "object": {"k": 1}
})");

// Collects warnings for the running test and keeps the expected ones off the console.
class QuietWarnings : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        handler = Engine::Debug::logMessageReceived +=
            [this](std::string_view message, std::string_view, Engine::LogType type) {
                if (type == Engine::LogType::Warning) warnings.emplace_back(message);
            };
    }
    // The event is static and its handler holds `this`, so it must be removed before the fixture
    // is destroyed. The console is switched back on for later tests.
    void TearDown() override {
        Engine::Debug::logMessageReceived -= handler;
        Engine::Debug::SetConsoleEnabled(true);
    }
    std::vector<std::string> warnings;
    decltype(Engine::Debug::logMessageReceived)::Handler handler;
};

struct IntCase {
    const char* key;
    int expected;
    bool warns;
};
class GetInt : public QuietWarnings, public ::testing::WithParamInterface<IntCase> {};

TEST_P(GetInt, ConvertsWithHalvesToEvenOrWarnsAndGivesTheDefault) {
    // The default of -9 is no valid result for any key, so it can't be mistaken for the 0 that
    // null gives.
    EXPECT_EQ(JsonHelper::GetInt(kAnswer, GetParam().key, -9), GetParam().expected);
    EXPECT_EQ(warnings.size(), GetParam().warns ? 1u : 0u);
    // The size check above isn't fatal, so warnings[0] is only touched if there is one.
    if (GetParam().warns && !warnings.empty()) {
        EXPECT_NE(warnings[0].find(GetParam().key), std::string::npos) << warnings[0];
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. A null gives 0 while
// an absent key gives the default, both silently. Text must be a whole number: "17" converts, but
// "2.75" is refused and not rounded.
INSTANTIATE_TEST_SUITE_P(, GetInt,
                         ::testing::Values(IntCase{"half", 2, false}, IntCase{"threeHalves", 4, false},
                                           IntCase{"minusHalf", 0, false}, IntCase{"none", 0, false},
                                           IntCase{"absent", -9, false}, IntCase{"count", 12, false},
                                           IntCase{"text", 17, false}, IntCase{"flag", 1, false},
                                           IntCase{"big", -9, true}, IntCase{"word", -9, true},
                                           IntCase{"fraction", -9, true}, IntCase{"object", -9, true}));

TEST_F(QuietWarnings, OtherScalarsConvertOrGiveTheirDefault) {
    EXPECT_FLOAT_EQ(JsonHelper::GetFloat(kAnswer, "fraction", 0), 2.75f);
    EXPECT_FLOAT_EQ(JsonHelper::GetFloat(kAnswer, "none", 5), 0.0f);
    EXPECT_FLOAT_EQ(JsonHelper::GetFloat(kAnswer, "word", 5), 5.0f);
    EXPECT_TRUE(JsonHelper::GetBool(kAnswer, "yes", false));
    EXPECT_TRUE(JsonHelper::GetBool(kAnswer, "count", false));
    EXPECT_FALSE(JsonHelper::GetBool(kAnswer, "none", true));
    EXPECT_TRUE(JsonHelper::GetBool(kAnswer, "word", true));
    EXPECT_EQ(JsonHelper::GetString(kAnswer, "name", "-"), "Zed");
    EXPECT_EQ(JsonHelper::GetString(kAnswer, "count", "-"), "12");
    EXPECT_EQ(JsonHelper::GetString(kAnswer, "none", "-"), "");
    EXPECT_EQ(JsonHelper::GetString(kAnswer, "absent", "-"), "-");
    // Both warnings come from "word", read once as a float and once as a bool.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(QuietWarnings, ListsConvertEveryElementOrGiveTheirDefault) {
    // Elements follow the same rules as single values: 2.5 becomes 2 and the text "3" becomes 3.
    EXPECT_EQ(JsonHelper::GetInts(kAnswer, "list", {}), (std::vector<int>{1, 2, 3}));
    // One element that fails discards the whole list, so the result is the default and not a
    // shortened list.
    EXPECT_EQ(JsonHelper::GetInts(kAnswer, "bad", {7}), (std::vector<int>{7}));
    EXPECT_EQ(JsonHelper::GetFloats(kAnswer, "list", {}), (std::vector<float>{1.0f, 2.5f, 3.0f}));
    EXPECT_EQ(JsonHelper::GetInts(kAnswer, "count", {8}), (std::vector<int>{8}));
    // For lists, null gives the default, unlike the scalar getters, where it gives zero or empty
    // text.
    EXPECT_EQ(JsonHelper::GetObjects(kAnswer, "none", {Json(1)}), (std::vector<Json>{Json(1)}));
    EXPECT_EQ(JsonHelper::GetObjects(kAnswer, "list", {}).size(), 3u);
    // Only "bad" warns; a value that is no list at all gives the default silently.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(QuietWarnings, DictionariesReplaceWhatIsNoObjectByNull) {
    const auto items = JsonHelper::GetDictionaries(kAnswer, "mixed", {});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], Json::parse(R"({"a":1})"));
    EXPECT_EQ(items[1], Json::parse(R"({"b":2})"));
    // The 3 becomes null instead of being dropped, so the other elements keep their index.
    EXPECT_TRUE(items[2].is_null());
    // A null that is present is returned as null; the default is only for an absent key.
    EXPECT_TRUE(JsonHelper::GetObject(kAnswer, "none", Json("d")).is_null());
    EXPECT_EQ(JsonHelper::GetObject(kAnswer, "absent", Json("d")), Json("d"));
    EXPECT_EQ(JsonHelper::GetInt(Json::array({1}), "count", 4), 4) << "not an object";
}

} // namespace
