/*
 * Reads, writes, moves, deletes and lists files, turning system errors into IoResult values. Paths
 * holding a NUL are turned away before they reach the system, and operations that change the disk
 * also refuse paths inside the streaming-assets folder. The writing methods all end in one routine
 * that fills a temporary file and renames it over the target, so a reader sees either the old
 * contents or the new. Reading methods return their value and report the outcome through an
 * optional pointer.
 */
#include "engine/io/Files.h"

#include "engine/io/Directories.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Callers may pass null when they do not care about the reason for a failure.
void Report(IoResult* out, IoResult result) {
    if (out != nullptr) *out = std::move(result);
}

IoResult RefuseStreamingAssets(const fs::path& path) {
    return IoResult::Failure(IoError::ReadOnly,
                             "the streaming-assets folder is read-only: '" + path.string() + "'");
}

// The system stops reading a path at a NUL, so such a path would name another file than it seems to.
bool HasNul(const fs::path& path) {
    return path.native().find('\0') != std::string::npos;
}

// The NULs are shown as '?', because a message printed as a C string would otherwise stop at the
// first one.
IoResult RefuseNul(const fs::path& path) {
    std::string shown = path.native();
    std::replace(shown.begin(), shown.end(), '\0', '?');
    return IoResult::Failure(IoError::InvalidPath, "the path holds a NUL character: '" + shown + "'");
}

// ENOENT for a file whose folder is missing means the folder, not the file.
IoResult NotFound(const fs::path& path, std::string_view operation) {
    std::error_code error;
    // Made absolute first, because a bare name such as "a.txt" has no parent part to check.
    const auto parent = fs::absolute(path, error).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        auto result = IoResult::FromErrno(ENOENT, operation, path);
        // Only the error kind changes; the message and the ENOENT code are carried over.
        return IoResult::Failure(IoError::DirectoryNotFound, result.Message(), result.Code());
    }
    return IoResult::FromErrno(ENOENT, operation, path);
}

// Owns one descriptor and closes it on every way out of a scope. A negative value means there is
// nothing to close, so the result of a failed open can be stored directly. Copying is deleted
// because two owners would close the same number twice, the second time perhaps hitting a file
// opened since.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// One write may take fewer bytes than asked: if 4 of 10 are taken, the pointer advances by 4 and
// the loop goes on with the other 6. A signal before any byte was written only causes a retry. On
// false, errno still holds the reason for the caller; empty input succeeds without a call.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a rename inside the folder durable.
void SyncDirectory(const fs::path& directory) {
    const FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure here is ignored: the rename has already happened and the new contents are in
    // place.
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

IoResult EnsureParent(const fs::path& path) {
    const auto parent = path.parent_path();
    if (parent.empty())
        return IoResult::Failure(IoError::InvalidPath, "no parent folder for '" + path.string() + "'");
    std::error_code error;
    if (fs::is_directory(parent, error)) return {};
    fs::create_directories(parent, error);
    if (error) return IoResult::FromErrorCode(error, "create folder", parent);
    return {};
}

// For "save.json" in process 412 the first name is ".save.json.tmp-412-0". The process id
// separates processes and the counter separates threads and repeated writes; relaxed order is
// enough because only the uniqueness of the number matters.
std::string TemporaryName(const fs::path& path) {
    static std::atomic<std::uint64_t> counter{0};
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on "literal" + temporary string at -O3.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
    return name;
}

// The order matters: write, flush, close, rename, then flush the folder. Renaming before the data
// is flushed could leave the target's name on an incomplete file after a power loss. Up to the
// rename the old file is untouched, and a failure after the temporary was created removes it
// again.
IoResult AtomicWrite(const fs::path& target, std::span<const std::uint8_t> bytes) {
    if (HasNul(target)) return RefuseNul(target);
    std::error_code error;
    const fs::path path = fs::absolute(target, error);
    if (error) return IoResult::FromErrorCode(error, "write", target);
    if (Directories::IsInStreamingAssets(path)) return RefuseStreamingAssets(path);
    // A path ending in a separator, such as "saves/", has an empty file name.
    if (path.filename().empty())
        return IoResult::Failure(IoError::InvalidPath, "not a file path: '" + path.string() + "'");
    if (auto parent = EnsureParent(path); !parent) return parent;

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        // The temporary sits in the target's own folder because a rename is atomic only within one
        // file system.
        temporary = path.parent_path() / TemporaryName(path);
        // O_EXCL makes the open fail rather than reuse an existing file. Only that collision is
        // retried, with a fresh name each time and a limit on the attempts; any other error
        // returns at once.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) return IoResult::FromErrno(errno, "write", path);
    }
    FileDescriptor file(fd);
    // The code is taken by value, so errno is read before unlink can overwrite it.
    const auto fail = [&](int code) {
        ::unlink(temporary.c_str());
        return IoResult::FromErrno(code, "write", path);
    };
    if (!WriteAll(file.Get(), bytes.data(), bytes.size())) return fail(errno);
    if (::fsync(file.Get()) != 0) return fail(errno);
    // Closing can still report a delayed write error, so it is checked. Release gives up ownership
    // first, which keeps the destructor from closing the descriptor a second time.
    if (::close(file.Release()) != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    SyncDirectory(path.parent_path());
    return {};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// Links are followed, so a link to a regular file counts; a folder, or a path that cannot be
// examined, gives false.
bool Files::Exists(const fs::path& path) {
    if (HasNul(path)) return false;
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::DirectoryExists(const fs::path& path) {
    if (HasNul(path)) return false;
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<Files::Bytes> Files::ReadBytes(const fs::path& path, IoResult* result) {
    if (HasNul(path)) {
        Report(result, RefuseNul(path));
        return std::nullopt;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // Saved at once, since the calls that build the result may change errno.
        const int code = errno;
        Report(result, code == ENOENT ? NotFound(path, "read") : IoResult::FromErrno(code, "read", path));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        Report(result, IoResult::FromErrno(errno, "read", path));
        return std::nullopt;
    }
    // Opening a folder read-only succeeds, so it has to be recognised here.
    if (S_ISDIR(info.st_mode)) {
        Report(result, IoResult::FromErrno(EISDIR, "read", path));
        return std::nullopt;
    }
    Bytes bytes;
    // The size is only a hint for the allocation. The loop reads until the end of the file, so one
    // that grows meanwhile, or that reports size 0 as files under /proc do, is still read in full.
    bytes.reserve(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Report(result, IoResult::FromErrno(errno, "read", path));
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    Report(result, {});
    return bytes;
}

std::optional<std::string> Files::ReadText(const fs::path& path, IoResult* result) {
    auto bytes = ReadBytes(path, result);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // Drops a UTF-8 byte order mark, which would otherwise show up as three stray bytes before the
    // text. The rest is not checked for valid UTF-8.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

IoResult Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return AtomicWrite(path, bytes);
}

IoResult Files::WriteText(const fs::path& path, std::string_view text) {
    return AtomicWrite(path, AsBytes(text));
}

void Files::WriteBytesAsync(fs::path path, Bytes bytes, WriteDone done) {
    const IoResult result = AtomicWrite(path, bytes);
    if (done) done(result);
}

void Files::WriteTextAsync(fs::path path, std::string text, WriteDone done) {
    WriteBytesAsync(std::move(path), Bytes(text.begin(), text.end()), std::move(done));
}

IoResult Files::MoveFile(const fs::path& from, const fs::path& to) {
    if (HasNul(from)) return RefuseNul(from);
    if (HasNul(to)) return RefuseNul(to);
    if (Directories::IsInStreamingAssets(from)) return RefuseStreamingAssets(from);
    if (Directories::IsInStreamingAssets(to)) return RefuseStreamingAssets(to);
    std::error_code error;
    if (!fs::is_regular_file(from, error)) return NotFound(from, "move");
    // rename would silently replace an existing file, so an occupied target is refused first.
    // symlink_status looks at the link itself, so even a dangling link counts as occupied.
    if (fs::exists(fs::symlink_status(to, error)))
        return IoResult::Failure(IoError::AlreadyExists, "move to an occupied path '" + to.string() + "'");
    const fs::path target = fs::absolute(to, error);
    if (auto parent = EnsureParent(target); !parent) return parent;
    if (::rename(from.c_str(), target.c_str()) == 0) return {};
    if (errno != EXDEV) return IoResult::FromErrno(errno, "move", from);
    // Another file system: copy, then remove the original.
    fs::copy_file(from, target, fs::copy_options::none, error);
    if (error) return IoResult::FromErrorCode(error, "move", from);
    // The original goes only after the copy succeeded. If removing it fails, the move reports an
    // error and both files exist.
    fs::remove(from, error);
    if (error) return IoResult::FromErrorCode(error, "move", from);
    return {};
}

IoResult Files::DeleteFile(const fs::path& path) {
    if (HasNul(path)) return RefuseNul(path);
    if (Directories::IsInStreamingAssets(path)) return RefuseStreamingAssets(path);
    // A file that is already gone counts as deleted, so repeating the call is harmless.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return IoResult::FromErrno(errno, "delete", path);
}

IoResult Files::CreateDirectory(const fs::path& path) {
    if (HasNul(path)) return RefuseNul(path);
    if (Directories::IsInStreamingAssets(path)) return RefuseStreamingAssets(path);
    std::error_code error;
    // Creates missing parents as well; a folder that already exists is a success.
    fs::create_directories(path, error);
    if (error) return IoResult::FromErrorCode(error, "create folder", path);
    return {};
}

IoResult Files::DeleteDirectory(const fs::path& path) {
    if (HasNul(path)) return RefuseNul(path);
    // Both directions are tested, because removing a folder above the streaming assets would take
    // them along.
    if (Directories::IsInStreamingAssets(path) || Directories::HoldsStreamingAssets(path))
        return RefuseStreamingAssets(path);
    std::error_code error;
    // A missing folder is a success. The link itself is examined, so a link to a folder is left
    // alone and its target is not emptied.
    if (!fs::is_directory(fs::symlink_status(path, error))) return {};
    fs::remove_all(path, error);
    if (error) return IoResult::FromErrorCode(error, "delete folder", path);
    return {};
}

std::vector<fs::path> Files::ListFiles(const fs::path& directory, std::string_view pattern,
                                       IoResult* result) {
    std::vector<fs::path> files;
    if (HasNul(directory)) {
        Report(result, RefuseNul(directory));
        return files;
    }
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        Report(result,
               IoResult::Failure(IoError::DirectoryNotFound, "list: no folder '" + directory.string() + "'"));
        return files;
    }
    const std::string glob(pattern);
    // Visits subfolders without following links to folders, and passes over those it has no
    // permission to read.
    fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // The pattern is matched against the file name alone, so "*.json" finds files at any
        // depth. With no flags set, '*' also matches names that begin with a dot.
        if (::fnmatch(glob.c_str(), it->path().filename().c_str(), 0) == 0) files.push_back(it->path());
    }
    if (error) {
        Report(result, IoResult::FromErrorCode(error, "list", directory));
        // An error partway discards what was found, so a partial list is not taken for a full one.
        return {};
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    Report(result, {});
    return files;
}

std::optional<std::chrono::system_clock::time_point> Files::LastAccessTimeUtc(const fs::path& path,
                                                                              IoResult* result) {
    if (HasNul(path)) {
        Report(result, RefuseNul(path));
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int code = errno;
        Report(result, code == ENOENT ? NotFound(path, "stat") : IoResult::FromErrno(code, "stat", path));
        return std::nullopt;
    }
    Report(result, {});
    // Joins both parts of the timestamp: 10 s and 500000000 ns give 10.5 s after the epoch. The
    // cast then cuts this to the clock's own tick. How current the access time is depends on the
    // mount options, such as noatime.
    const auto since =
        std::chrono::seconds(info.st_atim.tv_sec) + std::chrono::nanoseconds(info.st_atim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

} // namespace Engine
