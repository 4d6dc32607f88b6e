#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Worker {

// The "worker" section: limits of the queued tasks that workers run.
class WorkerConfig final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "worker";
    static constexpr std::string_view DefaultFileName = "Worker Config Node";

    // Seconds of real time a task without its own limit may run before its worker fails it; 0 waits
    // however long it takes.
    double taskTimeLimit = 30.0;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }

    // The configured default limit of the running framework's document.
    static double DefaultTaskTimeLimit();
};

} // namespace Vantrel::Worker
