#pragma once
// The first chapter's race (map 1, track 0) on autopilot: the player car, up to seven ghost cars
// replaying one recorded run, the map's enemies and the player's weapons, stepped at 60 frames a second
// on a RaceFixture. A chase camera rides behind the car, so what it sees is on screen: the enemies wake
// and the player's weapons find them. The track is a sprint; a longer race is several races of it, each
// started again from the menu. Shared by the game tests and the benchmarks.
//
//   Game::Testing::RaceFixture fixture;
//   Game::Testing::ChapterRace race(fixture);
//   auto run = race.Record();             // a first race, whose run the ghosts replay
//   race.Start(run);                      // loaded, into the countdown
//   while (race.Racing()) race.Step();
#include <memory>

namespace Game {
class RaceGhost;
namespace Testing {

class RaceFixture;

class ChapterRace {
public:
    static constexpr int kMap = 1;
    static constexpr int kTrack = 0;
    static constexpr int kGhosts = 7;
    static constexpr double kFrame = 1.0 / 60.0;
    // A race takes well under this.
    static constexpr int kMaxFrames = 60 * 180;

    explicit ChapterRace(RaceFixture& fixture);

    // Starts the race from the menu with `ghost` on every ghost car (none when null) and runs frames
    // while it loads, up to the countdown's first frame, in which what the load made starts; false when
    // it does not get there.
    bool Start(const std::shared_ptr<RaceGhost>& ghost = nullptr);
    // Whether the race is still on (not at its end or back at the menu).
    bool Racing() const;
    // One frame.
    void Step();
    // Runs frames until the race ends; the frames it took, or -1 when it did not end.
    int RunToEnd();
    // Whether the race that ended was won.
    bool Won() const;
    // Lets the race end reach the menu again, so the next race starts from it.
    void BackToMenu();
    // A whole race without ghosts whose run is recorded; null when it did not end or recorded nothing.
    // Leaves the game at the menu.
    std::shared_ptr<RaceGhost> Record();

private:
    RaceFixture& _fixture;
};

} // namespace Testing
} // namespace Game
