#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundleCreateRequest;

// An archive of packaged resources by resource path ("prefabs/Car.json"), delivered as one file.
//
// Layout (integers little-endian):
//   "VBDL"                 magic
//   u32                    format version (FormatVersion)
//   u32 + bytes            manifest, UTF-8 JSON: {"name", "version", "entries": [{"path", "size", "sha256"}]}
//   u64 + bytes            the entries' bytes one after another in manifest order, one zlib stream
//   32 bytes               SHA-256 of everything before it
//
// Opening checks all of it before anything is usable: a bundle whose digest, manifest or any entry is
// wrong is refused whole with an error. Entry paths are resource paths (no "..", no absolute paths),
// so nothing inside a bundle names a place outside it. Loaded bundles serve their entries through
// Resources after the packaged content; thread-safe.
class AssetBundle {
public:
    static constexpr std::uint32_t FormatVersion = 1;
    // Upper bound of the entries' total size and of the manifest, against hostile files.
    static constexpr std::uint64_t MaxContentBytes = 256ull * 1024 * 1024;
    static constexpr std::uint32_t MaxManifestBytes = 4u * 1024 * 1024;

    struct Entry {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };

    // The bundle file of the entries; none (with the reason) for an invalid name, an invalid or
    // repeated path, or contents beyond the bounds.
    static std::optional<std::vector<std::uint8_t>> Pack(std::string_view name, std::uint32_t version,
                                                         std::vector<Entry> entries,
                                                         std::string* error = nullptr);
    // Every regular file below the folder, by its path relative to it, in path order.
    static std::optional<std::vector<std::uint8_t>> PackFolder(const std::filesystem::path& folder,
                                                               std::string_view name, std::uint32_t version,
                                                               std::string* error = nullptr);

    // Reads and checks a bundle without loading it; null with the reason when it is refused.
    static std::shared_ptr<AssetBundle> Open(std::span<const std::uint8_t> bytes,
                                             std::string* error = nullptr);
    // Opens and loads; refused as well while a bundle of the same name is loaded.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                       std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file,
                                                     std::string* error = nullptr);
    // Reads, checks and loads the file on a worker thread.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file);

    // The loaded bundles, in the order of loading.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static std::shared_ptr<AssetBundle> FindLoaded(std::string_view name);
    // The bytes of the entry at the path in the loaded bundles (the latest loaded first), with the
    // name of the bundle that holds it; none when no loaded bundle has it.
    static std::optional<std::pair<std::string, std::vector<std::uint8_t>>>
    FindLoadedEntry(std::string_view path);

    const std::string& Name() const { return _name; }
    std::uint32_t Version() const { return _version; }
    std::vector<std::string> EntryPaths() const;
    bool Contains(std::string_view path) const { return EntryBytes(path) != nullptr; }
    // Null when the bundle has no such entry (an invalid path never matches one).
    const std::vector<std::uint8_t>* EntryBytes(std::string_view path) const;
    bool IsLoaded() const { return _loaded.load(); }

    // Removes it from the loaded bundles and drops the resources made from it from Resources' cache,
    // so later loads no longer find them. Resources are shared: objects already handed out stay valid
    // with their holders whatever `unloadAllLoadedObjects` says.
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string _name;
    std::uint32_t _version = 0;
    std::vector<Entry> _entries;
    std::atomic<bool> _loaded{false};
};

// A bundle loading on a worker thread; poll it from the main thread.
class AssetBundleCreateRequest {
public:
    bool IsDone() const;
    // 0 while reading, 1 when done.
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    // After IsDone: the loaded bundle, or null with Error() telling why.
    std::shared_ptr<AssetBundle> Bundle();
    std::string Error();
    // After IsDone: whether the file itself was unreadable or failed its checks (rather than being
    // refused because a bundle of its name is loaded already).
    bool IsDamaged();

private:
    friend class AssetBundle;
    struct Result {
        std::shared_ptr<AssetBundle> bundle;
        std::string error;
        bool damaged = false;
    };
    void Settle();

    std::shared_future<Result> _future;
    std::optional<Result> _result;
};

} // namespace Engine
