// The stored form of a recorded run: what is written reads back the same, and text that is not a run
// reads as none.
#include "game/online/RaceGhost.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Game::RaceGhost;

TEST(RaceGhost, ARunReadsBackAsItWasWritten) {
    RaceGhost run;
    run.time = 42.5f;
    run.Username = "<b>Nadia</b>";
    run.visuals[0] = 3;
    run.data.emplace_back(0.0f, 1.0f, 2.0f, 3.0f, 10.0f, 180.0f, 0.0f, false, true);
    run.data.emplace_back(1.0f, 1.5f, 2.0f, 13.0f, 10.0f, 181.0f, 0.0f, true, false);
    const std::shared_ptr<RaceGhost> back = RaceGhost::Deserialize(run.Serialize());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->time, 42.5f);
    EXPECT_EQ(back->Username, run.Username);
    EXPECT_EQ(back->visuals, run.visuals);
    EXPECT_EQ(back->GetRecords(), run.data);
}

TEST(RaceGhost, TextThatIsNotARunReadsAsNone) {
    Engine::Testing::LogCapture log;
    for (const char* text : {"", "not json", "[]", "{\"time\": \"fast\", \"records\": []}", "{\"time\": 3}"})
        EXPECT_EQ(RaceGhost::Deserialize(text), nullptr) << text;
    const auto partly = RaceGhost::Deserialize("{\"time\": 3, \"records\": [[0,1,2,3,4,5,6,0,0], [\"x\"], 7]}");
    ASSERT_NE(partly, nullptr);
    EXPECT_EQ(partly->data.size(), 1u) << "unreadable samples are left out";
}

} // namespace
