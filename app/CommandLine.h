#pragma once
// The game's command line.
#include <string>
#include <utility>
#include <vector>

namespace App {

struct CommandLine {
    bool headless = false;
    bool verbose = false;
    bool help = false;
    long long frames = -1;
    double seconds = -1.0;
    std::string contentDir;
    std::string dataRoot;
    std::string screenshot; // PNG of the last frame
    std::string inputFile;  // a recorded input stream to replay
    // The framework's stored text property in the local data container: set once the framework has
    // started, then optionally the application is paused or the container saved; and printed.
    std::string setDataKey;
    std::string setDataValue;
    std::string printDataKey;
    bool pauseAfterSet = false;
    bool saveAfterSet = false;
    // A game-storage property as CONTAINER/KEY with a JSON value, stored and saved before the first
    // scene; and one to print.
    // CONTAINER/KEY and the JSON stored there, in command-line order (the option may repeat).
    std::vector<std::pair<std::string, std::string>> setStorage;
    std::vector<std::string> printStorage; // in the order given
    // A configured language to switch to once the framework has started; kept for later starts.
    std::string language;
    // The SDK stand-ins: a settings file merged over the packaged one, and a file for their call log.
    std::string sdkSettings;
    std::string sdkLog;
    // --launch-extra KEY=VALUE (repeatable): the extras of the intent that started the game, standing
    // for the notification that opened it; after those of the SDK settings.
    std::vector<std::pair<std::string, std::string>> launchExtras;
    // A PEM file of certificates trusted for every HTTPS exchange, besides the system's.
    std::string caFile;
    // The match service's client settings file, instead of the one in the data folder.
    std::string matchConfig;
    // A section of the framework configuration to print as JSON once the framework has started.
    std::string printConfig;
    // --show-ad KIND (repeatable): ad kinds ("interstitial", "rewarded", "banner") to show through the
    // ads facade, in order, once it is bound and the unit is ready.
    std::vector<std::string> showAds;
    // --menu-input FILE: a recorded input stream replayed from the frame the menu is first shown;
    // --show NAME: the screen shown then; --print-ui: the UI manager's state printed at the end.
    std::string menuInputFile;
    std::string show;
    // --league claim (repeatable): each claims the ended league cycle's reward once the menu is in, as
    // the league page's claim button does.
    int leagueClaims = 0;
    bool printUI = false;

    // --race map:<id>[:<track>]: the race to run once the game has started (track 0 unless given);
    // --race chapter:<n>: chapter n's race, scored and paid as a chapter race (raceChapter -1 otherwise);
    // --race license:<id>: licence level id, judged, scored and saved as a licence race (raceLicense -1
    // otherwise); --race qualifying: the current qualifying offer against its opponents; --race tour:<slot>:
    // the tournament board's tour in that slot against its opponents (raceTour -1 otherwise).
    bool race = false;
    bool raceQualifying = false;
    int raceMap = 0;
    int raceTrack = 0;
    int raceChapter = -1;
    int raceLicense = -1;
    int raceTour = -1;
    // --realtime quick|create|join:<id>: enter a realtime room at start ("quick", "create" or the id to
    // join) and race its race; empty otherwise.
    std::string realtime;
    // --follow-first-run: headless, the first-run tutorial leads on to the menu's races as in a window.
    bool followFirstRun = false;
    // --autopilot (with --race): the race runs by the autopilot rule.
    bool autopilot = false;
    // --keep-summary (with --race): the run ends on the race summary instead of pressing its OK.
    bool keepSummary = false;
    // --seed N (with --race): the engine's random numbers restart from this seed at each countdown start.
    int seed = 0;

    static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
    static const char* Usage();
};

} // namespace App
