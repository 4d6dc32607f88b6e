/*
 * Finds, decodes and caches packaged resources behind one process-wide registry guarded by a
 * single mutex. A load checks the path and the cache, copies the loader and content root out under
 * the lock, then reads and decodes unlocked, and takes the lock again to publish the result. The
 * content root is searched before the loaded asset bundles. Types are erased to a type_index and a
 * shared_ptr<void>, so the cache key pairs the type with the path. Entries that came from a bundle
 * are noted in a second map, which lets them be dropped by bundle name.
 */
#include "engine/io/Resources.h"

#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/io/TextAsset.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace Engine {
namespace {

struct LoaderEntry {
    ResourceKind kind;
    // Shared so that LoadFor can copy the entry under the lock and call the function after
    // unlocking, even if a registration replaces it in between.
    std::shared_ptr<const std::function<std::shared_ptr<void>(const ResourceFile&)>> load;
};

struct Registry {
    std::mutex mutex;
    std::filesystem::path contentRoot; // empty until resolved or set
    std::map<std::type_index, LoaderEntry> loaders;
    // The type is part of the key, so one path loaded as two types gives two separate entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
    // Cached entries read from an asset bundle, with the bundle's name.
    std::map<std::pair<std::type_index, std::string>, std::string, std::less<>> fromBundles;

    // Text loading is registered here, so LoadText and LoadBytes work without a prior
    // RegisterLoader call.
    Registry() {
        loaders.emplace(
            std::type_index(typeid(TextAsset)),
            LoaderEntry{ResourceKind::Text,
                        std::make_shared<const std::function<std::shared_ptr<void>(const ResourceFile&)>>(
                            [](const ResourceFile& file) -> std::shared_ptr<void> {
                                return std::make_shared<TextAsset>(
                                    std::string(file.bytes.begin(), file.bytes.end()));
                            })});
    }
};

Registry& Instance() {
    // Built on first use, with initialization that C++ makes thread-safe, so a registration made
    // from another static initializer finds a ready registry.
    static Registry registry;
    return registry;
}

std::filesystem::path DefaultContentRoot() {
    if (const char* env = std::getenv("RACER_CONTENT"); env != nullptr && env[0] != '\0')
        return std::filesystem::absolute(env).lexically_normal();
    // With the error code overload a failed link read does not throw but falls through to the
    // working directory.
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path() / "content";
    return std::filesystem::current_path(error) / "content";
}

// The caller must hold registry.mutex. The default is resolved once and stored, so a later change
// of the environment variable has no effect until SetContentRoot is given an empty path.
std::filesystem::path ContentRootLocked(Registry& registry) {
    if (registry.contentRoot.empty()) registry.contentRoot = DefaultContentRoot();
    return registry.contentRoot;
}

// The first file of the kind at the path, or an empty path.
std::filesystem::path FindFile(const std::filesystem::path& root, std::string_view path, ResourceKind kind) {
    // The order of the extensions decides which file wins when several share the name.
    for (const std::string_view extension : ResourceKindExtensions(kind)) {
        std::string name(path);
        // Appended as text, because replacing the extension would eat part of a dotted name:
        // "Core/v1.2" with ".json" must give "Core/v1.2.json".
        name += extension;
        auto file = root / name;
        if (Files::Exists(file)) return file;
    }
    return {};
}

} // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    // An empty root is stored as it is, which makes ContentRootLocked resolve the default on next
    // use.
    registry.contentRoot = root.empty() ? root : std::filesystem::absolute(root).lexically_normal();
    // Both maps are cleared together, as a bundle note is only meaningful beside its cache entry.
    // Resources that callers still hold stay alive.
    registry.cache.clear();
    registry.fromBundles.clear();
}

std::string Resources::ContentRoot() {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    return ContentRootLocked(registry).string();
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "Core/" the second pass
    // starts at 5, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Resources::Exists(std::string_view path, ResourceKind kind) {
    if (!IsValidPath(path)) return false;
    // ContentRoot takes and releases the lock itself, so the file search runs unlocked.
    if (!FindFile(ContentRoot(), path, kind).empty()) return true;
    for (const std::string_view extension : ResourceKindExtensions(kind)) {
        if (AssetBundle::FindLoadedEntry(std::string(path) + std::string(extension))) return true;
    }
    return false;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto asset = Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    // Copied, since the view points into the asset, which may be freed once the cache drops it.
    return std::string(asset->text());
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    const auto asset = Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    const auto bytes = asset->bytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void Resources::RegisterLoaderFor(std::type_index type, ResourceKind kind, AnyLoader loader) {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    // Resources already cached by an earlier loader stay in place; the new loader serves only
    // later cache misses.
    registry.loaders.insert_or_assign(
        type, LoaderEntry{kind, std::make_shared<const AnyLoader>(std::move(loader))});
}

std::shared_ptr<void> Resources::LoadFor(std::type_index type, std::string_view path) {
    if (!IsValidPath(path)) return nullptr;
    auto& registry = Instance();
    LoaderEntry loader;
    std::filesystem::path root;
    {
        std::lock_guard lock(registry.mutex);
        const auto cached = registry.cache.find(std::pair(type, std::string(path)));
        if (cached != registry.cache.end()) return cached->second;
        const auto found = registry.loaders.find(type);
        if (found == registry.loaders.end()) return nullptr;
        loader = found->second;
        root = ContentRootLocked(registry);
    }

    // Reading and decoding run unlocked so that loads on several threads proceed together.
    ResourceFile file{std::string(path), FindFile(root, path, loader.kind), {}};
    std::string bundle;
    if (file.file.empty()) {
        // Not packaged: an entry of a loaded asset bundle, by the same path and extensions.
        for (const std::string_view extension : ResourceKindExtensions(loader.kind)) {
            if (auto found = AssetBundle::FindLoadedEntry(std::string(path) + std::string(extension))) {
                bundle = std::move(found->first);
                file.file = std::filesystem::path(std::string(path) + std::string(extension));
                file.bytes = std::move(found->second);
                break;
            }
        }
        if (bundle.empty()) return nullptr;
    } else if (loader.kind != ResourceKind::Font) {
        // Fonts (many megabytes, of which a race uses a few glyphs) are mapped by their loader instead.
        auto bytes = Files::ReadBytes(file.file);
        if (!bytes) return nullptr;
        file.bytes = std::move(*bytes);
    }
    // A null result is not cached, so the next load of the path tries again.
    auto resource = (*loader.load)(file);
    if (!resource) return nullptr;

    std::lock_guard lock(registry.mutex);
    if (registry.contentRoot != root) return resource; // the root moved meanwhile: do not cache
    // A bundle unloaded meanwhile leaves nothing behind in the cache.
    if (!bundle.empty() && !AssetBundle::FindLoaded(bundle)) return resource;
    // A load of the same resource that finished first wins, so every holder shares one object.
    const auto [entry, inserted] = registry.cache.try_emplace(std::pair(type, std::string(path)), resource);
    // Only the load that inserted the entry records its bundle; one that lost the race may have
    // read its copy from elsewhere.
    if (inserted && !bundle.empty()) registry.fromBundles.insert_or_assign(std::pair(type, std::string(path)), bundle);
    return entry->second;
}

void Resources::ForgetBundle(std::string_view bundleName) {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    for (auto it = registry.fromBundles.begin(); it != registry.fromBundles.end();) {
        if (it->second == bundleName) {
            // The cache entry goes first, because its key is read from the node that the next line
            // frees.
            registry.cache.erase(it->first);
            it = registry.fromBundles.erase(it);
        } else {
            ++it;
        }
    }
}

void Resources::StartLoad(std::type_index type, std::string path,
                          std::shared_ptr<ResourceRequestBase> request) {
    // A null result is passed on as well, so a missing resource still completes its request.
    request->Complete(LoadFor(type, path));
}

std::size_t Resources::UnloadUnusedAssets() {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    // A count of 1 means that only the cache holds the resource, and LoadFor needs this same lock
    // to hand out another reference. A resource held by another cached one counts as in use until
    // that one is dropped, so a second call may free more.
    const std::size_t dropped =
        std::erase_if(registry.cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    // Removes the bundle notes whose cache entries have just gone, so that each remaining note has
    // an entry.
    std::erase_if(registry.fromBundles, [&registry](const auto& entry) { return !registry.cache.contains(entry.first); });
    return dropped;
}

} // namespace Engine
