#pragma once

#include "engine/io/ResourceKind.h"
#include "engine/io/ResourceRequest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

// A resource file found for a load: what a loader turns into a resource.
struct ResourceFile {
    std::string path;           // the resource path, as asked for ("Core/config")
    std::filesystem::path file; // the file that was found
    std::vector<std::uint8_t> bytes; // empty for a packaged font file, which its loader maps
};

template <class T> using ResourceLoader = std::function<std::shared_ptr<T>(const ResourceFile&)>;

// Packaged resources by path without extension ("Core/config" finds content/Core/config.json), typed by
// the kind of file. A path the content root lacks is looked up in the loaded asset bundles
// (AssetBundle), whose entries are named the same way. Resource paths are relative to the content root and use "/"; a path that is empty,
// absolute, or holds "." or ".." parts, a backslash or a NUL is refused (nothing is loaded), so no
// resource path reaches outside the content root.
//
// Loaded resources are cached by type and path and shared; UnloadUnusedAssets drops the ones that
// nobody else holds. Loaders may run on worker threads (LoadAsync), so they must not touch the render
// device or other main-thread state. All members are safe from any thread.
class Resources {
public:
    // The folder holding the packaged content. Until set, it is the RACER_CONTENT environment variable
    // when that is not empty, else the "content" folder beside the executable. An empty path returns to
    // that default. Changing it drops the cache.
    static void SetContentRoot(const std::filesystem::path& root);
    static std::string ContentRoot();

    static bool IsValidPath(std::string_view path);

    // Whether a file of the kind exists at the path.
    static bool Exists(std::string_view path, ResourceKind kind = ResourceKind::Text);
    // A text resource (.json, .txt, .bytes, ...) as text (without byte-order mark) or as raw bytes; none
    // when there is no such resource.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    // Makes resources of type T loadable from files of the kind; a later registration for T replaces
    // the earlier one. A loader returns null for a file it cannot read.
    template <class T> static void RegisterLoader(ResourceKind kind, ResourceLoader<T> loader) {
        RegisterLoaderFor(typeid(T), kind, [loader = std::move(loader)](const ResourceFile& file) {
            return std::shared_ptr<void>(loader(file));
        });
    }

    // The resource of type T at the path; null when it is missing, of another kind, or T has no loader.
    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadFor(typeid(T), path));
    }

    // Loads on the engine's thread pool; the request reports when it is done.
    template <class T> static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        StartLoad(typeid(T), std::string(path), request);
        return request;
    }

    // Drops every cached resource that is no longer held outside the cache; returns how many.
    static std::size_t UnloadUnusedAssets();

    // Load by a type known only at run time (scene files name resources by path and field type).
    static std::shared_ptr<void> LoadFor(std::type_index type, std::string_view path);

    // Drops the cached resources that were read from the named asset bundle (it was unloaded).
    static void ForgetBundle(std::string_view bundleName);

private:
    using AnyLoader = std::function<std::shared_ptr<void>(const ResourceFile&)>;
    static void RegisterLoaderFor(std::type_index type, ResourceKind kind, AnyLoader loader);
    static void StartLoad(std::type_index type, std::string path,
                          std::shared_ptr<ResourceRequestBase> request);
};

} // namespace Engine
