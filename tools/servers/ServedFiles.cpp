/*
 * Maps request paths to regular files below a root folder and reads such files whole, reporting
 * failure as an empty optional.
 */
#include "tools/servers/ServedFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Servers {

std::optional<std::filesystem::path> ResolveBelow(const std::filesystem::path& root, std::string_view relative) {
    // A leading slash matters because joining an absolute path to the root would discard the root.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path path(relative);
    for (const auto& part : path)
        if (part == "..") return std::nullopt;
    std::filesystem::path file = root / path;
    std::error_code error;
    // The error_code overload turns a failed lookup into nullopt instead of an exception.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // An empty file sets the stream's fail bit here, yet still yields an empty string and not
    // nullopt.
    content << in.rdbuf();
    return std::move(content).str();
}

} // namespace Servers
