#pragma once

#include "engine/core/Awaitable.h"

#include <string>

namespace Vantrel::CrossPromo::WaterfallSource {

// Runs a campaign-source task without waiting for it, as Engine::Forget does, and keeps it in a
// process-wide list until it ends: a request still retrying when the process quits stays owned.
void StartTask(const Engine::AwaitableBase& task, const std::string& context);

} // namespace Vantrel::CrossPromo::WaterfallSource
