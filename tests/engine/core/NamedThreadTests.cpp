/*
 * Tests a thread wrapper that carries a name, passes a stop token to functions that accept one,
 * and joins on destruction. The full name stays on the object, while the system gets a shortened
 * form, which the tests read back from inside the running thread. Results are read only after the
 * join, which makes the worker's writes visible.
 */
#include "engine/core/NamedThread.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include <pthread.h>

using Engine::NamedThread;

namespace {

// The zeroed buffer yields an empty string if the call fails.
std::string CurrentThreadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

} // namespace

TEST(NamedThreadTests, RunsTheFunctionUnderItsName) {
    std::string seen;
    NamedThread thread("Downloader", [&] { seen = CurrentThreadName(); });
    thread.Join();
    EXPECT_EQ(seen, "Downloader");
    EXPECT_EQ(thread.Name(), "Downloader");
}

TEST(NamedThreadTests, LongNamesAreCutForTheSystemAtACharacterBoundary) {
    EXPECT_EQ(NamedThread::SystemName("RemoteConfigFetcher"), "RemoteConfigFet");
    // Linux allows 15 bytes plus the terminator. Here é takes two bytes in UTF-8, so the 14
    // characters kept fill exactly 15 bytes.
    EXPECT_EQ(NamedThread::SystemName("Voiture numéro 1"), "Voiture numéro");
    EXPECT_EQ(NamedThread::SystemName("Course de nuité"), "Course de nuit")
        << "the é at bytes 15-16 is not split";
    std::string seen;
    NamedThread thread("RemoteConfigFetcher", [&] { seen = CurrentThreadName(); });
    thread.Join();
    EXPECT_EQ(seen, "RemoteConfigFet");
    EXPECT_EQ(thread.Name(), "RemoteConfigFetcher");
}

TEST(NamedThreadTests, DestroyingRequestsStopAndJoins) {
    std::atomic<bool> stopped{false};
    std::atomic<bool> started{false};
    {
        NamedThread thread("Poller", [&](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested())
                std::this_thread::yield();
            stopped = true;
        });
        // Waits until the worker is in its function, so the destructor has to stop a loop that is
        // really running.
        while (!started)
            std::this_thread::yield();
    }
    EXPECT_TRUE(stopped);
}

TEST(NamedThreadTests, EscapingExceptionIsLogged) {
    Engine::Debug::SetConsoleEnabled(false);
    std::string logged;
    auto handler = Engine::Debug::logMessageReceived +=
        [&](std::string_view message, std::string_view, Engine::LogType) { logged = message; };
    NamedThread thread("Failing", [] { throw std::runtime_error("worker broke"); });
    thread.Join();
    // The handler writes to a local string, so it must be removed before the test returns.
    Engine::Debug::logMessageReceived -= handler;
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(logged, "worker broke");
}
