/*
 * Drives the worker's task queue with WindowTask objects and reads the outcome from ran, the
 * shared vector to which a task adds its name when it executes. Several tests register a blocker
 * that does not finish by itself, queue more tasks behind it, then call Success() on the blocker
 * and step the host so that the queue advances. A task that was dropped, refused or aborted leaves
 * no trace in ran. The closing tests cover the configured time limit and the order kept by
 * ManagedQueue.
 */
#include "../LogCapture.h"
#include "../RoutineHost.h"

#include "engine/core/Debug.h"
#include "engine/io/Files.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/worker/Worker.h"
#include "framework/kernel/worker/WorkerConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Vantrel;
using namespace Vantrel::Worker;

namespace {

// A window operation: shows or hides one window, and finishes when the test says so (or at once).
class WindowTask final : public Task {
public:
    // The log is held by reference, so it has to outlive the task.
    WindowTask(std::vector<std::string>& log, std::string window, bool show, bool finishAtOnce = false)
        : _log(log), _window(std::move(window)), _show(show), _finishAtOnce(finishAtOnce) {}

    void Execute() override {
        Task::Execute();
        // Recorded before Success(), so the entry is there even for a task that finishes inside
        // Execute().
        _log.push_back(Name());
        if (_finishAtOnce) Success();
    }
    bool IsValidTask() override { return valid; }
    // A task of another type makes the cast null and the answer false. "show X" and "hide X"
    // cancel each other, "show X" and "show Y" do not.
    bool WouldCancel(const Task& task) const override {
        const auto* other = dynamic_cast<const WindowTask*>(&task);
        return other != nullptr && other->_window == _window && other->_show != _show;
    }
    // Compares window and direction, not identity: two separate Make("A", true) objects are the
    // same task, whatever their valid and _finishAtOnce values.
    bool IsTheSameAs(const Task& task) const override {
        const auto* other = dynamic_cast<const WindowTask*>(&task);
        return other != nullptr && other->_window == _window && other->_show == _show;
    }
    std::string Name() const { return (_show ? "show " : "hide ") + _window; }

    bool valid = true;

private:
    std::vector<std::string>& _log;
    std::string _window;
    bool _show;
    bool _finishAtOnce;
};

class Workers : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    // The default is the opposite of the constructor's: a task made here finishes at once unless
    // false is passed, which turns it into a blocker.
    std::shared_ptr<WindowTask> Make(std::string window, bool show, bool finishAtOnce = true) {
        return std::make_shared<WindowTask>(ran, std::move(window), show, finishAtOnce);
    }

    // Declared before worker and so destroyed after it, because tasks still held by the worker
    // refer to this vector.
    std::vector<std::string> ran;
    Testing::RoutineHost host;
    Vantrel::Worker::Worker<WindowTask> worker;
};

TEST_F(Workers, TheFirstTaskRunsWithinItsRegistration) {
    auto running = Make("A", true, false);

    EXPECT_TRUE(worker.RegisterTask(running));

    // No host step comes before this check: an idle worker starts the task inside RegisterTask().
    EXPECT_EQ(ran, (std::vector<std::string>{"show A"}));
    EXPECT_EQ(worker.CurrentTask(), running);
}

TEST_F(Workers, ShowThenHideQueuedBehindARunningTaskAreBothDropped) {
    auto running = Make("A", true, false);
    worker.RegisterTask(running);
    worker.RegisterTask(Make("X", true));
    worker.RegisterTask(Make("X", false));

    running->Success();
    host.Step(2);

    EXPECT_EQ(ran, (std::vector<std::string>{"show A"}));
    EXPECT_TRUE(worker.Tasks().empty());
    EXPECT_FALSE(worker.IsProcessing());
}

TEST_F(Workers, ARunABACollapsesToItsLastA) {
    auto running = Make("Z", true, false);
    worker.RegisterTask(running);
    auto firstA = Make("A", true);
    auto lastA = Make("A", true);
    worker.RegisterTask(firstA);
    worker.RegisterTask(Make("B", true));
    worker.RegisterTask(lastA);

    running->Success();
    host.Step(2);

    // Queued were show A, show B, show A. The repeated A drops the first A and also the B between
    // them, so one A runs after Z.
    EXPECT_EQ(ran, (std::vector<std::string>{"show Z", "show A"}));
    // Idle shows that the first A was dropped unexecuted; a run would have left it Succeded, like
    // the last one.
    EXPECT_EQ(firstA->CurrentState(), Task::State::Idle);
    EXPECT_EQ(lastA->CurrentState(), Task::State::Succeded);
}

TEST_F(Workers, TwoLocksAndOneUnlockHoldTheQueue) {
    worker.Lock();
    worker.Lock();
    worker.RegisterTask(Make("A", true));
    worker.Unlock();
    host.Step(3);
    EXPECT_TRUE(ran.empty());
    // Locks are counted: two locks less one unlock leave 1, which still holds the queue through
    // three steps.
    EXPECT_EQ(worker.LockDepth(), 1);

    worker.Unlock();

    EXPECT_EQ(ran, (std::vector<std::string>{"show A"}));
}

TEST_F(Workers, ATaskSameAsTheRunningOneIsRefusedWhenNothingIsQueued) {
    worker.RegisterTask(Make("A", true, false));
    Testing::LogCapture log;

    // A different object, but equal by IsTheSameAs() to the running task. The refusal is silent,
    // unlike that of an object already in the queue.
    EXPECT_FALSE(worker.RegisterTask(Make("A", true)));
    EXPECT_TRUE(worker.Tasks().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Workers, TheSameTaskTwiceInTheQueueIsAnError) {
    worker.RegisterTask(Make("Z", true, false));
    auto queued = Make("A", true);
    worker.RegisterTask(queued);
    Testing::LogCapture log;

    // The very same object again. Equal but separate objects are accepted into the queue, as the
    // A, B, A test shows.
    EXPECT_FALSE(worker.RegisterTask(queued));
    EXPECT_TRUE(log.Contains("Task already registered!"));
    EXPECT_EQ(worker.Tasks().size(), 1u);
}

TEST_F(Workers, AnInvalidTaskIsAbortedWithoutRunning) {
    auto running = Make("Z", true, false);
    worker.RegisterTask(running);
    auto invalid = Make("A", true);
    invalid->valid = false;
    worker.RegisterTask(invalid);

    running->Success();
    host.Step();

    EXPECT_EQ(invalid->CurrentState(), Task::State::Aborted);
    EXPECT_EQ(ran, (std::vector<std::string>{"show Z"}));
}

TEST_F(Workers, ATaskPastItsTimeLimitFailsAndTheQueueMovesOn) {
    Testing::LogCapture log;
    auto stuck = Make("A", true, false);
    stuck->SetTimeLimit(0.5);
    worker.RegisterTask(stuck);
    worker.RegisterTask(Make("B", true));

    // Four steps stay inside the limit of 0.5 and ten in all go past it.
    host.Step(4);
    EXPECT_EQ(stuck->CurrentState(), Task::State::Running);
    host.Step(6);

    EXPECT_EQ(stuck->CurrentState(), Task::State::Failed);
    EXPECT_EQ(ran, (std::vector<std::string>{"show A", "show B"}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(Workers, ATaskWithoutALimitIsAwaitedHoweverLongItTakes) {
    auto slow = Make("A", true, false);
    // Zero switches the limit off, so 200 steps leave the task running and B waiting.
    slow->SetTimeLimit(0);
    worker.RegisterTask(slow);
    worker.RegisterTask(Make("B", true));

    host.Step(200);
    EXPECT_EQ(ran, (std::vector<std::string>{"show A"}));
    slow->Success();
    host.Step();

    EXPECT_EQ(ran, (std::vector<std::string>{"show A", "show B"}));
}

// The limit of a task that sets none comes from the "worker" section.
class ConfiguredWorkers : public Workers {
protected:
    void TearDown() override {
        // The configuration is shared through CoreSeam, so it is cleared here to keep it from
        // reaching later tests.
        CoreSeam::SetConfig(nullptr);
        Workers::TearDown();
    }
    static void UseConfig(std::string_view json) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }
};

TEST_F(ConfiguredWorkers, ATaskWithoutItsOwnLimitFailsAfterTheConfiguredOne) {
    UseConfig(R"({"worker":{"taskTimeLimit":1}})");
    Testing::LogCapture log;
    auto stuck = Make("A", true, false);
    worker.RegisterTask(stuck);
    worker.RegisterTask(Make("B", true));

    host.Step(12);
    EXPECT_EQ(stuck->CurrentState(), Task::State::Running);
    host.Step(6);
    EXPECT_EQ(stuck->CurrentState(), Task::State::Failed);
    EXPECT_EQ(ran, (std::vector<std::string>{"show A", "show B"}));
}

TEST_F(ConfiguredWorkers, WithoutTheSectionATaskStillHasALimit) {
    UseConfig("{}");
    Testing::LogCapture log;
    auto stuck = Make("A", true, false);
    worker.RegisterTask(stuck);
    // The cast cuts off a fraction of a frame; the four extra steps make up for it and carry the
    // clock past the default limit.
    host.Step(static_cast<int>(Vantrel::Worker::WorkerConfig().taskTimeLimit / Testing::RoutineHost::kFrame) + 4);
    EXPECT_EQ(stuck->CurrentState(), Task::State::Failed);
}

TEST(WorkerSettings, ThePackagedConfigurationSetsTheDefaultLimit) {
    const auto text = Engine::Files::ReadText(std::filesystem::path(RACER_SOURCE_DIR) / "content/Core/config.json");
    ASSERT_TRUE(text.has_value());
    auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(*text);
    Config::Config config(*tree);
    const auto node = config.GetDeserializedPropertyTree<Vantrel::Worker::WorkerConfig>(Vantrel::Worker::WorkerConfig::ConfigKey);
    ASSERT_NE(node, nullptr);
    // Zero would mean no limit at all, so the packaged value has to be above it.
    EXPECT_GT(node->taskTimeLimit, 0.0);
}

TEST(ManagedQueues, RemoveAllMatchingKeepsTheOrderOfTheRest) {
    ManagedQueue<int> queue;
    for (int i = 1; i <= 6; ++i)
        queue.Enqueue(i);

    queue.RemoveAllMatching([](const int& value) { return value % 2 == 0; });

    // From 1 to 6 the even values go. Dequeue() then takes 1 from the front and Remove(5) leaves 3
    // as the one remaining value.
    EXPECT_EQ(queue.List(), (std::list<int>{1, 3, 5}));
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_TRUE(queue.Remove(5));
    EXPECT_FALSE(queue.Contains(5));
    EXPECT_EQ(queue.Count(), 1u);
}

} // namespace
