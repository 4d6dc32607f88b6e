/*
 * Resolves a path against a target directory, then reads, writes, creates, deletes or moves
 * through the engine's file functions. Each of these operations gets its path from
 * GetGlobalPathToFile and stops when that gives none. Those that change something turn away
 * StreamingAssets before that, and writes and moves create the missing parent directory before the
 * system call. Report turns the outcome of such a call into a bool and decides whether it is
 * logged. The last functions work on strings and error codes alone.
 */
#include "framework/kernel/files/FileUtility.h"

#include "engine/io/Directories.h"
#include "engine/io/Files.h"
#include "framework/kernel/Application.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/IOException.h"
#include "framework/kernel/logger/Log.h"

#include <array>
#include <filesystem>
#include <utility>

namespace Vantrel::Utility {
namespace {

namespace fs = std::filesystem;
using Engine::Files;
using Engine::IoError;
using Engine::IoResult;

constexpr std::string_view StreamingAssetsWriteRefused = "You can't write to Streaming assets in runtime!";
constexpr std::string_view StreamingAssetsChangeRefused = "You can't modify Streaming Assets in runtime!";

// The HRESULT-style codes of input/output errors that are expected and swallowed.
constexpr std::array<std::uint32_t, 6> SwallowedHResults{0x80070000u, 0x80070005u, 0x8007000Eu,
                                                         0x80070020u, 0x80070027u, 0x80070070u};

// Either the error category or the code is enough, so a listed code is still recognised when the
// category is a different one.
bool IsSwallowed(IoError error, std::int32_t hResult) {
    if (error == IoError::AccessDenied || error == IoError::FileNotFound ||
        error == IoError::DirectoryNotFound)
        return true;
    for (const std::uint32_t code : SwallowedHResults) {
        if (static_cast<std::uint32_t>(hResult) == code) return true;
    }
    return false;
}

// True on success; an unexpected failure is logged with the system's reason.
bool Report(const IoResult& result) {
    if (result.Ok()) return true;
    if (!IsSwallowed(result.Error(), result.HResult())) Log::Error(result.Message());
    return false;
}

// NUL and the other control characters: the system stops at a NUL, so the ".." check would judge
// another path than the one used, and no file name here needs the others.
bool HasControlCharacter(std::string_view path) {
    for (const char c : path) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
        // compare below 0x20 and get ordinary accented names refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return true;
    }
    return false;
}

// The path with its control characters made visible, for messages.
std::string Shown(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
            // A newline, 0x0A, becomes the four characters \x0A: the high half 0 picks '0' and the
            // low half 10 picks 'A'.
            static constexpr char Hex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += Hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            shown += Hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Whether a path relative to a target directory stays inside it. Backslashes are refused too: another
// platform would read them as separators.
bool StaysInside(std::string_view relativePath) {
    // Searched in the raw text first, because where a backslash is an ordinary character "..\x" is
    // a single segment and would pass the ".." test below.
    if (relativePath.find('\\') != std::string_view::npos) return false;
    const fs::path path(relativePath);
    if (path.is_absolute() || path.has_root_path()) return false;
    for (const fs::path& segment : path) {
        // Whole segments are compared, so "a..b/c" passes, while "a/../b" is refused even though
        // it would fold to "b".
        if (segment == "..") return false;
    }
    return true;
}

// The path with "." and ".." folded and without a trailing separator.
fs::path Normal(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    // "/data/save/." folds to "/data/save/", whose file name is empty, so its parent "/data/save"
    // is taken. A bare root has no relative part and stays as it is.
    if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
    return normal;
}

std::string BaseDirectory(TargetDirectory targetDirectory) {
    switch (targetDirectory) {
    case TargetDirectory::DataPath:
        return Application::DataPath();
    case TargetDirectory::PersistentDataPath:
        return Application::PersistentDataPath();
    case TargetDirectory::Cache:
        return Application::TemporaryCachePath();
    case TargetDirectory::StreamingAssets:
        // This platform keeps streaming assets as plain files.
        return Application::StreamingAssetsPath();
    case TargetDirectory::Global:
        // Global has no base and yields an empty string; GetGlobalPathToFile returns before
        // joining it, and DeleteDirectory skips its comparison.
        break;
    }
    return {};
}

// Creates the missing parent directory of a global path; false (logged) when there is none.
bool EnsureParentDirectory(const std::string& globalPath) {
    const fs::path parent = fs::path(globalPath).parent_path();
    // A global path that is a bare file name, such as "a.txt", has no parent and fails here.
    if (parent.empty()) {
        Log::Error("Can't get parent directory of target path " + globalPath);
        return false;
    }
    if (Files::DirectoryExists(parent)) return true;
    return Report(Files::CreateDirectory(parent));
}

// Lines joined by "\n", each line ending in one, as the package line reader gives them.
std::string JoinLines(std::string_view text) {
    std::string joined;
    joined.reserve(text.size() + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            joined.append(text.substr(start));
            joined += '\n';
            break;
        }
        joined.append(text.substr(start, end - start));
        joined += '\n';
        // A "\r\n" pair counts as one break. For "a\r\nb" the break is at 1 and start moves to 3,
        // giving "a\nb\n"; stepping by 1 would add an empty line between them. A lone "\r" or "\n"
        // does step by 1, so blank lines are kept.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return joined;
}

// Explicit ASCII ranges keep the answer independent of the locale.
bool IsPackageNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

} // namespace

std::optional<std::string> FileUtility::GetGlobalPathToFile(std::string_view relativePath,
                                                            TargetDirectory targetDirectory) {
    // Stands before the switch so that it covers Global too, whose paths are returned without
    // further checks.
    if (HasControlCharacter(relativePath)) {
        Log::ErrorFormat("The path \"{0}\" is refused: a path may hold no control characters.",
                         Shown(relativePath));
        return std::nullopt;
    }
    switch (targetDirectory) {
    case TargetDirectory::Global:
        return std::string(relativePath);
    case TargetDirectory::DataPath:
    case TargetDirectory::PersistentDataPath:
    case TargetDirectory::Cache:
    case TargetDirectory::StreamingAssets:
        break;
    default:
        // A number cast from outside the enumeration stops here; BaseDirectory would answer it
        // with an empty string.
        throw ArgumentOutOfRangeException("targetDirectory",
                                          std::to_string(static_cast<int>(targetDirectory)));
    }
    if (!StaysInside(relativePath)) {
        Log::ErrorFormat(
            "The path \"{0}\" is refused: a path relative to {1} may be neither absolute nor hold "
            "\"..\" segments or backslashes.",
            relativePath, TargetDirectoryName(targetDirectory));
        return std::nullopt;
    }
    // An empty relative path names the directory itself, with a trailing separator: "/data" joined
    // with "" gives "/data/".
    return (fs::path(BaseDirectory(targetDirectory)) / fs::path(relativePath)).string();
}

bool FileUtility::FileExists(std::string_view relativePath, TargetDirectory targetDirectory) {
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    return path && Files::Exists(*path);
}

bool FileUtility::DirectoryExists(std::string_view relativePath, TargetDirectory targetDirectory) {
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    return path && Files::DirectoryExists(*path);
}

std::optional<FileUtility::Bytes> FileUtility::ReadBinaryFile(std::string_view relativePath,
                                                              TargetDirectory targetDirectory) {
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    // A missing file ends here without a log entry, so Report below deals only with a read that
    // was tried and failed.
    if (!path || !Files::Exists(*path)) return std::nullopt;
    IoResult result;
    auto bytes = Files::ReadBytes(*path, &result);
    if (!bytes) Report(result);
    return bytes;
}

std::optional<std::string> FileUtility::ReadTextFile(std::string_view relativePath,
                                                     TargetDirectory targetDirectory) {
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!path || !Files::Exists(*path)) return std::nullopt;
    IoResult result;
    auto text = Files::ReadText(*path, &result);
    if (!text) {
        Report(result);
        return std::nullopt;
    }
    // Line ends change for this target alone; for the others the text is returned as ReadText
    // delivered it.
    if (targetDirectory == TargetDirectory::StreamingAssets) return JoinLines(*text);
    return text;
}

bool FileUtility::WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> bytes,
                                  TargetDirectory targetDirectory) {
    // Refused before the path is resolved, so no parent directory is created for a write that
    // cannot happen.
    if (targetDirectory == TargetDirectory::StreamingAssets) {
        Log::Error(StreamingAssetsWriteRefused);
        return false;
    }
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!path || !EnsureParentDirectory(*path)) return false;
    return Report(Files::WriteBytes(*path, bytes));
}

bool FileUtility::WriteTextFile(std::string_view relativePath, std::string_view text,
                                TargetDirectory targetDirectory) {
    // The span borrows the caller's text without copying it, which is enough because the write has
    // ended when WriteBinaryFile returns.
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteBinaryFile(relativePath, std::span<const std::uint8_t>(data, text.size()), targetDirectory);
}

void FileUtility::WriteBinaryFileAsync(std::string_view relativePath, Bytes bytes,
                                       TargetDirectory targetDirectory, WriteCallback callback) {
    // Holds the callback by reference, so it may be used only until the callback is moved into the
    // write's lambda below. It runs on the calling thread, before this function returns. The test
    // is needed because calling an empty std::function throws.
    const auto refuse = [&callback] {
        if (callback) callback(false);
    };
    if (targetDirectory == TargetDirectory::StreamingAssets) {
        Log::Error(StreamingAssetsWriteRefused);
        return refuse();
    }
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    // The parent directory is created on the calling thread; only the write itself is handed on.
    if (!path || !EnsureParentDirectory(*path)) return refuse();
    // Bytes and callback are moved along, so the pending write does not depend on this call's
    // arguments. Report comes first, so an unexpected failure is logged before the callback hears
    // false.
    Files::WriteBytesAsync(*path, std::move(bytes), [callback = std::move(callback)](const IoResult& result) {
        const bool written = Report(result);
        if (callback) callback(written);
    });
}

void FileUtility::WriteTextFileAsync(std::string_view relativePath, std::string text,
                                     TargetDirectory targetDirectory, WriteCallback callback) {
    // The text is copied into a byte vector that the pending write can own, where the synchronous
    // version only borrows it.
    WriteBinaryFileAsync(relativePath, Bytes(text.begin(), text.end()), targetDirectory, std::move(callback));
}

bool FileUtility::CreateDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (targetDirectory == TargetDirectory::StreamingAssets) {
        Log::Error(StreamingAssetsChangeRefused);
        return false;
    }
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!path) return false;
    // A directory that is already there counts as success, so callers can repeat the call.
    if (Files::DirectoryExists(*path)) return true;
    return Report(Files::CreateDirectory(*path));
}

bool FileUtility::DeleteDirectory(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (targetDirectory == TargetDirectory::StreamingAssets) {
        Log::Error(StreamingAssetsChangeRefused);
        return false;
    }
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!path) return false;
    // Both sides are normalised because "" and "." spell the base differently: with base "/data"
    // they give "/data/" and "/data/.", and both fold to "/data". A plain comparison would miss
    // them and delete the whole target directory.
    if (targetDirectory != TargetDirectory::Global &&
        Normal(*path) == Normal(BaseDirectory(targetDirectory))) {
        Log::ErrorFormat("The path \"{0}\" is refused: it names {1} itself, which is not deleted.",
                         relativePath, TargetDirectoryName(targetDirectory));
        return false;
    }
    // Applies to Global paths as well, since the deletion is recursive and would take the assets
    // along with a directory above them.
    if (Engine::Directories::HoldsStreamingAssets(*path)) {
        Log::ErrorFormat("The path \"{0}\" is refused: it holds the streaming assets, which are read-only.",
                         relativePath);
        return false;
    }
    // Comes after the refusals, so a refused path gives false even when nothing exists there.
    if (!Files::DirectoryExists(*path)) return true;
    return Report(Files::DeleteDirectory(*path));
}

bool FileUtility::DeleteFile(std::string_view relativePath, TargetDirectory targetDirectory) {
    if (targetDirectory == TargetDirectory::StreamingAssets) {
        Log::Error(StreamingAssetsChangeRefused);
        return false;
    }
    const auto path = GetGlobalPathToFile(relativePath, targetDirectory);
    if (!path) return false;
    // Nothing to delete counts as success, so a second call also gives true.
    if (!Files::Exists(*path)) return true;
    return Report(Files::DeleteFile(*path));
}

bool FileUtility::MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                           TargetDirectory targetDirectory) {
    if (targetDirectory == TargetDirectory::StreamingAssets) {
        Log::Error(StreamingAssetsChangeRefused);
        return false;
    }
    const auto from = GetGlobalPathToFile(oldRelativePath, targetDirectory);
    const auto to = GetGlobalPathToFile(newRelativePath, targetDirectory);
    // Both paths are resolved before either is tested, so two bad paths are both logged.
    if (!from || !to || !Files::Exists(*from)) return false;
    // Moving a file onto its own path is refused here too, as the file itself occupies it.
    if (Files::Exists(*to)) {
        Log::Error("Cannot move file to the occupied path.");
        return false;
    }
    // Left until the other checks have passed, so a refused move leaves no new directories behind.
    if (!EnsureParentDirectory(*to)) return false;
    return Report(Files::MoveFile(*from, *to));
}

bool FileUtility::HandleIoException(const std::exception& exception) {
    const auto* io = dynamic_cast<const IOException*>(&exception);
    // False covers an expected error and also an exception that is not an IOException; the
    // function never returns true.
    if (io == nullptr || IsSwallowed(io->Error(), io->HResult())) return false;
    // Throws a copy of the argument, so it does not depend on being called inside a catch block,
    // as a bare throw would.
    throw *io;
}

std::string FileUtility::CombinePath(std::span<const std::string_view> paths) {
    std::string combined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string_view part = paths[i];
        if (part.empty()) continue;
        combined.append(part);
        // The separator depends on position, not on what follows: "a", "", "b" gives "a/b", while
        // "a", "" gives "a/" because "a" is not the last part.
        if (i + 1 < paths.size() && part.back() != '/') combined.append(DirectorySeparatorString);
    }
    return combined;
}

std::string FileUtility::FixPathFileProtocol(std::string_view filePath) {
    if (filePath.find("://") != std::string_view::npos) return std::string(filePath);
    std::string fixed(FileProtocol);
    fixed.append(filePath);
    return fixed;
}

std::string FileUtility::GetFilePathInBaseApk(std::string_view path) {
    // Each run of name characters right after a '/' is cut at its last ".apk", and that part replaced.
    constexpr std::string_view Extension = ".apk";
    // The copied index marks how much of the input is already in the result. For
    // "/data/app/game.apk/x", "data" and "app" hold no match; at "game.apk" the text up to index
    // 10 is copied, "base" added and copied set to 14, so the tail ".apk/x" completes
    // "/data/app/base.apk/x".
    std::string result;
    result.reserve(path.size());
    std::size_t copied = 0;
    std::size_t position = 0;
    while (position < path.size()) {
        const std::size_t slash = path.find('/', position);
        if (slash == std::string_view::npos) break;
        const std::size_t start = slash + 1;
        std::size_t runEnd = start;
        while (runEnd < path.size() && IsPackageNameCharacter(path[runEnd]))
            ++runEnd;
        std::size_t match = std::string_view::npos;
        // Walks backwards from runEnd to start inclusive, so the last ".apk" wins: "/a.apk.apk"
        // becomes "/base.apk". The decrement inside the condition cannot wrap, as start is at
        // least 1.
        for (std::size_t k = runEnd + 1; k-- > start;) {
            if (path.substr(k, Extension.size()) == Extension) {
                match = k;
                break;
            }
        }
        if (match == std::string_view::npos) {
            // Resumes just after this slash, so every search moves forward and the loop ends.
            position = start;
            continue;
        }
        result.append(path.substr(copied, start - copied));
        result.append("base");
        copied = match;
        position = match;
    }
    result.append(path.substr(copied));
    return result;
}

// Sets the fixed upper bits over the code: 5 becomes 0x80070005, which is negative as a signed
// value.
std::int32_t FileUtility::GetHResultFromErrorCode(std::int32_t code) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(code) | 0x80070000u);
}

// Undoes the function above by flipping the same bits, so 0x80070005 gives 5. The argument must
// carry those bits.
std::int32_t FileUtility::GetErrorCodeFromHresult(std::int32_t hResult) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hResult) ^ 0x80070000u);
}

} // namespace Vantrel::Utility
