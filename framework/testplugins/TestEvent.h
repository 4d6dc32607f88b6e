#pragma once

#include <functional>

namespace Vantrel::TestPlugins::TestConfig {

// A configured outcome of a mock operation.
enum class ActionResult { Success = 0, Fail = 1 };
// The same with a cancel, for the rewarded video.
enum class ActionResultExtended { Success = 0, Fail = 1, Cancel = 2 };

// The callbacks that deliver an operation's outcomes; any may be empty.
class TestEvent {
public:
    std::function<void()> SuccessAction;
    std::function<void()> FailAction;
    std::function<void()> CancelAction;

    // Logs "PerformAction <result>" and runs the matching callback; a value outside the enumeration
    // runs nothing.
    void PerformAction(ActionResult result) const;
    void PerformAction(ActionResultExtended result) const;
};

} // namespace Vantrel::TestPlugins::TestConfig
