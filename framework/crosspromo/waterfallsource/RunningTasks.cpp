#include "framework/crosspromo/waterfallsource/RunningTasks.h"

#include <algorithm>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource {

namespace {
std::vector<Engine::AwaitableBase>& Running() {
    static auto* running = new std::vector<Engine::AwaitableBase>(); // never destroyed: tasks may outlive statics
    return *running;
}
} // namespace

void StartTask(const Engine::AwaitableBase& task, const std::string& context) {
    std::vector<Engine::AwaitableBase>& running = Running();
    std::erase_if(running, [](const Engine::AwaitableBase& started) { return started.IsCompleted(); });
    if (!task.IsCompleted()) running.push_back(task);
    Engine::Forget(task, context);
}

} // namespace Vantrel::CrossPromo::WaterfallSource
