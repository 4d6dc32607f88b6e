#pragma once

#include "framework/kernel/files/TargetDirectory.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Utility {

// The framework's file layer: every path is relative to one of the target directories.
//
// Paths relative to a target directory stay inside it: an absolute path or one with a ".." segment or a
// backslash is refused with a logged error, since such paths often come from configuration or
// downloads. Global paths are used as they are. A path of any kind holding a control character (NUL
// included) is refused. The streaming-assets directory is read-only, and neither a target directory
// itself nor a directory holding the streaming assets is deleted. Writes and moves create missing
// parent directories first.
//
// Failures come back as the result (none, or false). The expected ones (missing files or directories,
// denied access, a full disk, sharing violations, lack of memory) are quiet; any other failure is also
// logged as an error with the system's reason. Stateless: safe on any thread.
class FileUtility {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Runs once the asynchronous write has ended: true when the file was written and closed.
    using WriteCallback = std::function<void(bool)>;

    static constexpr std::string_view FileProtocol = "file://";
    static constexpr std::string_view DirectorySeparatorString = "/";

    // The absolute path; none when the path is refused. A value outside the enumeration throws
    // ArgumentOutOfRangeException naming "targetDirectory".
    static std::optional<std::string> GetGlobalPathToFile(std::string_view relativePath,
                                                          TargetDirectory targetDirectory);

    // A file (not a directory) is there.
    static bool FileExists(std::string_view relativePath, TargetDirectory targetDirectory);
    static bool DirectoryExists(std::string_view relativePath, TargetDirectory targetDirectory);

    // None when the file is missing or cannot be read.
    static std::optional<Bytes> ReadBinaryFile(std::string_view relativePath,
                                               TargetDirectory targetDirectory);
    // The file as UTF-8 text without byte-order mark. Streaming assets are read line by line, each line
    // ending in "\n" whatever ended it in the file.
    static std::optional<std::string> ReadTextFile(std::string_view relativePath,
                                                   TargetDirectory targetDirectory);

    // Replaces the file with the bytes; true when they were written.
    static bool WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> bytes,
                                TargetDirectory targetDirectory);
    static bool WriteTextFile(std::string_view relativePath, std::string_view text,
                              TargetDirectory targetDirectory);
    // The same write on a worker thread; the callback, when given, runs on that thread once the write
    // has ended, and also (at once) when the write is refused.
    static void WriteBinaryFileAsync(std::string_view relativePath, Bytes bytes,
                                     TargetDirectory targetDirectory, WriteCallback callback);
    static void WriteTextFileAsync(std::string_view relativePath, std::string text,
                                   TargetDirectory targetDirectory, WriteCallback callback);

    // Creates the directory with its missing parents; true when it exists afterwards.
    static bool CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory);
    // Deletes the directory with everything in it; true when it is gone afterwards.
    static bool DeleteDirectory(std::string_view relativePath, TargetDirectory targetDirectory);
    // Deletes the file; true when it is gone afterwards.
    static bool DeleteFile(std::string_view relativePath, TargetDirectory targetDirectory);
    // Moves a file within the target directory; true when it was moved. Nothing happens (quietly) when
    // there is no file to move; a file already at the new path is kept and the move refused.
    static bool MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                         TargetDirectory targetDirectory);

    // Sorts a caught error: false when it is an expected one to swallow; any other IOException is
    // thrown again.
    static bool HandleIoException(const std::exception& exception);

    // Joins the non-empty parts with "/", adding none after a part that ends in "/" or is the last one.
    static std::string CombinePath(std::span<const std::string_view> paths);
    template <class... P> static std::string CombinePath(const P&... paths) {
        const std::string_view parts[] = {std::string_view(paths)...};
        return CombinePath(std::span<const std::string_view>(parts));
    }
    // "file://" in front of a path that has no "://" yet.
    static std::string FixPathFileProtocol(std::string_view filePath);
    // The same path inside the base package: a package file name before ".apk" becomes "base".
    static std::string GetFilePathInBaseApk(std::string_view path);

    static std::int32_t GetHResultFromErrorCode(std::int32_t code);
    static std::int32_t GetErrorCodeFromHresult(std::int32_t hResult);
};

} // namespace Vantrel::Utility
