/*
 * Works out the application's folders anew on each call, from a root path guarded by a mutex or,
 * while that is empty, from the environment. The two streaming-assets tests resolve both paths
 * first, then compare them component by component in opposite directions. Moving the root raises
 * an atomic counter that can be read without the mutex.
 */
#include "engine/io/Directories.h"

#include "engine/io/Resources.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

constexpr const char* AppFolder = "racer";

std::mutex RootMutex;
std::filesystem::path RootPath;
std::atomic<std::uint64_t> RootGeneration{0};

// A relative HOME is passed over, since the result would then depend on the working directory; the
// password database comes next and the temporary folder last.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback under the home.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    return HomeFolder() / fallback;
}

std::filesystem::path CurrentRoot() {
    std::lock_guard lock(RootMutex);
    return RootPath;
}

// The path with symbolic links of its existing part resolved and "." and ".." folded.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    // weakly_canonical accepts a path whose tail does not exist yet, so a file about to be created
    // can be tested too.
    std::error_code error;
    auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? std::filesystem::absolute(path, error).lexically_normal() : resolved;
}

} // namespace

std::string Directories::DataPath() {
    return Resources::ContentRoot();
}

std::string Directories::PersistentDataPath() {
    const auto root = CurrentRoot();
    if (!root.empty()) return (root / "persistent").string();
    return (XdgFolder("XDG_DATA_HOME", ".local/share") / AppFolder).string();
}

std::string Directories::TemporaryCachePath() {
    const auto root = CurrentRoot();
    if (!root.empty()) return (root / "cache").string();
    return (XdgFolder("XDG_CACHE_HOME", ".cache") / AppFolder).string();
}

std::string Directories::StreamingAssetsPath() {
    return (std::filesystem::path(Resources::ContentRoot()) / "StreamingAssets").string();
}

void Directories::SetRoot(const std::filesystem::path& root) {
    std::error_code error;
    // Made absolute now, so a later change of working directory does not move the folders; an
    // empty path stays empty and means no root.
    const auto absolute = root.empty() ? root : std::filesystem::absolute(root, error).lexically_normal();
    std::lock_guard lock(RootMutex);
    if (absolute == RootPath) return;
    RootPath = absolute;
    RootGeneration.fetch_add(1, std::memory_order_acq_rel);
}

std::string Directories::Root() {
    return CurrentRoot().string();
}

std::uint64_t Directories::Generation() {
    return RootGeneration.load(std::memory_order_acquire);
}

// True when the target's components lead the streaming folder's: for /game/StreamingAssets, /game
// matches and /game/Other does not.
bool Directories::HoldsStreamingAssets(const std::filesystem::path& path) {
    const auto streaming = Resolved(StreamingAssetsPath());
    const auto target = Resolved(path);
    auto s = streaming.begin();
    for (auto t = target.begin(); t != target.end(); ++t, ++s) {
        if (t->empty() && std::next(t) == target.end()) break; // a trailing separator
        if (s == streaming.end() || *s != *t) return false;
    }
    return true;
}

// The reverse prefix test: /game/StreamingAssets/a.txt matches, but /game/StreamingAssets2 does
// not, because whole names are compared rather than text.
bool Directories::IsInStreamingAssets(const std::filesystem::path& path) {
    const auto streaming = Resolved(StreamingAssetsPath());
    const auto target = Resolved(path);
    auto s = streaming.begin();
    auto t = target.begin();
    for (; s != streaming.end(); ++s, ++t) {
        if (s->empty() && std::next(s) == streaming.end()) break; // a trailing separator
        if (t == target.end() || *s != *t) return false;
    }
    return true;
}

} // namespace Engine
