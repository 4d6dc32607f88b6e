#pragma once

#include "engine/io/IoResult.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Whole-file operations on the file system. Every failure comes back to the caller as an IoResult
// (classified, with the system's reason); nothing is swallowed here.
//
// Writes are atomic: the bytes go to a temporary file beside the target, are flushed to the disk, and
// the temporary file then replaces the target in one rename, so a reader or a crash sees either the old
// file or the whole new one. Writes create missing parent folders. Nothing inside the streaming-assets
// folder (Directories::StreamingAssetsPath) can be written, moved, deleted or created: such calls fail
// with IoError::ReadOnly, nor can a folder that holds it be deleted. A path holding a NUL character
// fails with IoError::InvalidPath (the system would read only the part before it). Safe from any
// thread; the file system is the only shared state.
class Files {
public:
    using Bytes = std::vector<std::uint8_t>;
    using WriteDone = std::function<void(const IoResult&)>;

    // A regular file (not a folder) exists at the path.
    static bool Exists(const std::filesystem::path& path);
    static bool DirectoryExists(const std::filesystem::path& path);

    // None when the file cannot be read; `result`, when given, says why (FileNotFound for a missing
    // file, DirectoryNotFound when its folder is missing).
    static std::optional<Bytes> ReadBytes(const std::filesystem::path& path, IoResult* result = nullptr);
    // The file as UTF-8 text, a leading byte-order mark removed.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, IoResult* result = nullptr);

    static IoResult WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static IoResult WriteText(const std::filesystem::path& path, std::string_view text);
    // The same write on a worker thread; `done` runs on that thread once the file is written and closed
    // (or the write failed), with the outcome.
    static void WriteBytesAsync(std::filesystem::path path, Bytes bytes, WriteDone done);
    static void WriteTextAsync(std::filesystem::path path, std::string text, WriteDone done);

    // Moves a file; fails with FileNotFound when there is none at `from` and with AlreadyExists when
    // `to` is taken. Creates the missing parent folders of `to`.
    static IoResult MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);
    // Deletes the file when there is one; a missing file is no failure.
    static IoResult DeleteFile(const std::filesystem::path& path);
    // Creates the folder and its missing parents; an existing folder is no failure.
    static IoResult CreateDirectory(const std::filesystem::path& path);
    // Deletes the folder with everything in it; a missing folder is no failure.
    static IoResult DeleteDirectory(const std::filesystem::path& path);

    // The files (not folders) in the folder and all folders below whose names match the pattern ("*"
    // any run of characters, "?" one character), sorted by path. Empty for a missing folder.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& directory,
                                                        std::string_view pattern, IoResult* result = nullptr);

    // When the file was last read, as the file system records it, in UTC.
    static std::optional<std::chrono::system_clock::time_point>
    LastAccessTimeUtc(const std::filesystem::path& path, IoResult* result = nullptr);
};

} // namespace Engine
