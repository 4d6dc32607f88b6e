/*
 * Tests file access against a real file system: writes replace a file as a whole, failures come
 * back as an IoResult with a kind and an HRESULT, and StreamingAssets cannot be changed. Threads
 * and forked children read, interrupt or fail writes at awkward moments, and the tests then check
 * that the target holds one complete version. Folder listings show whether a temporary file was
 * left behind. The last part feeds errno values straight into IoResult to pin down how they are
 * classified.
 */
#include "engine/io/Files.h"

#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

using Engine::Files;
using Engine::IoError;
using Engine::IoResult;
namespace fs = std::filesystem;

namespace {

class FilesTest : public EngineTests::TestFolder {
protected:
    // Lists one level only and in no defined order, so comparing the result directly suits folders
    // with a single expected entry. A leftover temporary file would show up as a second one.
    std::vector<fs::path> Names(const fs::path& folder) {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        return names;
    }
};

TEST_F(FilesTest, WriteCreatesTheFolderChainAndReadsBack) {
    const auto file = data / "a" / "b" / "c" / "file.bin";
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0, 7};
    // The write after << runs only if the first one failed, to obtain its message.
    ASSERT_TRUE(Files::WriteBytes(file, bytes)) << Files::WriteBytes(file, bytes).Message();
    EXPECT_EQ(Files::ReadBytes(file), bytes);
    EXPECT_TRUE(Files::Exists(file));
    // Exists answers for files only; a folder needs DirectoryExists.
    EXPECT_FALSE(Files::Exists(file.parent_path()));
    EXPECT_TRUE(Files::DirectoryExists(file.parent_path()));
}

TEST_F(FilesTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    const auto file = data / "save.json";
    // The first text is longer than the second, so a write that failed to shorten the file would
    // leave a visible tail.
    ASSERT_TRUE(Files::WriteText(file, "first, longer text"));
    ASSERT_TRUE(Files::WriteText(file, "second"));
    EXPECT_EQ(Files::ReadText(file), "second");
    EXPECT_EQ(Names(data), std::vector<fs::path>{"save.json"});
}

TEST_F(FilesTest, ReadersNeverSeeAHalfWrittenFile) {
    const auto file = data / "big.bin";
    // Different fill bytes and different lengths make both a mix of the two versions and a
    // truncated one detectable.
    const std::vector<std::uint8_t> a(256 * 1024, 'a'), b(128 * 1024, 'b');
    ASSERT_TRUE(Files::WriteBytes(file, a));
    std::atomic<bool> writing{true};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        while (writing.load()) {
            const auto got = Files::ReadBytes(file);
            // A failed read counts as torn too: replacing the file must not leave a moment in
            // which it is missing.
            if (!got || (*got != a && *got != b)) ++torn;
            ++reads;
        }
    });
    // The file starts as a, and round 0 writes b, so every round really changes the content.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(Files::WriteBytes(file, i % 2 ? a : b));
    // Must come before join, or the reader would never leave its loop.
    writing = false;
    reader.join();
    // Without at least one read, a torn count of zero would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

TEST_F(FilesTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    const auto file = data / "killed.bin";
    const std::vector<std::uint8_t> a(512 * 1024, 'a'), b(512 * 1024, 'b');
    ASSERT_TRUE(Files::WriteBytes(file, a));
    // The kills come after about 2, 5, 8, 11 and 14 ms, so that they strike at different points of
    // the writing.
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop and so never returns into the test framework; only
        // SIGKILL ends it.
        if (child == 0) {
            for (int i = 0;; ++i)
                Files::WriteBytes(file, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 3000));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure that it has stopped writing before the file is
        // read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto got = Files::ReadBytes(file);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(*got == a || *got == b) << "torn file after kill " << round;
    }
}

TEST_F(FilesTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const auto folder = data / "locked";
    ASSERT_TRUE(Files::WriteText(folder / "kept.txt", "old"));
    // The folder loses write permission, not the file, so no entry can be created, renamed or
    // removed in it.
    fs::permissions(folder, fs::perms(0555));

    // Permissions do not bind the superuser, so the write runs in a child that gives them up first.
    int pipeFds[2];
    // The child has its own copy of memory after fork, so its result has to travel back through a
    // pipe.
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Exit code 3 means that the rights could not be dropped and 4 that the report was not
        // fully written; _exit skips the exit handlers and buffered output inherited from the
        // parent.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const IoResult result = Files::WriteText(folder / "kept.txt", "new");
        const std::int32_t report[2] = {static_cast<std::int32_t>(result.Error()), result.HResult()};
        ::_exit(::write(pipeFds[1], report, sizeof report) == sizeof report ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::int32_t report[2] = {};
    // The parent has closed its own write end by now, so if the child dies without reporting, read
    // returns 0 instead of blocking.
    const auto got = ::read(pipeFds[0], report, sizeof report);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Restored before the assertions, because a failed ASSERT returns at once and would leave the
    // folder locked.
    fs::permissions(folder, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof report));
    EXPECT_EQ(static_cast<IoError>(report[0]), IoError::AccessDenied);
    EXPECT_EQ(static_cast<std::uint32_t>(report[1]), 0x80070005u);
    EXPECT_EQ(Files::ReadText(folder / "kept.txt"), "old");
    EXPECT_EQ(Names(folder), std::vector<fs::path>{"kept.txt"});
}

TEST_F(FilesTest, WritingOverAFolderFails) {
    // The inner folder makes the target non-empty, so its survival shows that nothing was cleared
    // to make room for the file.
    fs::create_directories(data / "folder" / "inner");
    const IoResult result = Files::WriteText(data / "folder", "x");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Message().empty());
    EXPECT_TRUE(Files::DirectoryExists(data / "folder" / "inner"));
    EXPECT_EQ(Names(data), std::vector<fs::path>{"folder"});
}

TEST_F(FilesTest, ReadingMissingFilesSaysWhatIsMissing) {
    // The parent folder has to exist for the first read to report a missing file; the second read
    // lacks the folder itself.
    ASSERT_TRUE(Files::CreateDirectory(data));
    IoResult result;
    EXPECT_FALSE(Files::ReadBytes(data / "none.bin", &result).has_value());
    EXPECT_EQ(result.Error(), IoError::FileNotFound);
    EXPECT_FALSE(Files::ReadText(data / "no" / "folder.txt", &result).has_value());
    EXPECT_EQ(result.Error(), IoError::DirectoryNotFound);
}

TEST_F(FilesTest, ReadTextDropsTheByteOrderMark) {
    ASSERT_TRUE(Files::WriteText(data / "bom.txt", "\xEF\xBB\xBFhello"));
    EXPECT_EQ(Files::ReadText(data / "bom.txt"), "hello");
    // Reading bytes keeps the mark: 3 bytes for it and 5 for "hello" make 8.
    EXPECT_EQ(Files::ReadBytes(data / "bom.txt")->size(), 8u);
}

TEST_F(FilesTest, AsyncWriteCompletesWithItsOutcome) {
    std::atomic<int> calls{0};
    IoResult written, refused;
    // The result is stored before calls is raised. Once the test sees the atomic count reach 2,
    // both results are therefore complete and can be read without a lock.
    Files::WriteTextAsync(data / "async" / "a.txt", "async text", [&](const IoResult& r) {
        written = r;
        ++calls;
    });
    // A refused write must also arrive through the callback, or a caller waiting for it would
    // never hear back.
    Files::WriteTextAsync(content / "StreamingAssets" / "a.txt", "x", [&](const IoResult& r) {
        refused = r;
        ++calls;
    });
    for (int i = 0; i < 100000 && calls.load() < 2; ++i)
        std::this_thread::yield();
    ASSERT_EQ(calls.load(), 2);
    EXPECT_TRUE(written);
    EXPECT_EQ(Files::ReadText(data / "async" / "a.txt"), "async text");
    EXPECT_EQ(refused.Error(), IoError::ReadOnly);
}

TEST_F(FilesTest, MoveCreatesTheTargetFolderAndRefusesAnOccupiedPath) {
    ASSERT_TRUE(Files::WriteText(data / "one.txt", "1"));
    ASSERT_TRUE(Files::WriteText(data / "two.txt", "2"));
    EXPECT_EQ(Files::MoveFile(data / "one.txt", data / "two.txt").Error(), IoError::AlreadyExists);
    EXPECT_EQ(Files::ReadText(data / "one.txt"), "1");
    EXPECT_EQ(Files::ReadText(data / "two.txt"), "2");

    ASSERT_TRUE(Files::MoveFile(data / "one.txt", data / "deep" / "er" / "one.txt"));
    EXPECT_FALSE(Files::Exists(data / "one.txt"));
    EXPECT_EQ(Files::ReadText(data / "deep" / "er" / "one.txt"), "1");
    // A failed move must not leave anything at the target.
    EXPECT_EQ(Files::MoveFile(data / "none.txt", data / "x.txt").Error(), IoError::FileNotFound);
    EXPECT_FALSE(Files::Exists(data / "x.txt"));
}

TEST_F(FilesTest, DeletesFilesAndWholeFolders) {
    ASSERT_TRUE(Files::WriteText(data / "tree" / "a" / "b.txt", "b"));
    ASSERT_TRUE(Files::WriteText(data / "tree" / "c.txt", "c"));
    EXPECT_TRUE(Files::DeleteFile(data / "tree" / "c.txt"));
    EXPECT_FALSE(Files::Exists(data / "tree" / "c.txt"));
    EXPECT_TRUE(Files::DeleteFile(data / "tree" / "c.txt")) << "a missing file is no failure";
    EXPECT_TRUE(Files::DeleteDirectory(data / "tree"));
    EXPECT_FALSE(Files::DirectoryExists(data / "tree"));
    // Deleting what is already gone succeeds, as does creating a folder that exists, so callers
    // need not check first.
    EXPECT_TRUE(Files::DeleteDirectory(data / "tree"));
    EXPECT_TRUE(Files::CreateDirectory(data / "made" / "here"));
    EXPECT_TRUE(Files::DirectoryExists(data / "made" / "here"));
    EXPECT_TRUE(Files::CreateDirectory(data / "made" / "here"));
}

TEST_F(FilesTest, ListsMatchingFilesInAllFoldersSorted) {
    for (const char* name : {"c/x.meta", "a/b/y.meta", "a/b/y.png", "a/z.meta", "top.meta", "a/.hidden.meta"})
        ASSERT_TRUE(Files::WriteText(data / "cache" / name, "{}"));
    // A folder whose name fits the pattern must not be listed.
    fs::create_directories(data / "cache" / "folder.meta");
    const std::vector<fs::path> expected{
        data / "cache" / "a" / ".hidden.meta", data / "cache" / "a" / "b" / "y.meta",
        data / "cache" / "a" / "z.meta", data / "cache" / "c" / "x.meta", data / "cache" / "top.meta"};
    // The pattern is matched against the file name at any depth, and hidden files count. Sorting
    // goes by the whole path, which puts c/x.meta before top.meta.
    EXPECT_EQ(Files::ListFiles(data / "cache", "*.meta"), expected);
    EXPECT_EQ(Files::ListFiles(data / "cache", "y.*").size(), 2u);
    // Each question mark stands for exactly one character: y.png fits, while x.meta has one letter
    // too many in its extension.
    EXPECT_EQ(Files::ListFiles(data / "cache", "?.???"),
              std::vector<fs::path>{data / "cache" / "a" / "b" / "y.png"});

    IoResult result;
    EXPECT_TRUE(Files::ListFiles(data / "missing", "*", &result).empty());
    EXPECT_EQ(result.Error(), IoError::DirectoryNotFound);
}

TEST_F(FilesTest, LastAccessTimeIsTheFileSystemsInUtc) {
    const auto file = data / "temp.bin";
    ASSERT_TRUE(Files::WriteText(file, "x"));
    const timespec times[2] = {{1577934245, 0}, {1577934245, 0}}; // 2020-01-02 03:04:05 UTC
    // Sets the access time explicitly, so the result does not depend on whether the mount updates
    // it on reads.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const auto accessed = Files::LastAccessTimeUtc(file);
    ASSERT_TRUE(accessed.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(accessed->time_since_epoch()).count(),
              1577934245);
    EXPECT_FALSE(Files::LastAccessTimeUtc(data / "none").has_value());
}

class StreamingAssetsRefusal : public EngineTests::TestFolder {};

TEST_F(StreamingAssetsRefusal, NothingInsideCanBeChanged) {
    const auto streaming = content / "StreamingAssets";
    fs::create_directories(streaming / "sub");
    {
        // Written with the C library, since Files refuses to write here.
        std::FILE* f = std::fopen((streaming / "packaged.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("packaged", f);
        std::fclose(f);
    }
    // The link lies outside StreamingAssets but leads into it, so the check has to follow links
    // and not just compare the path's text.
    fs::create_directory_symlink(streaming, data.parent_path() / "link");

    for (const fs::path& target : {streaming / "new.txt", streaming / "sub" / "new.txt",
                                   content / "other" / ".." / "StreamingAssets" / "new.txt",
                                   data.parent_path() / "link" / "new.txt", streaming / "packaged.txt"}) {
        EXPECT_EQ(Files::WriteText(target, "x").Error(), IoError::ReadOnly) << target;
    }
    EXPECT_EQ(Files::DeleteFile(streaming / "packaged.txt").Error(), IoError::ReadOnly);
    EXPECT_EQ(Files::DeleteDirectory(streaming / "sub").Error(), IoError::ReadOnly);
    EXPECT_EQ(Files::DeleteDirectory(streaming).Error(), IoError::ReadOnly);
    EXPECT_EQ(Files::CreateDirectory(streaming / "made").Error(), IoError::ReadOnly);
    // Moving a file out changes the folder it leaves, so the source is checked as well as the
    // target.
    EXPECT_EQ(Files::MoveFile(streaming / "packaged.txt", data / "out.txt").Error(), IoError::ReadOnly);
    // The source exists and is movable, which leaves the target as the only reason to refuse the
    // next move.
    ASSERT_TRUE(Files::WriteText(data / "in.txt", "x"));
    EXPECT_EQ(Files::MoveFile(data / "in.txt", streaming / "in.txt").Error(), IoError::ReadOnly);

    // An error code alone would not show that nothing happened, so the folder's state is checked
    // too.
    EXPECT_EQ(Files::ReadText(streaming / "packaged.txt"), "packaged");
    EXPECT_FALSE(Files::Exists(streaming / "new.txt"));
    EXPECT_FALSE(Files::Exists(streaming / "sub" / "new.txt"));
    EXPECT_FALSE(Files::DirectoryExists(streaming / "made"));
    EXPECT_TRUE(Files::WriteText(content / "StreamingAssetsOther" / "x.txt", "x")) << "a sibling is writable";
}

// The code is held unsigned because values such as 0x80070002 do not fit a signed 32-bit integer;
// the test casts HResult to match.
struct ErrnoCase {
    int error;
    IoError kind;
    std::uint32_t hresult;
};

class IoResultClassifies : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(IoResultClassifies, SystemErrors) {
    const IoResult result = IoResult::FromErrno(GetParam().error, "write", "/x");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error(), GetParam().kind);
    EXPECT_EQ(static_cast<std::uint32_t>(result.HResult()), GetParam().hresult);
    EXPECT_NE(result.Message().find("/x"), std::string::npos);
}

// EDQUOT and ENOSPC share the kind DiskFull but keep different codes, so the HRESULT cannot be
// derived from the kind alone. EIO stands for errors without a kind of their own, which become
// Other.
INSTANTIATE_TEST_SUITE_P(, IoResultClassifies,
                         ::testing::Values(ErrnoCase{ENOENT, IoError::FileNotFound, 0x80070002u},
                                           ErrnoCase{ENOTDIR, IoError::DirectoryNotFound, 0x80070003u},
                                           ErrnoCase{EACCES, IoError::AccessDenied, 0x80070005u},
                                           ErrnoCase{ENOMEM, IoError::OutOfMemory, 0x8007000Eu},
                                           ErrnoCase{EBUSY, IoError::SharingViolation, 0x80070020u},
                                           ErrnoCase{EDQUOT, IoError::DiskFull, 0x80070027u},
                                           ErrnoCase{ENOSPC, IoError::DiskFull, 0x80070070u},
                                           ErrnoCase{EEXIST, IoError::AlreadyExists, 0x80070050u},
                                           ErrnoCase{EIO, IoError::Other, 0x80004005u}));

} // namespace
