#pragma once
// Runs the real game executable as a child process and reads what it printed and what it stored.
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace AppTesting {

// What one run of the game left behind.
struct GameRun {
    int exitCode = -1;  // the exit status, or 128 + the signal that ended it
    std::string output; // standard output
    std::string errors; // standard error (the engine console: "Warning: ...", "Error: ...")

    // Both streams, standard output first (for failure messages).
    std::string All() const { return output + errors; }
};

struct RunOptions {
    // When not empty: once either stream holds this text, the game is sent `signal` (so a signal never
    // arrives before the game is up, however slow the machine).
    std::string signalWhen;
    int signal = SIGTERM;
    // The run's profile has done the first-run tutorial, so the game starts in the menu: the tutorial
    // steps are stored with --set-storage before the first scene (unless the arguments store them).
    bool tutorialsDone = true;
};

// Runs the game with `args` until it ends.
GameRun RunGame(const std::vector<std::string>& args, const RunOptions& options = {});

// The packaged content the game reads when run without --content (the folder beside the executable).
std::filesystem::path PackagedContent();

// The game's preference file below a data root ("--data-root"), and its keys and values; empty when the
// file is missing or cannot be read.
std::filesystem::path PreferenceFile(const std::filesystem::path& dataRoot);
std::map<std::string, std::string> ReadPreferences(const std::filesystem::path& dataRoot);

// How often `what` occurs in `text`.
int Count(const std::string& text, const std::string& what);

// The first line of `text` that holds `head`, from `head` on; empty when there is none.
std::string LineOf(const std::string& text, const std::string& head);

// The number after " name=" in a line ("Race result: … coins=120 …"); NaN when the line has none.
double FieldOf(const std::string& line, const std::string& name);

// A file named `name` anywhere below `folder` (what the game wrote below its data root); none when
// it is not there.
std::optional<std::filesystem::path> FindBelow(const std::filesystem::path& folder, const std::string& name);

// A whole file as text; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
// A file of one JSON document a line (the stand-in SDKs' call log), each line parsed.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file);

// The packaged content under `root`/content with its framework configuration changed: every entry a
// link to the packaged one but Core/config.json, which is the packaged one after `change`.
std::filesystem::path ContentWithConfig(const std::filesystem::path& root,
                                        const std::function<void(nlohmann::json&)>& change);

// The packaged content under `root`/content with a logger that also shows information lines.
std::filesystem::path VerboseContent(const std::filesystem::path& root);

// A screenshot's pixels, RGBA rows from the top; empty when the file cannot be read as an image.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
};
Picture LoadPicture(const std::string& file);

// A fresh folder under the system's temporary folder, named after the running test and removed with
// everything in it: a data root no other test shares.
class DataRoot {
public:
    DataRoot();
    ~DataRoot();
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string String() const { return _path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace AppTesting
