#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// The application's folders. All paths are absolute UTF-8 text and may be read from any thread.
//
// Without a root, persistent data lives under the user's data home ($XDG_DATA_HOME, else
// ~/.local/share) and the cache under the cache home ($XDG_CACHE_HOME, else ~/.cache), each in a
// "racer" folder. SetRoot puts both under one folder instead ("persistent" and "cache"), which is how
// tests and the "--data-root" option keep every write away from the user's home.
class Directories {
public:
    // The packaged content: Resources::ContentRoot().
    static std::string DataPath();
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    // Packaged files read as plain files; read-only: Files refuses to change anything inside it.
    static std::string StreamingAssetsPath();

    // An empty path returns to the user's homes.
    static void SetRoot(const std::filesystem::path& root);
    static std::string Root();

    // Changes each time SetRoot moves the persistent or cache folder, so holders of open files there can
    // notice cheaply.
    static std::uint64_t Generation();

    // Whether `path` names the streaming-assets folder or something inside it (after resolving symbolic
    // links and "." or ".." parts).
    static bool IsInStreamingAssets(const std::filesystem::path& path);
    // Whether `path` names the streaming-assets folder or a folder that holds it, resolved the same way.
    static bool HoldsStreamingAssets(const std::filesystem::path& path);
};

} // namespace Engine
