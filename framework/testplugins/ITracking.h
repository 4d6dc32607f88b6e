/*
 * Offers one entry point for several analytics channels, told apart by method name. The log calls
 * return nothing, so a caller learns of no failure. Names arrive as string views, which need not
 * outlive the call or end in a zero, so an implementation that queues an event or hands it to a C
 * interface must copy them first.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/testplugins/PluginsTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel::Plugins {

// Analytics and marketing events of the native plugins.
class ITracking {
public:
    // Named values in the order given; a value may be none.
    using Parameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

    virtual ~ITracking() = default;
    virtual ::Engine::Event<>& ExponeaReady() = 0;
    virtual ::Engine::Event<>& ExponeaSessionEnded() = 0;
    virtual ::Engine::Event<>& ExponeaSessionStarted() = 0;
    virtual ::Engine::Event<>& ExponeaFirstRan() = 0;
    virtual ::Engine::Event<>& ExponeaParametersUpdateRequired() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void LogEvent(std::string_view name) = 0;
    // The list is a plain vector of pairs, so the same name can occur twice and nothing here
    // removes the duplicate.
    virtual void LogEvent(std::string_view name, const Parameters& parameters) = 0;
    virtual void LogFiksuEvent(std::string_view name) = 0;
    virtual void LogGAEvent(const std::vector<std::string>& parameters, float value) = 0;
    // For events without a number; passing 0 to the form above would say something else.
    virtual void LogGAEvent(const std::vector<std::string>& parameters) = 0;
    virtual void LogGAProgressionEvent(GameAnalyticsProgressionStatus status, std::string_view progression1,
                                       std::string_view progression2, std::string_view progression3,
                                       int score) = 0;
    virtual void LogGAProgressionEvent(GameAnalyticsProgressionStatus status, std::string_view progression1,
                                       std::string_view progression2, std::string_view progression3) = 0;
    virtual void LogGAResourcessEvent(GameAnalyticsResourceFlowType flowType, std::string_view currency,
                                      float amount, std::string_view itemType, std::string_view itemId) = 0;
    virtual void IdentifyExponeaUser(std::string_view identity) = 0;
    virtual int GetExponeaSessionNumber() = 0;
    virtual void UpdateExponeaParameter(std::string_view key, std::string_view value) = 0;
    // Takes several values in one call, where the form above would need a call for each.
    virtual void UpdateExponeaParameters(const Parameters& parameters) = 0;
    virtual void LogExponeaEvent(std::string_view name) = 0;
    virtual void LogExponeaEvent(std::string_view name, const Parameters& parameters) = 0;
};

} // namespace Vantrel::Plugins
