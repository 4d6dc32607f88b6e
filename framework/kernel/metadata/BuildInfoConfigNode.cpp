/*
 * Holds the recorded build data and converts its build time between text and a date value.
 * UpdateBuildInfo writes the text fields, and Init later turns the date text into the value that
 * DateTime() returns.
 */
#include "framework/kernel/metadata/BuildInfoConfigNode.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"

#include <chrono>

namespace Vantrel::Metadata {

ENGINE_REFLECT_BASES(BuildInfoConfigNode, "Vantrel.Metadata.BuildInfoConfigNode", BASES(Config::ConfigNode),
                     FIELD(infoString), FIELD(version), FIELD(build), FIELD(dateTimeText));

void BuildInfoConfigNode::Init() {
    // Reset first, so that a repeated Init with an emptied text does not keep the earlier date.
    _dateTime = ::Engine::DateTimeMinValue();
    if (!dateTimeText.empty()) ::Engine::TryParseDateTime(dateTimeText, _dateTime);
}

void BuildInfoConfigNode::UpdateBuildInfo(std::string_view productName, std::string_view buildVersion,
                                          int buildNumber, std::string_view buildDate,
                                          ::Engine::DateTime buildDateTime) {
    version = std::string(buildVersion);
    build = buildNumber;
    // Only the text changes here; DateTime() keeps its old value until Init runs again.
    dateTimeText = FormatInvariant(buildDateTime);
    infoString =
        ::Engine::Format("{0} ({1} build:{2} ({3}))", productName, buildVersion, buildNumber, buildDate);
}

std::string BuildInfoConfigNode::FormatInvariant(::Engine::DateTime value) {
    // Flooring, unlike truncation, keeps the time of day non-negative for dates before the epoch
    // too.
    const auto days = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date(std::chrono::sys_days(days.time_since_epoch()));
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(value - days));
    // Month comes first and parts are zero-padded: month 3 and day 5 give "03/05". Fractions of a
    // second are dropped.
    return ::Engine::Format("{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}",
                            static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                            static_cast<int>(date.year()), time.hours().count(), time.minutes().count(),
                            static_cast<long long>(time.seconds().count()));
}

} // namespace Vantrel::Metadata
