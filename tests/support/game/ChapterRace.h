#pragma once
// A race of the first chapter's map (map 1) on autopilot: the player car, up to seven ghost cars
// replaying one recorded run, the map's enemies and the player's weapons, stepped at 60 frames a second
// on a RaceFixture. A chase camera rides behind the car, so what it sees is on screen: the enemies wake
// and the player's weapons find them. Track 0 (the default) is the chapter's sprint; track 2 is the
// map's closed circuit of three laps. Each countdown start seeds the random state with 0, as a
// `--race` run does, so that a race runs the same every time. Shared by the game tests and the benchmarks.
//
//   Game::Testing::RaceFixture fixture;
//   Game::Testing::ChapterRace race(fixture);   // or race(fixture, ChapterRace::kCircuit)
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
    static constexpr int kSprint = 0;
    static constexpr int kCircuit = 2;
    static constexpr int kGhosts = 7;
    static constexpr double kFrame = 1.0 / 60.0;
    // A race takes well under this.
    static constexpr int kMaxFrames = 60 * 300;

    explicit ChapterRace(RaceFixture& fixture, int track = kSprint);
    ~ChapterRace();
    ChapterRace(const ChapterRace&) = delete;
    ChapterRace& operator=(const ChapterRace&) = delete;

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
    // The lap the player car is on (its last one once the race has ended).
    int Laps() const;
    // Lets the race end reach the menu again, so the next race starts from it.
    void BackToMenu();
    // A whole race without ghosts whose run is recorded; null when it did not end or recorded nothing.
    // Leaves the game at the menu.
    std::shared_ptr<RaceGhost> Record();

private:
    void OnCountdownStart();

    RaceFixture& _fixture;
    int _track;
};

} // namespace Testing
} // namespace Game
