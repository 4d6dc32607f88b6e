/*
 * Drives a file-backed key-value store through set, save and reopen, and checks what a second
 * store object reads from the same path. Changes live in the first object until Save(), so most
 * tests close it in an inner scope and then open the file afresh. The failure tests put a plain
 * file where the folder belongs and collect error messages through a log handler. The last test
 * forks a writer, kills it at random moments and reads the file back to see that each save landed
 * whole or not at all.
 */
#include "engine/io/PreferenceStore.h"

#include "engine/core/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>

using Engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// "t<thread>_<index>", built by appending (GCC's -O3 overlap check misreads "t" + std::string).
std::string ThreadKey(int thread, int index) {
    // The underscore keeps pairs apart: (1, 12) gives t1_12 and (11, 2) gives t11_2, where both
    // would otherwise read t112.
    std::string key = "t";
    key += std::to_string(thread);
    key += '_';
    key += std::to_string(index);
    return key;
}

class PreferenceStoreTest : public EngineTests::TestFolder {
protected:
    // Tests call this again to reopen the same database.
    fs::path File() const { return data / "persistent" / "prefs.db"; }
};

TEST_F(PreferenceStoreTest, StringsIntsAndFloats) {
    PreferenceStore store(File());
    // Reading with a fallback must not create the key, which the HasKey check after it confirms.
    EXPECT_EQ(store.GetString("name", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("name"));
    store.SetString("name", "Driver");
    store.SetString("empty", "");
    store.SetInt("laps", -42);
    store.SetFloat("volume", 0.1f);
    EXPECT_EQ(store.GetString("name"), "Driver");
    // An empty string is a stored value, not a missing key, so the default "x" must not come back.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetInt("laps"), -42);
    // Compared exactly: whatever form SetFloat stores has to give back the very same float.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetInt("name", 7), 7) << "text that is no integer gives the default";
    // 0.1 is not cut down to 0; a value that is not a whole integer yields the default.
    EXPECT_EQ(store.GetInt("volume", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
}

TEST_F(PreferenceStoreTest, OnlySavedChangesReachTheFile) {
    {
        // The inner scope destroys the store without a second Save(), so this also shows that the
        // destructor writes nothing.
        PreferenceStore store(File());
        store.SetString("saved", "yes");
        ASSERT_TRUE(store.Save());
        store.SetString("unsaved", "lost");
        // A pending delete is dropped just like a pending write: the reopened store still has the
        // key.
        store.DeleteKey("saved");
    }
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetString("saved"), "yes");
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileWithTheNextSave) {
    {
        PreferenceStore store(File());
        for (const char* key : {"a", "b", "c"})
            store.SetString(key, key);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "b");
        // Order matters: "fresh" is set after DeleteAll() and has to survive it, while "b" and "c"
        // from the earlier save must go.
        store.DeleteAll();
        store.SetString("fresh", "1");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetString("fresh"), "1");
}

TEST_F(PreferenceStoreTest, KeepsLongValuesAndAnyKeyTextExactly) {
    // 262,139 characters, some of them several bytes long in UTF-8.
    std::string longValue;
    // Every seventh step from 0 adds a two-byte character, 37,449 of them, so the value is 299,588
    // bytes long. A store that counted characters as bytes would cut it short.
    for (int i = 0; i < 262139; ++i)
        longValue += i % 7 == 0 ? "\xC3\xA9" : "x";
    // Quotes, a semicolon and a comment mark would change a statement built by pasting the key in;
    // the key must come back as plain data.
    const std::string hostileKey = "Storage$$General'); DROP TABLE preferences; --";
    // The length is given because the literal contains a nul; without it the string would end
    // after its first three characters.
    const std::string binaryish = std::string("nul\0inside\"quotes'", 18);
    {
        PreferenceStore store(File());
        store.SetString("chunk_0_0", longValue);
        store.SetString(hostileKey, "{\"SfxOn\":\"true\"}");
        store.SetString(binaryish, binaryish);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("chunk_0_0"), longValue);
    EXPECT_EQ(store.GetString(hostileKey), "{\"SfxOn\":\"true\"}");
    EXPECT_EQ(store.GetString(binaryish), binaryish);
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    // A plain file where the store's folder should be: the database cannot be created.
    const auto blocker = data / "blocked";
    ASSERT_TRUE(Engine::Files::WriteText(blocker, "not a folder"));
    std::vector<std::string> errors;
    Engine::Debug::SetConsoleEnabled(false);
    // The token returned by += is what -= needs later. The handler writes to a local vector, so it
    // must be detached before that vector dies.
    const auto handler = Engine::Debug::logMessageReceived +=
        [&errors](std::string_view message, std::string_view, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.emplace_back(message);
        };
    PreferenceStore store(blocker / "prefs.db");
    store.SetString("progress", "level 3");
    // The result is kept and checked later, because an ASSERT that returned here would leave the
    // handler attached and the console off.
    const bool saved = store.Save();
    Engine::Debug::logMessageReceived -= handler;
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_FALSE(saved);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find((blocker / "prefs.db").string()), std::string::npos) << errors.back();
    // A failed save must leave the values readable in memory.
    EXPECT_EQ(store.GetString("progress"), "level 3");

    // With the blocking file gone the same store can create its folder. Nothing is set again, so
    // the value saved next is the one kept from the failed attempt.
    ASSERT_TRUE(Engine::Files::DeleteFile(blocker));
    EXPECT_TRUE(store.Save());
    PreferenceStore reopened(blocker / "prefs.db");
    EXPECT_EQ(reopened.GetString("progress"), "level 3");
}

TEST_F(PreferenceStoreTest, AStoreThatKeepsFailingSaysSoOnceUntilASaveSucceeds) {
    // A plain file where the store's folder should be: every save fails the same way, for root too.
    const auto blocker = data / "blocked";
    ASSERT_TRUE(Engine::Files::WriteText(blocker, "not a folder"));
    std::vector<std::string> errors;
    Engine::Debug::SetConsoleEnabled(false);
    const auto handler = Engine::Debug::logMessageReceived +=
        [&errors](std::string_view message, std::string_view, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.emplace_back(message);
        };
    PreferenceStore store(blocker / "prefs.db");
    // Each round changes the value, so every Save() has something to write and fails anew; the
    // last value is 4.
    for (int i = 0; i < 5; ++i) {
        store.SetInt("races", i);
        EXPECT_FALSE(store.Save()) << i;
    }
    // Read while the store is still failing, since the save that succeeds below clears it.
    const std::string reason = store.FailureReason();
    ASSERT_TRUE(Engine::Files::DeleteFile(blocker));
    const bool saved = store.Save();
    Engine::Debug::logMessageReceived -= handler;
    Engine::Debug::SetConsoleEnabled(true);

    // Five failed saves give one message, and the successful save, made with the handler still
    // attached, adds no error.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find((blocker / "prefs.db").string()), std::string::npos) << errors[0];
    EXPECT_NE(reason.find((blocker / "prefs.db").string()), std::string::npos) << reason;
    EXPECT_TRUE(saved);
    EXPECT_EQ(store.FailureReason(), "") << "it works again";
    EXPECT_EQ(PreferenceStore(blocker / "prefs.db").GetInt("races"), 4);
}

TEST_F(PreferenceStoreTest, ThreadsMayWriteAndSaveTogether) {
    {
        PreferenceStore store(File());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&store, t] {
                for (int i = 0; i < 200; ++i) {
                    store.SetInt(ThreadKey(t, i), i);
                    // Saves at 0, 50, 100 and 150, so each thread saves four times while the
                    // others may be in the middle of writing.
                    if (i % 50 == 0) {
                        EXPECT_TRUE(store.Save());
                    }
                }
            });
        }
        // All writers must finish before the last save, which picks up what came after their own
        // final saves, such as indexes 151 to 199.
        for (auto& thread : threads)
            thread.join();
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    // The default -1 tells a lost key from index 0, whose stored value is 0.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(store.GetInt(ThreadKey(t, i), -1), i);
}

TEST_F(PreferenceStoreTest, TheDefaultStoreFollowsTheDataRoot) {
    auto& store = PreferenceStore::Default();
    EXPECT_EQ(store.File().parent_path(), data / "persistent");
    store.SetString("where", "first root");
    store.SetString("pending", "saved on the move");
    ASSERT_TRUE(store.Save());
    // Left unsaved on purpose: the change of root has to write it to the old file, as the end of
    // the test checks.
    store.SetString("pending", "saved on the move, second");

    Engine::Directories::SetRoot(root / "second");
    auto& moved = PreferenceStore::Default();
    // The object stays the same and only its file changes, so references obtained earlier remain
    // usable.
    EXPECT_EQ(&moved, &store);
    EXPECT_EQ(moved.File().parent_path(), root / "second" / "persistent");
    EXPECT_FALSE(moved.HasKey("where"));

    Engine::Directories::SetRoot(data);
    EXPECT_EQ(PreferenceStore::Default().GetString("where"), "first root");
    EXPECT_EQ(PreferenceStore::Default().GetString("pending"), "saved on the move, second");
}

// The writer of the crash test: from the generation found in the store on, writes each generation to
// every key (and the marker key "odd" only in odd generations), saves, and reports the saved number.
[[noreturn]] void WriteGenerationsUntilKilled(const fs::path& file, int reportFd, int keys) {
    PreferenceStore store(file);
    // A new file counts as generation 0, so the first one written is 1; a later writer goes on
    // from what the file holds.
    long long generation = std::stoll(store.GetString("generation", "0"));
    // Makes one generation of 40 keys at least 12,040 bytes, so a save has more to write than a
    // few short numbers.
    const std::string padding(300, 'p');
    for (;;) {
        ++generation;
        const std::string text = std::to_string(generation);
        store.SetString("generation", text);
        for (int k = 0; k < keys; ++k)
            store.SetString("key" + std::to_string(k), text + padding);
        // Alternates a write with a delete, so a save torn between the two kinds of change shows
        // up as well.
        if (generation % 2)
            store.SetString("odd", text);
        else
            store.DeleteKey("odd");
        // _exit skips the exit handlers and stream buffers copied from the test process. Ending
        // this way also fails the parent's check for death by SIGKILL.
        if (!store.Save()) ::_exit(2);
        // Reported after Save() has returned, so each number in the pipe stands for a finished
        // save. A write this small to a pipe is atomic and cannot leave half a number.
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(3);
    }
}

// The whole generation the store holds, or -1 when its keys disagree.
long long StoredGeneration(const fs::path& file, int keys) {
    PreferenceStore store(file);
    const long long generation = std::stoll(store.GetString("generation", "0"));
    // Generation 12 expects "12" followed by 300 times p in each key.
    const std::string expected = generation == 0 ? "" : std::to_string(generation) + std::string(300, 'p');
    for (int k = 0; k < keys; ++k)
        if (store.GetString("key" + std::to_string(k)) != expected) return -1;
    const bool odd = generation % 2 == 1;
    // The marker must match too: in generation 8 a leftover "odd" counts as a mix, and in
    // generation 7 it must read "7".
    if (store.HasKey("odd") != odd || (odd && store.GetString("odd") != std::to_string(generation)))
        return -1;
    return generation;
}

TEST_F(PreferenceStoreTest, AKillAtAnyMomentLeavesTheLastSavedGenerationWhole) {
    constexpr int Kills = 200;
    constexpr int Keys = 40;
    // The fixed seed repeats the same delays in each run; where the kill lands still depends on
    // scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 25000);
    long long before = 0; // the generation the store held when the writer started
    int killedMidSave = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child cannot run on into the parent's half of the loop.
            WriteGenerationsUntilKilled(File(), fds[1], Keys);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it is gone before the file is opened again.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed: " << status;

        // The last generation the writer reported as saved; the one after it may have been committed
        // just before the kill, before it could be reported.
        long long acknowledged = before, reported = 0;
        // The child is dead and the parent's write end closed, so the read reaches end of file
        // instead of blocking. If the round began at 41 and the pipe holds 42 and 43, acknowledged
        // ends as 43 and the file may hold 43 or 44.
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported)
            acknowledged = reported;
        ::close(fds[0]);

        const long long stored = StoredGeneration(File(), Keys);
        ASSERT_NE(stored, -1) << "a mix of generations after kill " << kill;
        ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "kill " << kill << ": stored " << stored << ", acknowledged " << acknowledged;
        // Counts the kills that fell between the commit and its report.
        killedMidSave += stored == acknowledged + 1 ? 1 : 0;
        before = stored;
    }
    // Demands more than 100 generations over the 200 rounds; without progress the checks above
    // would pass trivially.
    EXPECT_GT(before, Kills / 2) << "the writer hardly ever saved: the test did not exercise anything";
    // Recorded, not asserted, because the number depends on timing.
    RecordProperty("CommittedButUnreported", killedMidSave);
}

} // namespace
