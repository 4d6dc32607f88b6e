#pragma once
// The --race run: once the framework has started and the game's sub-scenes have loaded, it starts the
// race asked for (a map's track, or a chapter as the menu starts it), reports its loading, prints the
// result and the race events (a chapter's once its rewards are paid and saved, or could not be saved,
// closing its summary as its OK button does) and quits once the game is back in the menu. Headless, it
// runs the game at 50 frames a second (one physics step a frame) and restarts the random numbers from
// its seed at each countdown start, so the same seed and input give the same race.
// With `tutorial` set it starts nothing itself and follows the race that the first-run tutorial starts
// the same way, also printing the car's collision damage at the end (in a window it then stays in the
// menu and follows its races). With `menu` set it follows every
// race the menu starts, one after another, printing the same lines, and quits on none of them.
#include "engine/core/Component.h"
#include "engine/input/InputRecording.h"

#include <optional>
#include <string>

namespace App {

class RaceRun final : public Engine::Component {
public:
    int map = 0;
    int track = 0;
    // The chapter to race; -1 for the map's track.
    int chapter = -1;
    // The licence level to race; -1 for none.
    int license = -1;
    // Races the current qualifying offer as the match system starts it.
    bool qualifying = false;
    // The tournament board's slot to race as its screen starts it; -1 for none.
    int tour = -1;
    // The realtime room to enter: "quick", "create" or "join:<id>"; empty for none.
    std::string realtime;
    // Wall-clock seconds a realtime run waits for the player's registration, and for the other
    // players' finish times after its own race.
    static constexpr double RegistrationWaitSeconds = 60.0;
    static constexpr double OpponentTimesWaitSeconds = 60.0;
    // The race runs by the autopilot rule.
    bool autopilot = false;
    // Given to the engine's random numbers at each countdown start.
    int seed = 0;
    // Follows the first-run tutorial's race instead of starting one.
    bool tutorial = false;
    // Headless too, the first-run tutorial's race leads on to the menu's races.
    bool followFirstRun = false;
    // Follows the races started from the menu instead of starting one.
    bool menu = false;
    // --keep-summary: the run ends on the race's summary, a second after its buttons show, not pressing OK.
    bool keepSummary = false;
    static constexpr double KeptSummarySeconds = 1.0;
    // Replayed from the race's countdown start, so its frame numbers count from the race.
    std::optional<Engine::InputRecording> input;

    // The exit code of the run, given the main loop's: 1 when the race was not loaded or a race asked
    // for did not finish (then it prints "Race not finished: ..."), else the loop's (a run that ends
    // inside the first-run tutorial's race prints "Tutorial not finished: ..." and is no failure).
    static int Finish(int loopCode);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnSubscenesLoaded() { _subscenesLoaded = true; }
    void OnGameLoad();
    void OnGameLoaded();
    void OnCountdownStart();
    void OnRaceEnd();
    void OnPostGameOver();
    void OnChapterEnd();
    void OnLevelEnd();
    void OnMatchEnd();
    void StartQualifying();
    void StartTour();
    void StartRealtime();
    void OnRoomChange();
    void OnRoomLeft();
    // As the room's host: starts its race once a second player has been in for a moment.
    void HostRealtimeRace();
    // Prints the realtime race's result once every other player's time is known or the wait is over.
    void PrintRealtimeResult();
    void StartLicense();
    void StartRace();
    void StartChapter();
    // Stops the run before any race was loaded.
    void Refuse();
    // With the autopilot: takes the buff picker's first offer once its reels have settled.
    void PickOfferedBuff();
    // Back in the menu after a race it started: ready to follow the next one.
    void FollowNext();

    bool _subscenesLoaded = false;
    bool _started = false;
    bool _loading = false;
    bool _loaded = false;       // the race's map and track were loaded
    bool _quitPending = false;  // the race could not load: the run ends on the next frame
    bool _postGameOver = false; // the game has come back from its last game over
    double _summaryShownAt = -1.0; // real seconds at which a kept summary's buttons showed
    int _pickerFrames = 0;      // frames the buff picker has held the race
    bool _realtimeEntered = false;  // the room was asked for
    bool _realtimeRaced = false;    // the host has started the room's race
    bool _realtimeMatchEnded = false;
    int _roomChangesAfterRace = 0;  // Info frames since the race was back in the menu
    double _realtimeWaitStart = -1.0; // wall-clock seconds at which the current wait began
    double _lastFrameWall = 0.0;      // wall-clock seconds of the last paced frame
    double _secondPlayerSince = -1.0; // wall-clock seconds since the host has had company
    static constexpr double HostStartDelaySeconds = 2.0;
    static constexpr double FrameSeconds = 1.0 / 50.0;
};

} // namespace App
