#pragma once
// A time zone: the offset from UTC at every moment, with daylight-saving changes. Made from a fixed
// offset, a POSIX rule ("CET-1CEST,M3.5.0,M10.5.0/3"), or a compiled zone file of the system's zone
// database. The local zone is the system's (TZ, else /etc/localtime, else UTC) until a test or the
// platform layer sets another with SetLocal. Values are cheap to copy and safe to share across threads.
//
//   TimeZone paris = TimeZone::FromPosixRule("CET-1CEST,M3.5.0,M10.5.0/3").value();
//   DateTime wall = paris.FromUtc(WallClock::UtcNow());   // unspecified wall time in Paris
//   DateTime back = paris.ToUtc(wall);                     // the same instant, Kind() == Utc
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Engine {

class TimeZone {
public:
    // UTC.
    TimeZone();

    static TimeZone Utc();
    static TimeZone Fixed(TimeSpan offset, std::string id = {});
    // A POSIX TZ rule: std offset [dst [offset] [,start[/time],end[/time]]], offsets west of Greenwich
    // positive as POSIX writes them. None when the text is not such a rule.
    static std::optional<TimeZone> FromPosixRule(std::string_view rule);
    // A compiled zone file (TZif, versions 1 to 4). None when the file is missing or malformed.
    static std::optional<TimeZone> FromFile(const std::string& path, std::string id = {});
    // An IANA name ("Europe/Paris") from the system's zone database, or a POSIX rule.
    static std::optional<TimeZone> FindSystemZone(std::string_view id);
    // The zone the system is set to: TZ, else /etc/localtime, else UTC.
    static TimeZone System();

    // The zone ToLocalTime, Now and local date-times use. SetLocal(System()) puts the default back.
    static TimeZone Local();
    static void SetLocal(TimeZone zone);

    const std::string& Id() const;

    // Offset from UTC (east positive) at a UTC instant.
    TimeSpan GetUtcOffset(DateTime utc) const;
    bool IsDaylightSavingTime(DateTime utc) const;

    // The wall time here at a UTC instant (the ticks of any kind are taken as UTC); the result is
    // unspecified, or local when this zone is the local one.
    DateTime FromUtc(DateTime utc) const;
    // The UTC instant of a wall time here (its ticks, whatever its kind). A wall time that happens
    // twice (clocks going back) is taken as standard time; one skipped by clocks going forward is
    // read with the offset in force before the change, so it lands after the change.
    DateTime ToUtc(DateTime wallTime) const;

    struct Data;

private:
    explicit TimeZone(std::shared_ptr<const Data> data) : _data(std::move(data)) {}
    std::shared_ptr<const Data> _data;
};

} // namespace Engine
