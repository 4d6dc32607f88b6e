/*
 * Formats analytics calls as text and passes it to the log. Plain calls build one line from their
 * arguments, while the two Exponea calls that take parameters share LogListing, which prints one
 * entry per line. No call changes any state, so they can come in any order and before Initialize.
 */
#include "framework/testplugins/TrackingPlugin.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/testplugins/Utils.h"

#include <string>

namespace Vantrel::TestPlugins::Tracking {
namespace {

// Copies the view into a string, because the + chains below join std::string values.
std::string S(std::string_view text) { return std::string(text); }

// Puts a colon between parts and none at the ends: {"a", "b"} gives "a:b". An empty part keeps its
// separator, so {"a", "", "b"} gives "a::b", and an empty list gives empty text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += ':';
        text += parts[i];
    }
    return text;
}

// A value without a registered name is written as its number, so the log line still tells which
// value came in.
template <class E> std::string NameOf(E value) {
    const std::string_view name = ::Engine::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

// The heading, then "key:value" per entry, each on its own line; built only for an output that shows it.
void LogListing(std::string heading, const Plugins::ITracking::Parameters& parameters) {
    // The heading is moved into the lambda but the parameters are held by reference, so the lambda
    // has to run before this call returns. Storing it for later would leave the reference
    // dangling.
    Log::Info([heading = std::move(heading), &parameters] {
        std::string text = heading + "\n";
        // Entries follow the container's own order. With heading "H", a = "1" and b without a
        // value, the text is "H", "a:1" and "b:", each ended by a line break.
        for (const auto& [key, value] : parameters) {
            text += key;
            text += ':';
            // The value may be absent; the test keeps it from being dereferenced, and the key is
            // still listed.
            if (value) text += *value;
            text += '\n';
        }
        return text;
    });
}

} // namespace

void Tracking::LogEvent(std::string_view name) { Log::Info("Log Event " + S(name)); }

// The parameters are left out of the line, which tells just that some were passed. The Exponea
// overload with parameters lists them.
void Tracking::LogEvent(std::string_view name, const Parameters&) {
    Log::Info("Log Event '" + S(name) + "' With Params");
}

void Tracking::LogFiksuEvent(std::string_view name) { Log::Info("Log Fiksu Event '" + S(name) + "'"); }

void Tracking::LogGAEvent(const std::vector<std::string>& parameters, float value) {
    // {"level", "1"} with 2.5 is logged as 'level:1' With value '2.5'. FloatText keeps the number
    // free of the trailing zeros that std::to_string would add.
    Log::Info("Log Game Analytics Event '" + Joined(parameters) + "' With value '" + Utilities::Utils::FloatText(value) + "'");
}

void Tracking::LogGAEvent(const std::vector<std::string>& parameters) {
    // Has no value part, so a call without a value can be told from one with the value 0.
    Log::Info("Log Game Analytics Event '" + Joined(parameters) + "'");
}

void Tracking::LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3, int score) {
    Log::Info("Log Game Analytics Progression Event, status: " + NameOf(status) + ", progression1: " +
              S(progression1) + ", progression2: " + S(progression2) + ", progression3: " + S(progression3) +
              ", score: " + std::to_string(score));
}

void Tracking::LogGAProgressionEvent(Plugins::GameAnalyticsProgressionStatus status, std::string_view progression1,
                                     std::string_view progression2, std::string_view progression3) {
    // Same text as the overload above without the score, so a missing score doesn't read as 0.
    Log::Info("Log Game Analytics Progression Event, status: " + NameOf(status) + ", progression1: " +
              S(progression1) + ", progression2: " + S(progression2) + ", progression3: " + S(progression3));
}

void Tracking::LogGAResourcessEvent(Plugins::GameAnalyticsResourceFlowType flowType, std::string_view currency,
                                    float amount, std::string_view itemType, std::string_view itemId) {
    Log::Info("Log Game Analytics Resources Event, flowType: " + NameOf(flowType) + ", currency: " + S(currency) +
              ", ammount: " + Utilities::Utils::FloatText(amount) + ", itemType: " + S(itemType) + ", itemId: " + S(itemId));
}

void Tracking::IdentifyExponeaUser(std::string_view identity) {
    Log::Info("Plugins Tracking Identify Exponea User with identity '" + S(identity) + "'");
}

int Tracking::GetExponeaSessionNumber() {
    Log::Info("Plugins Tracking Get Exponea Session Number");
    // A fixed answer: no session is counted here, so callers see 0 however often they ask.
    return 0;
}

void Tracking::UpdateExponeaParameter(std::string_view key, std::string_view value) {
    Log::Info("Plugins Tracking Update Exponea parameter '" + S(key) + "' with value '" + S(value) + "'");
}

void Tracking::UpdateExponeaParameters(const Parameters& parameters) {
    LogListing("Plugins Tracking Update Exponea Parameters:", parameters);
}

void Tracking::LogExponeaEvent(std::string_view name) {
    Log::Info("Plugins Tracking Log Exponea Event '" + S(name) + "' without parameters.");
}

void Tracking::LogExponeaEvent(std::string_view name, const Parameters& parameters) {
    // The name becomes part of the heading, and the parameters follow below it.
    LogListing("Plugins Tracking Log Exponea Event '" + S(name) + "' with parameters:", parameters);
}

} // namespace Vantrel::TestPlugins::Tracking
