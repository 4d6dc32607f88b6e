#pragma once
// The files the servers answer with, read from a folder of their own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Servers {

// The regular file a request path names below `root`; none for an empty or absolute path, a
// backslash, or a ".." part (anything that would leave the root).
std::optional<std::filesystem::path> ResolveBelow(const std::filesystem::path& root, std::string_view relative);

// A whole file's bytes; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

} // namespace Servers
