/*
 * Maps an outcome to the matching callback of a TestEvent and logs it first. The callback runs
 * inside PerformAction, so its effects are complete when the call returns.
 */
#include "framework/testplugins/TestEvent.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

#include <string>

namespace Vantrel::TestPlugins::TestConfig {

ENGINE_REFLECT_ENUM(ActionResult, "Vantrel.TestPlugins.TestConfig.ActionResult", VALUE(Success), VALUE(Fail));
ENGINE_REFLECT_ENUM(ActionResultExtended, "Vantrel.TestPlugins.TestConfig.ActionResultExtended", VALUE(Success),
                    VALUE(Fail), VALUE(Cancel));

namespace {

template <class E> std::string NameOf(E value) {
    // Falls back to the number if there is no name: a value of 7 cast to ActionResult would be
    // logged as "7".
    const std::string_view name = ::Engine::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

void Run(const std::function<void()>& action, const char* missing) {
    // Calling an empty std::function throws std::bad_function_call, so an outcome without a
    // callback becomes a warning and the caller goes on.
    if (action)
        action();
    else
        Log::Warning(missing);
}

} // namespace

void TestEvent::PerformAction(ActionResult result) const {
    Log::Info("PerformAction " + NameOf(result));
    switch (result) {
    case ActionResult::Success: Run(SuccessAction, "Undefined succes action"); break;
    case ActionResult::Fail: Run(FailAction, "Undefined fail action"); break;
    }
}

void TestEvent::PerformAction(ActionResultExtended result) const {
    Log::Info("PerformAction " + NameOf(result));
    switch (result) {
    case ActionResultExtended::Success: Run(SuccessAction, "Undefined succes action"); break;
    case ActionResultExtended::Fail: Run(FailAction, "Undefined fail action"); break;
    case ActionResultExtended::Cancel: Run(CancelAction, "Undefined cancel action"); break;
    }
}

} // namespace Vantrel::TestPlugins::TestConfig
