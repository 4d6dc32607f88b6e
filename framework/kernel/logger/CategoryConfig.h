#pragma once

#include "framework/kernel/logger/Severity.h"

#include <array>
#include <cstdint>
#include <string>

namespace Vantrel::FilteredLogger {

// A filter for the messages of one dotted category (a namespace, class or method prefix).
struct CategoryConfig {
    std::string category;
    Severity logTypeFilter = DefaultSeverityFilter;
    std::uint32_t minimumPriority = 0;
    bool readOnlyCategory = false; // for editing tools only

    static Severity EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError) {
        return static_cast<Severity>((logInfo ? 1 : 0) + (logWarning ? 2 : 0) + (logError ? 4 : 0));
    }
    // severityStates in the order info, warning, error.
    static Severity EvaluateSeverityFilter(const std::array<bool, 3>& severityStates) {
        return EvaluateSeverityFilter(severityStates[0], severityStates[1], severityStates[2]);
    }
};

} // namespace Vantrel::FilteredLogger
