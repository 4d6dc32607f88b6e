#pragma once

#include <cstdint>
#include <optional>

namespace Vantrel::Worker {

// An operation that a worker runs in its turn and that may take several frames (showing or hiding a
// window). A derived task starts its work in Execute and later calls Success or Fail.
class Task {
public:
    enum class State : std::int32_t { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };

    virtual ~Task() = default;

    State CurrentState() const { return _state; }
    void SetCurrentState(State state) { _state = state; }
    bool IsFinished() const { return _state > State::Running; }

    virtual void Execute() { _state = State::Running; }
    virtual void Abort() { _state = State::Aborted; }
    // False when the task can no longer run; the worker then aborts it instead of executing it.
    virtual bool IsValidTask() { return true; }
    // Whether this task, queued right after `task`, cancels it (both are dropped).
    virtual bool WouldCancel(const Task& task) const = 0;
    // Whether this task does the same as `task`.
    virtual bool IsTheSameAs(const Task& task) const = 0;

    void Fail() { _state = State::Failed; }
    void Success() { _state = State::Succeded; }

    // Seconds of real time the task may run before the worker fails it and moves on; 0 waits for it
    // however long it takes. Unset, the worker's configured default applies.
    std::optional<double> TimeLimit() const { return _timeLimit; }
    void SetTimeLimit(double seconds) { _timeLimit = seconds > 0.0 ? seconds : 0.0; }

private:
    State _state = State::Idle;
    std::optional<double> _timeLimit;
};

} // namespace Vantrel::Worker
