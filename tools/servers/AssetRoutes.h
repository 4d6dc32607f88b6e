#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Servers {

class HttpServer;

// The asset server: files under one folder, served with the content types of their extensions
// ("image/png", "image/jpeg", "image/gif", "video/mp4", "text/html", "application/json", "text/plain",
// else "application/octet-stream"), plus routes that play a slow, a stalled and a failing server:
//   /assets/<path>           the file; ?type=T serves it as content type T instead
//   /slow/<path>?delay=MS    the file in 1 KiB writes, MS milliseconds (50 by default) between them
//   /stalled/<path>          the headers and the first half of the file, then nothing until the server stops
//   /failing/<code>/<path>   always that status (404, 503, ...) with a short text body
//   /bundles/<name>          the asset bundle bundles/<name>.vbdl (packed by racer-bundle), as
//                            BundleContentType
// A path that is absolute, holds a ".." segment or names no regular file is answered with 404.
class AssetRoutes {
public:
    static constexpr std::string_view BundleContentType = "application/x-vantrel-bundle";

    explicit AssetRoutes(std::filesystem::path root);

    // Registers the routes; the server keeps a share of this object's state.
    void AddTo(HttpServer& server) const;

    const std::filesystem::path& Root() const;
    // Requests received on every route so far.
    int RequestCount() const;

    // The content type served for a file name.
    static std::string ContentTypeFor(const std::filesystem::path& file);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Servers
