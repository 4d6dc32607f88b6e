/*
 * Exercises FileUtility against real folders on disk: how a path is resolved for a
 * TargetDirectory, how reads, writes, moves and deletes report their outcome, which I/O errors are
 * swallowed, and how path strings are built. Most fixtures derive from the kernel test folder,
 * whose `root`, `data`, `persistent`, `content` and `streaming` paths say where a file has to turn
 * up. A log capture lives as long as its test, so a case can check the return value, the state of
 * the disk and the messages together. The disk is often inspected through Engine::Files or
 * std::filesystem, so that a mistake in FileUtility cannot hide itself. Cases that need lowered
 * rights or limits run in a forked child, because those changes could not be undone in the test
 * process.
 */
#include "../KernelTestFolder.h"
#include "../LogCapture.h"

#include "engine/io/Files.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/IOException.h"
#include "framework/kernel/files/FileUtility.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vantrel::IOException;
using Vantrel::Utility::FileUtility;
using Vantrel::Utility::TargetDirectory;

// Shared by the file cases. The paths used below show the layout: `data` lies directly in `root`,
// and `persistent` directly in `data`, so "../x" from `persistent` lands in `data` and "../../x"
// lands in `root`.
class FileUtilityTest : public Vantrel::Testing::KernelTestFolder {
protected:
    static std::string Read(const fs::path& path) { return Engine::Files::ReadText(path).value_or("<none>"); }

    // Runs `body` in a child process that gives up the superuser's rights first (permissions do not bind
    // the superuser); the child's exit code, or -1 when it did not exit normally.
    static int InChild(const std::function<int()>& body) {
        // The child works on a copy of this process's memory but on the same disk. File changes
        // made by `body` are therefore visible to the parent afterwards, while variables and
        // captured log lines are not; the exit code is the one value that comes back.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to go first: once the user id is given up, the process no longer has
            // the right to change its group. Exit code 90 keeps a failed drop of rights apart from
            // the 0, 1 and 2 that the bodies return. `_exit` ends the child without running the
            // exit handlers and buffer flushes inherited from the test program.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit codes lie between 0 and 255, so -1 cannot be confused with a result of `body`.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Several cases compare the exact number or list of messages, so an additional log line in
    // FileUtility makes them fail even when the file operation itself is unchanged.
    Vantrel::Testing::LogCapture capture;
};

// Global means no base directory and no normalisation: a relative path stays relative and
// "/x/../y" keeps its "..", both without a message.
TEST_F(FileUtilityTest, GlobalPathsAreUsedAsTheyAre) {
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b.txt", TargetDirectory::Global), "a/b.txt");
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("/x/../y", TargetDirectory::Global), "/x/../y");
    EXPECT_TRUE(capture.Lines().empty());
}

class FileTargets : public FileUtilityTest, public ::testing::WithParamInterface<TargetDirectory> {
protected:
    // Gives the folder that the target under test must resolve to, worked out from the fixture's
    // own paths and not by asking FileUtility.
    fs::path Base() const {
        switch (GetParam()) {
        case TargetDirectory::DataPath:
            return content;
        case TargetDirectory::PersistentDataPath:
            return persistent;
        case TargetDirectory::Cache:
            return data / "cache";
        default:
            return streaming;
        }
    }
};

TEST_P(FileTargets, JoinRelativePathsToTheirDirectory) {
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b.txt", GetParam()), (Base() / "a/b.txt").string());
    // Names that merely begin or end with two dots are ordinary names. A check that searched the
    // text for ".." would refuse them, so the parent step has to be recognised by whole path
    // components.
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("..a/b..", GetParam()), (Base() / "..a/b..").string());
}

TEST_P(FileTargets, RefusePathsThatLeaveTheirDirectory) {
    // The list covers an absolute path, a direct step up, and a step up hidden behind a folder:
    // "a/../../x.txt" enters `a`, returns, and then climbs one level too far. "a/.." and ".." do
    // not name a file inside the directory either, since the first ends at the directory itself
    // and the second at its parent.
    for (const char* path : {"/etc/passwd", "../x.txt", "a/../../x.txt", "a/..", ".."}) {
        EXPECT_EQ(FileUtility::GetGlobalPathToFile(path, GetParam()), std::nullopt) << path;
        EXPECT_FALSE(FileUtility::FileExists(path, GetParam())) << path;
        EXPECT_EQ(FileUtility::ReadBinaryFile(path, GetParam()), std::nullopt) << path;
    }
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_FALSE(capture.Lines().empty());
    // The first captured message belongs to the first path of the loop, so "/etc/passwd" has to
    // stay at the head of the list above.
    EXPECT_NE(capture.Texts().front().find("\"/etc/passwd\" is refused"), std::string::npos)
        << capture.Texts().front();
}

// The empty first argument leaves the suite name without a prefix. Both parameterised cases above
// run once for each of the four directories.
INSTANTIATE_TEST_SUITE_P(, FileTargets,
                         ::testing::Values(TargetDirectory::DataPath, TargetDirectory::PersistentDataPath,
                                           TargetDirectory::Cache, TargetDirectory::StreamingAssets));

TEST_F(FileUtilityTest, ChangesOutsideTheTargetDirectoryAreRefused) {
    EXPECT_FALSE(FileUtility::WriteTextFile("../escaped.txt", "x", TargetDirectory::PersistentDataPath));
    // An absolute path is refused for a named target instead of being joined to it or used as it
    // stands.
    EXPECT_FALSE(FileUtility::WriteTextFile((root / "absolute.txt").string(), "x", TargetDirectory::Cache));
    ASSERT_TRUE(Engine::Files::WriteText(root / "keep.txt", "kept"));
    // From `persistent` this path leads exactly to the file just written to `root`, so a missing
    // check would really delete it; the move after it would carry it away.
    EXPECT_FALSE(FileUtility::DeleteFile("../../keep.txt", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::MoveFile("../../keep.txt", "moved.txt", TargetDirectory::PersistentDataPath));

    EXPECT_FALSE(fs::exists(data / "escaped.txt"));
    EXPECT_FALSE(fs::exists(root / "absolute.txt"));
    EXPECT_EQ(Read(root / "keep.txt"), "kept");
    // One message for each of the two writes, the delete and the move. The move stops at its
    // refused source and adds no second message for the destination.
    EXPECT_EQ(capture.Lines().size(), 4u);
}

TEST_F(FileUtilityTest, AnUnknownTargetIsAnArgumentError) {
    // A value outside the enumeration is a mistake of the caller and throws, whereas an
    // unacceptable path yields nullopt and a log line.
    EXPECT_THROW(FileUtility::GetGlobalPathToFile("a", static_cast<TargetDirectory>(5)),
                 Vantrel::ArgumentOutOfRangeException);
}

TEST_F(FileUtilityTest, WritingIntoAMissingDirectoryChainCreatesIt) {
    // The values 0 and 255 would expose a write or read that treats the bytes as text, stops at a
    // zero or changes the sign.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    EXPECT_TRUE(FileUtility::WriteBinaryFile("a/b/c/data.bin", bytes, TargetDirectory::PersistentDataPath));
    EXPECT_EQ(FileUtility::ReadBinaryFile("a/b/c/data.bin", TargetDirectory::PersistentDataPath), bytes);
    EXPECT_TRUE(FileUtility::DirectoryExists("a/b", TargetDirectory::PersistentDataPath));

    // Writing to an existing path replaces the whole content: the four earlier bytes are gone,
    // neither kept in front nor appended to. Binary and text calls work on the same file without
    // any marker of their own.
    EXPECT_TRUE(
        FileUtility::WriteTextFile("a/b/c/data.bin", "replaced", TargetDirectory::PersistentDataPath));
    EXPECT_EQ(FileUtility::ReadTextFile("a/b/c/data.bin", TargetDirectory::PersistentDataPath), "replaced");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FileUtilityTest, MovingOntoAnOccupiedPathKeepsBothFiles) {
    ASSERT_TRUE(FileUtility::WriteTextFile("old.txt", "old", TargetDirectory::Cache));
    ASSERT_TRUE(FileUtility::WriteTextFile("new.txt", "new", TargetDirectory::Cache));

    // A move never overwrites here. The refusal leaves source and destination untouched and logs
    // exactly one message, so callers that want to replace a file have to delete the old one
    // first.
    EXPECT_FALSE(FileUtility::MoveFile("old.txt", "new.txt", TargetDirectory::Cache));

    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Cannot move file to the occupied path."});
    EXPECT_EQ(Read(data / "cache/old.txt"), "old");
    EXPECT_EQ(Read(data / "cache/new.txt"), "new");
}

TEST_F(FileUtilityTest, MovingCreatesTheNewDirectoryAndAMissingFileIsLeftQuietly) {
    ASSERT_TRUE(FileUtility::WriteTextFile("from.txt", "moving", TargetDirectory::PersistentDataPath));
    // Neither `x` nor `x/y` exists beforehand; the move makes the folders that lead to its
    // destination, just as a write does.
    EXPECT_TRUE(FileUtility::MoveFile("from.txt", "x/y/to.txt", TargetDirectory::PersistentDataPath));
    EXPECT_EQ(Read(persistent / "x/y/to.txt"), "moving");
    EXPECT_FALSE(FileUtility::FileExists("from.txt", TargetDirectory::PersistentDataPath));

    // The source went away with the first move. The result is false as for an occupied
    // destination, but nothing is logged, so the return value alone does not tell the two
    // situations apart.
    EXPECT_FALSE(FileUtility::MoveFile("from.txt", "again.txt", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::FileExists("again.txt", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FileUtilityTest, MissingFilesReadAsNothingWithoutAMessage) {
    // Absence is an expected state: reads answer nullopt, also when the folders leading to the
    // file are missing, and the log stays empty.
    EXPECT_EQ(FileUtility::ReadBinaryFile("none.bin", TargetDirectory::PersistentDataPath), std::nullopt);
    EXPECT_EQ(FileUtility::ReadTextFile("no/dir/none.txt", TargetDirectory::Cache), std::nullopt);
    EXPECT_FALSE(FileUtility::FileExists("none.bin", TargetDirectory::PersistentDataPath));
    // Deleting something that is not there counts as success, since the state the caller asked for
    // already holds.
    EXPECT_TRUE(FileUtility::DeleteFile("none.bin", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(FileUtility::DeleteDirectory("none", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FileUtilityTest, DirectoriesAreCreatedAndDeletedWithTheirContents) {
    ASSERT_TRUE(FileUtility::CreateDirectory("dump/inner", TargetDirectory::PersistentDataPath));
    ASSERT_TRUE(FileUtility::WriteTextFile("dump/inner/a.txt", "a", TargetDirectory::PersistentDataPath));
    // The folder still holds `inner` and a file, so this passes only if the deletion is recursive.
    EXPECT_TRUE(FileUtility::DeleteDirectory("dump", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(fs::exists(persistent / "dump"));
}

TEST_F(FileUtilityTest, StreamingAssetsAreReadOnly) {
    Package("StreamingAssets/packaged.txt", "packaged");
    bool called = false;
    // Starts as true, the opposite of the expected answer, so that the false checked below can
    // only come from the callback.
    bool written = true;

    EXPECT_FALSE(FileUtility::WriteTextFile("packaged.txt", "x", TargetDirectory::StreamingAssets));
    // `called` and `written` are read a few lines further down without any waiting. The refusal of
    // a streaming asset write therefore has to invoke the callback before this call returns.
    FileUtility::WriteTextFileAsync("packaged.txt", "x", TargetDirectory::StreamingAssets, [&](bool ok) {
        called = true;
        written = ok;
    });
    EXPECT_FALSE(FileUtility::DeleteFile("packaged.txt", TargetDirectory::StreamingAssets));
    EXPECT_FALSE(FileUtility::MoveFile("packaged.txt", "b.txt", TargetDirectory::StreamingAssets));
    EXPECT_FALSE(FileUtility::CreateDirectory("made", TargetDirectory::StreamingAssets));
    // The empty path names the directory itself, which is refused for other targets with a
    // different reason. The expected list shows that the read-only rule is applied first here.
    EXPECT_FALSE(FileUtility::DeleteDirectory("", TargetDirectory::StreamingAssets));

    EXPECT_TRUE(called);
    EXPECT_FALSE(written);
    // The list follows the order of the calls above: the plain and the asynchronous write give the
    // "write" text, then the delete, the move, the creation and the deletion of folders give the
    // "modify" text four times. Moving a call means moving its message too.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"You can't write to Streaming assets in runtime!",
                                                         "You can't write to Streaming assets in runtime!",
                                                         "You can't modify Streaming Assets in runtime!",
                                                         "You can't modify Streaming Assets in runtime!",
                                                         "You can't modify Streaming Assets in runtime!",
                                                         "You can't modify Streaming Assets in runtime!"}));
    EXPECT_EQ(Read(content / "StreamingAssets/packaged.txt"), "packaged");
    EXPECT_TRUE(FileUtility::FileExists("packaged.txt", TargetDirectory::StreamingAssets));
}

TEST_F(FileUtilityTest, StreamingAssetTextComesLineByLine) {
    // Holds three kinds of line end: "\r\n", a lone "\r", and none after the last line. The text
    // comes back rebuilt with one "\n" per line, so "z" gains an ending that the file does not
    // have. An empty file has no lines and stays empty instead of becoming "\n".
    Package("StreamingAssets/lines.txt", "x\r\ny\rz");
    EXPECT_EQ(FileUtility::ReadTextFile("lines.txt", TargetDirectory::StreamingAssets), "x\ny\nz\n");
    Package("StreamingAssets/empty.txt", "");
    EXPECT_EQ(FileUtility::ReadTextFile("empty.txt", TargetDirectory::StreamingAssets), "");
    // Other directories give the text as it is.
    ASSERT_TRUE(Engine::Files::WriteText(persistent / "lines.txt", "x\r\ny"));
    EXPECT_EQ(FileUtility::ReadTextFile("lines.txt", TargetDirectory::PersistentDataPath), "x\r\ny");
}

TEST_F(FileUtilityTest, AsynchronousWritesReportWhenTheFileIsWritten) {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<bool> results;
    // The callback may run on another thread, so the list is changed under the mutex. Notifying
    // while the lock is still held keeps the waiting test from returning and destroying the
    // condition variable in the middle of the call.
    const auto record = [&](bool written) {
        std::lock_guard lock(mutex);
        results.push_back(written);
        done.notify_one();
    };
    FileUtility::WriteTextFileAsync("deep/async.txt", "later", TargetDirectory::PersistentDataPath, record);
    // This path leaves the target directory. Its refusal must still reach the callback, or the
    // wait below would never end.
    FileUtility::WriteBinaryFileAsync("../outside.bin", {1}, TargetDirectory::PersistentDataPath, record);
    std::unique_lock lock(mutex);
    // The predicate covers reports that arrived before the wait began. Waiting for both is also
    // what keeps the captured locals alive until the last callback has used them.
    done.wait(lock, [&] { return results.size() == 2; });
    // The order matters as well: the refused write reports after the earlier accepted one, in the
    // order of the calls.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(Read(persistent / "deep/async.txt"), "later");
}

TEST_F(FileUtilityTest, AWriteIntoAReadOnlyDirectoryReportsFailure) {
    ASSERT_TRUE(FileUtility::WriteTextFile("locked/kept.txt", "old", TargetDirectory::PersistentDataPath));
    // Mode 0555 forbids creating, renaming and removing entries in the folder, but does not by
    // itself stop the owner of `kept.txt` from writing into it. For such a user the case passes
    // only if replacing a file goes through a new entry in its folder.
    fs::permissions(persistent / "locked", fs::perms(0555));
    // The child returns 0 when the write reports failure as expected and 1 when it claims success.
    // Any other code means that the child did not get that far.
    const int code = InChild([] {
        return FileUtility::WriteTextFile("locked/kept.txt", "new", TargetDirectory::PersistentDataPath) ? 1
                                                                                                         : 0;
    });
    // The write permission comes back before the checks, so that the folder can be removed
    // afterwards whatever their outcome.
    fs::permissions(persistent / "locked", fs::perms(0755));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Read(persistent / "locked/kept.txt"), "old");
}

TEST_F(FileUtilityTest, AWriteBeyondTheSpaceAllowedReportsFailure) {
    ASSERT_TRUE(FileUtility::WriteTextFile("big.txt", "old", TargetDirectory::Cache));
    const int code = InChild([] {
        // The file-size limit stands in for a full disk: the write fails part way.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 1024 bytes and the text has 65536, so the start of the text fits before the
        // write fails. Without ignoring SIGXFSZ the signal would end the child instead of letting
        // the write return an error. A lowered hard limit cannot be raised again by an ordinary
        // process, which is why this happens in the child.
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        const std::string text(64 * 1024, 'x');
        return FileUtility::WriteTextFile("big.txt", text, TargetDirectory::Cache) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    // A write that breaks off must leave the earlier content complete, so the old file may not be
    // truncated before the new text is fully stored.
    EXPECT_EQ(Read(data / "cache/big.txt"), "old");
}

// `hResult` is unsigned so that constants such as 0x80070070 can be written directly; the test
// casts them to the signed type that IOException takes. `swallowed` means that HandleIoException
// returns false, otherwise it has to throw an IOException.
struct ErrorCase {
    std::uint32_t hResult;
    Engine::IoError error;
    bool swallowed;
};

class IoErrorClass : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(IoErrorClass, IsSwallowedOrPassedOn) {
    const IOException error("failed", static_cast<std::int32_t>(GetParam().hResult), GetParam().error);
    if (GetParam().swallowed) {
        EXPECT_FALSE(FileUtility::HandleIoException(error));
    } else {
        EXPECT_THROW(FileUtility::HandleIoException(error), IOException);
    }
}

// IoError::Other appears on both sides: swallowed with 0x80070070 and 0x80070000, passed on with
// 0x80070050 and 0x80131620. The error kind alone therefore cannot decide. AccessDenied is
// swallowed while ReadOnly is passed on.
INSTANTIATE_TEST_SUITE_P(, IoErrorClass,
                         ::testing::Values(ErrorCase{0x80070070u, Engine::IoError::Other, true},
                                           ErrorCase{0x80070027u, Engine::IoError::DiskFull, true},
                                           ErrorCase{0x80070020u, Engine::IoError::SharingViolation, true},
                                           ErrorCase{0x8007000Eu, Engine::IoError::OutOfMemory, true},
                                           ErrorCase{0x80070000u, Engine::IoError::Other, true},
                                           ErrorCase{0x80070002u, Engine::IoError::FileNotFound, true},
                                           ErrorCase{0x80070003u, Engine::IoError::DirectoryNotFound, true},
                                           ErrorCase{0x80070005u, Engine::IoError::AccessDenied, true},
                                           ErrorCase{0x80070050u, Engine::IoError::Other, false},
                                           ErrorCase{0x80070013u, Engine::IoError::ReadOnly, false},
                                           ErrorCase{0x80131620u, Engine::IoError::Other, false}));

TEST(FileUtilityErrors, AnythingButAnIoErrorIsSwallowed) {
    EXPECT_FALSE(FileUtility::HandleIoException(std::runtime_error("not a file error")));
}

TEST(FileUtilityCodes, ConvertBetweenErrorNumbersAndHResults) {
    // An error number occupies the low 16 bits below 0x8007: 112 is 0x70, which gives 0x80070070.
    // In the other direction 0x80070020 leaves 0x20, which is 32.
    EXPECT_EQ(static_cast<std::uint32_t>(FileUtility::GetHResultFromErrorCode(112)), 0x80070070u);
    EXPECT_EQ(FileUtility::GetErrorCodeFromHresult(static_cast<std::int32_t>(0x80070020u)), 32);
    EXPECT_EQ(FileUtility::GetErrorCodeFromHresult(FileUtility::GetHResultFromErrorCode(5)), 5);
}

struct CombineCase {
    // The views point at string literals, so they stay valid for as long as the table of cases
    // does.
    std::vector<std::string_view> parts;
    const char* expected;
};

class CombinePath : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombinePath, JoinsWithOneSeparator) {
    // The explicit span chooses the form that takes a list of parts; the form that takes the parts
    // as separate arguments has its own case further down.
    EXPECT_EQ(FileUtility::CombinePath(std::span<const std::string_view>(GetParam().parts)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, CombinePath,
                         ::testing::Values(CombineCase{{"a", "b"}, "a/b"}, CombineCase{{"a/", "b"}, "a/b"},
                                           CombineCase{{"a", ""}, "a/"}, CombineCase{{"", "a", "b"}, "a/b"},
                                           CombineCase{{"file://", "x/y"}, "file://x/y"},
                                           CombineCase{{"a", "b", "c/"}, "a/b/c/"}, CombineCase{{}, ""}));

TEST(FileUtilityPaths, CombineTakesItsPartsDirectly) {
    EXPECT_EQ(FileUtility::CombinePath("cache", std::string("bundles"), "x.bin"), "cache/bundles/x.bin");
}

TEST(FileUtilityPaths, TheFileProtocolIsAddedOnlyWhereNoProtocolIs) {
    EXPECT_EQ(FileUtility::FixPathFileProtocol("/data/x.png"), "file:///data/x.png");
    EXPECT_EQ(FileUtility::FixPathFileProtocol("jar:file:///a.apk!/assets/x"), "jar:file:///a.apk!/assets/x");
    EXPECT_EQ(FileUtility::FixPathFileProtocol("https://host/x"), "https://host/x");
}

class BaseApkPath : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BaseApkPath, NamesTheBasePackage) {
    EXPECT_EQ(FileUtility::GetFilePathInBaseApk(GetParam().first), GetParam().second);
}

// A file name between a slash and ".apk" becomes "base", and this happens at more than one place
// in a path. The name may be empty or contain dots, digits and underscores, and the longest match
// counts, so "/a.apk.apk" becomes "/base.apk" as a whole. A hyphen in the name, as in "my-app", or
// a missing slash leaves the text alone.
INSTANTIATE_TEST_SUITE_P(
    , BaseApkPath,
    ::testing::Values(std::pair{"jar:file:///data/app/com.x-1/split_config.arm64_v8a.apk!/assets/a.txt",
                                "jar:file:///data/app/com.x-1/base.apk!/assets/a.txt"},
                      std::pair{"jar:file:///data/app/base.apk!/assets/a.txt",
                                "jar:file:///data/app/base.apk!/assets/a.txt"},
                      std::pair{"/a/x.apk/b/y.apk", "/a/base.apk/b/base.apk"},
                      std::pair{"/.apk", "/base.apk"}, std::pair{"/my-app.apk", "/my-app.apk"},
                      std::pair{"x.apk", "x.apk"}, std::pair{"/a.apk.apk", "/base.apk"},
                      std::pair{"/assets/data.txt", "/assets/data.txt"}));

} // namespace

namespace {

struct HostileCase {
    const char* name;
    // A std::string and not a C string, because some of the paths contain a zero byte in the
    // middle.
    std::string path;
};
// GoogleTest finds this function by argument type and prints the name, which keeps zero bytes and
// control characters out of the test output.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Every file below the test root with its content, except those below `inside`.
std::map<std::string, std::string> FilesOutside(const fs::path& root, const fs::path& inside) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // With `data/cache` as `inside`, `data/outside.txt` becomes "../outside.txt" and is kept,
        // while `data/cache/inside.txt` becomes "inside.txt" and is skipped. The folder `inside`
        // itself becomes "." and is skipped too, so its survival needs a check of its own.
        const fs::path relative = entry.path().lexically_relative(inside);
        if (!relative.empty() && *relative.begin() != "..") continue;
        // Folders are recorded under a fixed text, so that creating or removing an empty one shows
        // up in the comparison as well.
        found[entry.path().string()] = entry.is_regular_file()
                                           ? Engine::Files::ReadText(entry.path()).value_or("?")
                                           : std::string("<folder>");
    }
    return found;
}

class HostilePath : public FileUtilityTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Runs every operation of the file layer with the path (as source and as destination of moves).
    static void RunEveryOperation(const std::string& path, TargetDirectory target) {
        const std::vector<std::uint8_t> bytes{'b'};
        FileUtility::FileExists(path, target);
        FileUtility::DirectoryExists(path, target);
        FileUtility::ReadBinaryFile(path, target);
        FileUtility::ReadTextFile(path, target);
        FileUtility::WriteBinaryFile(path, bytes, target);
        FileUtility::WriteTextFile(path, "t", target);
        FileUtility::WriteBinaryFileAsync(path, bytes, target, nullptr);
        FileUtility::WriteTextFileAsync(path, "t", target, nullptr);
        FileUtility::CreateDirectory(path, target);
        // Uses the path as a destination; the source `inside.txt` is placed in the target folder
        // by the test before each round. The return values are ignored throughout, because the
        // case is judged by what the disk looks like afterwards.
        FileUtility::MoveFile("inside.txt", path, target);
        FileUtility::MoveFile(path, "moved.txt", target);
        FileUtility::DeleteFile(path, target);
        FileUtility::DeleteDirectory(path, target);
    }
};

TEST_P(HostilePath, LeavesEveryFileOutsideTheTargetDirectoryAlone) {
    Package("StreamingAssets/packaged.txt", "packaged");
    Package("packaged.txt", "data");
    ASSERT_TRUE(Engine::Files::WriteText(root / "keep.txt", "kept"));
    // Bait for the parent paths: from `persistent` and from the cache folder, "../outside.txt"
    // hits this file and "../../keep.txt" hits the one in `root`.
    ASSERT_TRUE(Engine::Files::WriteText(data / "outside.txt", "outside"));
    ASSERT_TRUE(Engine::Files::WriteText(data / "cache/cached.txt", "cached"));
    ASSERT_TRUE(Engine::Files::WriteText(persistent / "stored.txt", "stored"));

    const std::pair<TargetDirectory, fs::path> targets[] = {
        {TargetDirectory::PersistentDataPath, persistent},
        {TargetDirectory::Cache, data / "cache"},
        {TargetDirectory::DataPath, content},
        {TargetDirectory::StreamingAssets, streaming},
    };
    for (const auto& [target, folder] : targets) {
        ASSERT_TRUE(Engine::Files::WriteText(folder / "inside.txt", "inside") ||
                    target == TargetDirectory::StreamingAssets);
        // The snapshot is taken anew for each target, after `inside.txt` is written, so that
        // changes from the previous round do not count as differences.
        const auto before = FilesOutside(root, folder);
        RunEveryOperation(GetParam().path, target);
        EXPECT_EQ(FilesOutside(root, folder), before) << Vantrel::Utility::TargetDirectoryName(target);
        EXPECT_TRUE(fs::is_directory(folder)) << Vantrel::Utility::TargetDirectoryName(target);
    }
    // `streaming` lies inside `content`, so this file is excluded from the comparison both in the
    // DataPath round and in the StreamingAssets round. This line covers it for both.
    EXPECT_EQ(Read(streaming / "packaged.txt"), "packaged");
}

std::string WithNul(std::string_view before, std::string_view after = {}) {
    // Built piece by piece, because a literal passed as a C string would end at its first zero
    // byte. WithNul("..", "x") has four characters, of which a system call would see just "..".
    std::string path(before);
    path += '\0';
    path += after;
    return path;
}

// The zero byte cases matter because a comparison of whole names does not take ".." plus a zero
// byte for a parent step, while the operating system stops at the zero and goes up. The empty and
// dot paths name the target directory itself, which must survive a DeleteDirectory.
INSTANTIATE_TEST_SUITE_P(
    , HostilePath,
    ::testing::Values(HostileCase{"ParentThenNul", WithNul("..")},
                      HostileCase{"NulThenName", WithNul("..", "x")},
                      HostileCase{"NestedParentsThenNul", WithNul("a/../..")},
                      HostileCase{"ParentBehindAName", WithNul("a/..")},
                      HostileCase{"ParentBeforeAControl", "..\x01"}, HostileCase{"LineBreak", "a\n/../.."},
                      HostileCase{"Escape", "\x1b"}, HostileCase{"Delete", "..\x7f"},
                      HostileCase{"Parent", ".."}, HostileCase{"ParentFile", "../outside.txt"},
                      HostileCase{"TwoUp", "../../keep.txt"}, HostileCase{"Absolute", "/tmp"},
                      HostileCase{"Backslashes", "..\\..\\keep.txt"}, HostileCase{"BackslashParent", "..\\"},
                      HostileCase{"Empty", ""}, HostileCase{"Dot", "."}, HostileCase{"DotSlash", "./"},
                      HostileCase{"DotDotDot", "a/./../."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FileUtilityTest, DeletingATargetDirectoryItselfIsRefused) {
    Package("StreamingAssets/packaged.txt", "packaged");
    ASSERT_TRUE(Engine::Files::WriteText(persistent / "stored.txt", "stored"));
    EXPECT_FALSE(FileUtility::DeleteDirectory("", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::DeleteDirectory(".", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::DeleteDirectory("", TargetDirectory::DataPath));
    // Global adds no base directory, yet the protection still holds: neither a target directory
    // nor a folder that contains the target directories, such as `root`, may be deleted through
    // it.
    EXPECT_FALSE(FileUtility::DeleteDirectory(content.string(), TargetDirectory::Global));
    EXPECT_FALSE(FileUtility::DeleteDirectory(root.string(), TargetDirectory::Global));
    EXPECT_EQ(Read(persistent / "stored.txt"), "stored");
    EXPECT_EQ(Read(streaming / "packaged.txt"), "packaged");
    // One message for each of the five refusals above.
    EXPECT_EQ(capture.Lines().size(), 5u);
    // A folder inside the target directory is still deleted.
    ASSERT_TRUE(FileUtility::WriteTextFile("dump/a.txt", "a", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(FileUtility::DeleteDirectory("dump", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(fs::exists(persistent / "dump"));
}

TEST_F(FileUtilityTest, AGlobalPathWithANulIsRefused) {
    ASSERT_TRUE(Engine::Files::WriteText(data / "outside.txt", "outside"));
    // Up to the zero byte this is `persistent/..`, which is `data`. Cutting the path there would
    // delete the folder that holds `outside.txt`.
    const std::string path = WithNul((persistent / "..").string(), "/x");
    EXPECT_EQ(FileUtility::GetGlobalPathToFile(path, TargetDirectory::Global), std::nullopt);
    EXPECT_FALSE(FileUtility::DeleteDirectory(path, TargetDirectory::Global));
    EXPECT_EQ(Read(data / "outside.txt"), "outside");
    ASSERT_FALSE(capture.Lines().empty());
    // The message spells the zero byte as the four characters "\x00", so that the rest of the path
    // remains readable behind it.
    EXPECT_NE(capture.Texts().front().find("\\x00/x\" is refused"), std::string::npos)
        << capture.Texts().front();
}

} // namespace
