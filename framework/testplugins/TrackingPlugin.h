/*
 * Declares the analytics mock, whose calls end in the log. The five event accessors return one
 * shared event object, so a handler added through one of them is also on the others. Since nothing
 * raises it, code that waits for ExponeaReady before sending will wait forever with this mock.
 */
#pragma once

#include "framework/testplugins/ITracking.h"

namespace Vantrel::TestPlugins::Tracking {

// Writes each analytics call to the log and sends nothing; its events are never raised.
class Tracking final : public Plugins::ITracking {
public:
    ::Engine::Event<>& ExponeaReady() override { return _never; }
    ::Engine::Event<>& ExponeaSessionEnded() override { return _never; }
    ::Engine::Event<>& ExponeaSessionStarted() override { return _never; }
    ::Engine::Event<>& ExponeaFirstRan() override { return _never; }
    ::Engine::Event<>& ExponeaParametersUpdateRequired() override { return _never; }
    // Nothing to set up or tear down: the class holds no state besides its event.
    void Initialize() override {}
    void Deinitialize() override {}
    void LogEvent(std::string_view name) override;
    // Logs the name but not the contents of the parameters.
    void LogEvent(std::string_view name, const Parameters& parameters) override;
    void LogFiksuEvent(std::string_view name) override;
    // The parts are joined with colons into one event name in the log.
    void LogGAEvent(const std::vector<std::string>& parameters, float value) override;
    void LogGAEvent(const std::vector<std::string>& parameters) override;
    void LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus status, std::string_view progression1,
                               std::string_view progression2, std::string_view progression3, int score) override;
    void LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus status, std::string_view progression1,
                               std::string_view progression2, std::string_view progression3) override;
    void LogGAResourcessEvent(Plugins::GameAnalyticsResourceFlowType flowType, std::string_view currency,
                              float amount, std::string_view itemType, std::string_view itemId) override;
    void IdentifyExponeaUser(std::string_view identity) override;
    // Logs the request and returns 0.
    int GetExponeaSessionNumber() override;
    void UpdateExponeaParameter(std::string_view key, std::string_view value) override;
    // Lists every entry, including keys without a value.
    void UpdateExponeaParameters(const Parameters& parameters) override;
    void LogExponeaEvent(std::string_view name) override;
    void LogExponeaEvent(std::string_view name, const Parameters& parameters) override;

private:
    ::Engine::Event<> _never;
};

} // namespace Vantrel::TestPlugins::Tracking
