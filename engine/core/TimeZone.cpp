#include "engine/core/TimeZone.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

struct OffsetType {
    std::int32_t offset = 0; // seconds east of UTC
    bool dst = false;
};

// A day of the year in a POSIX rule.
struct RuleDay {
    enum class Form : std::uint8_t { JulianNoLeap, ZeroBased, MonthWeekDay } form = Form::MonthWeekDay;
    int month = 0, week = 0, weekday = 0, day = 0;
    std::int32_t time = 7200; // seconds after local midnight, may be negative or past 24 h
};

struct PosixRule {
    OffsetType standard;
    OffsetType daylight;
    bool hasDaylight = false;
    RuleDay start, end;
};

std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch().count();
}

int CivilYear(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_days day(days(unixSeconds >= 0 ? unixSeconds / SecondsPerDay
                                             : -((-unixSeconds + SecondsPerDay - 1) / SecondsPerDay)));
    return static_cast<int>(year_month_day(day).year());
}

bool IsLeap(int y) {
    return std::chrono::year(y).is_leap();
}

// Unix seconds at local midnight of the rule's day in year y (as if the local clock were UTC).
std::int64_t RuleDayStart(int y, const RuleDay& rule) {
    switch (rule.form) {
    case RuleDay::Form::JulianNoLeap: {
        int n = rule.day; // 1-365, February 29 never counted
        if (IsLeap(y) && n >= 60) ++n;
        return (DaysFromCivil(y, 1, 1) + n - 1) * SecondsPerDay;
    }
    case RuleDay::Form::ZeroBased:
        return (DaysFromCivil(y, 1, 1) + rule.day) * SecondsPerDay;
    case RuleDay::Form::MonthWeekDay:
    default: {
        using namespace std::chrono;
        const std::int64_t first = DaysFromCivil(y, static_cast<unsigned>(rule.month), 1);
        const unsigned firstWeekday = weekday(sys_days(days(first))).c_encoding();
        int dayOfMonth = 1 + (rule.weekday - static_cast<int>(firstWeekday) + 7) % 7 + (rule.week - 1) * 7;
        const int length = static_cast<int>(static_cast<unsigned>(
            year_month_day_last(year(y), month_day_last(month(static_cast<unsigned>(rule.month)))).day()));
        while (dayOfMonth > length)
            dayOfMonth -= 7;
        return (first + dayOfMonth - 1) * SecondsPerDay;
    }
    }
}

OffsetType RuleOffsetAt(const PosixRule& rule, std::int64_t utc) {
    if (!rule.hasDaylight) return rule.standard;
    const int y = CivilYear(utc + rule.standard.offset);
    const std::int64_t start = RuleDayStart(y, rule.start) + rule.start.time - rule.standard.offset;
    const std::int64_t end = RuleDayStart(y, rule.end) + rule.end.time - rule.daylight.offset;
    const bool dst = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return dst ? rule.daylight : rule.standard;
}

// --- POSIX rule text ---

class RuleReader {
public:
    explicit RuleReader(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _at == _text.size(); }
    bool Peek(char c) const { return _at < _text.size() && _text[_at] == c; }
    bool Skip(char c) {
        if (!Peek(c)) return false;
        ++_at;
        return true;
    }
    bool Name() {
        if (Skip('<')) {
            const std::size_t close = _text.find('>', _at);
            if (close == std::string_view::npos || close - _at < 1) return false;
            _at = close + 1;
            return true;
        }
        const std::size_t begin = _at;
        while (_at < _text.size() && ((_text[_at] >= 'A' && _text[_at] <= 'Z') || (_text[_at] >= 'a' && _text[_at] <= 'z')))
            ++_at;
        return _at - begin >= 3;
    }
    bool Number(int& value, int maxDigits) {
        const std::size_t begin = _at;
        value = 0;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9' && _at - begin < static_cast<std::size_t>(maxDigits))
            value = value * 10 + (_text[_at++] - '0');
        return _at > begin;
    }
    // [+-]hh[:mm[:ss]] in seconds, hours up to maxHours.
    bool Clock(std::int32_t& seconds, int maxHours) {
        int sign = 1;
        if (Skip('-')) sign = -1;
        else Skip('+');
        int h = 0, m = 0, s = 0;
        if (!Number(h, 3) || h > maxHours) return false;
        if (Skip(':')) {
            if (!Number(m, 2) || m > 59) return false;
            if (Skip(':') && (!Number(s, 2) || s > 59)) return false;
        }
        seconds = sign * (h * 3600 + m * 60 + s);
        return true;
    }
    bool Day(RuleDay& day) {
        if (Skip('M')) {
            day.form = RuleDay::Form::MonthWeekDay;
            if (!Number(day.month, 2) || day.month < 1 || day.month > 12 || !Skip('.')) return false;
            if (!Number(day.week, 1) || day.week < 1 || day.week > 5 || !Skip('.')) return false;
            if (!Number(day.weekday, 1) || day.weekday > 6) return false;
        } else if (Skip('J')) {
            day.form = RuleDay::Form::JulianNoLeap;
            if (!Number(day.day, 3) || day.day < 1 || day.day > 365) return false;
        } else {
            day.form = RuleDay::Form::ZeroBased;
            if (!Number(day.day, 3) || day.day > 365) return false;
        }
        day.time = 7200;
        if (Skip('/') && !Clock(day.time, 167)) return false;
        return true;
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

std::optional<PosixRule> ParsePosixRule(std::string_view text) {
    RuleReader reader(text);
    PosixRule rule;
    std::int32_t west = 0;
    if (!reader.Name() || !reader.Clock(west, 24)) return std::nullopt;
    rule.standard = {-west, false};
    if (reader.AtEnd()) return rule;
    if (!reader.Name()) return std::nullopt;
    rule.hasDaylight = true;
    rule.daylight = {rule.standard.offset + 3600, true};
    if (!reader.Peek(',') && !reader.AtEnd()) {
        if (!reader.Clock(west, 24)) return std::nullopt;
        rule.daylight.offset = -west;
    }
    if (reader.Skip(',')) {
        if (!reader.Day(rule.start) || !reader.Skip(',') || !reader.Day(rule.end)) return std::nullopt;
    } else {
        // The rule POSIX assumes when none is given.
        rule.start = {RuleDay::Form::MonthWeekDay, 3, 2, 0, 0, 7200};
        rule.end = {RuleDay::Form::MonthWeekDay, 11, 1, 0, 0, 7200};
    }
    if (!reader.AtEnd()) return std::nullopt;
    return rule;
}

// --- compiled zone files ---

class ByteReader {
public:
    ByteReader(const std::vector<char>& bytes, std::size_t at) : _bytes(bytes), _at(at) {}
    bool Has(std::size_t count) const { return _at + count <= _bytes.size(); }
    std::int64_t Signed(int width) {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(_bytes[_at++]);
        if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return static_cast<std::int64_t>(value);
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(_bytes[_at++]); }
    void SkipBytes(std::size_t count) { _at += count; }
    std::size_t At() const { return _at; }

private:
    const std::vector<char>& _bytes;
    std::size_t _at;
};

struct TzifCounts {
    std::uint32_t isut, isstd, leap, time, type, chars;
};

bool ReadHeader(ByteReader& reader, char& version, TzifCounts& counts) {
    if (!reader.Has(44)) return false;
    const std::int64_t magic = reader.Signed(4);
    if (magic != 0x545a6966) return false; // "TZif"
    version = static_cast<char>(reader.Byte());
    reader.SkipBytes(15);
    counts.isut = static_cast<std::uint32_t>(reader.Signed(4));
    counts.isstd = static_cast<std::uint32_t>(reader.Signed(4));
    counts.leap = static_cast<std::uint32_t>(reader.Signed(4));
    counts.time = static_cast<std::uint32_t>(reader.Signed(4));
    counts.type = static_cast<std::uint32_t>(reader.Signed(4));
    counts.chars = static_cast<std::uint32_t>(reader.Signed(4));
    return counts.type >= 1 && counts.type <= 256 && counts.time <= 100000 && counts.leap <= 10000 &&
           counts.chars <= 100000;
}

std::size_t BlockSize(const TzifCounts& c, int timeWidth) {
    return c.time * static_cast<std::size_t>(timeWidth) + c.time + c.type * 6u + c.chars +
           c.leap * static_cast<std::size_t>(timeWidth + 4) + c.isstd + c.isut;
}

bool IsValidId(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.find("..") != std::string_view::npos) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
               c == '_' || c == '-' || c == '+';
    });
}

std::int64_t FloorSeconds(DateTime value) {
    return std::chrono::floor<std::chrono::seconds>(value.time_since_epoch()).count();
}

} // namespace

struct TimeZone::Data {
    std::string id;
    std::vector<std::int64_t> transitions; // UTC seconds since the Unix epoch, ascending
    std::vector<std::uint8_t> transitionTypes;
    std::vector<OffsetType> types;
    OffsetType beforeFirst; // before the first transition, or always when there is nothing else
    std::optional<PosixRule> rule; // after the last transition

    OffsetType At(std::int64_t utc) const {
        if (transitions.empty() || utc < transitions.front()) {
            if (transitions.empty() && rule) return RuleOffsetAt(*rule, utc);
            return beforeFirst;
        }
        if (rule && utc >= transitions.back()) return RuleOffsetAt(*rule, utc);
        const auto next = std::upper_bound(transitions.begin(), transitions.end(), utc);
        const std::size_t index = static_cast<std::size_t>(next - transitions.begin()) - 1;
        return types[transitionTypes[index]];
    }
};

namespace {

std::mutex& LocalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<TimeZone>& LocalSlot() {
    static std::optional<TimeZone> zone;
    return zone;
}

} // namespace

TimeZone::TimeZone() : TimeZone(Utc()) {}

TimeZone TimeZone::Utc() {
    static const std::shared_ptr<const Data> utc = [] {
        auto data = std::make_shared<Data>();
        data->id = "UTC";
        return data;
    }();
    return TimeZone(utc);
}

TimeZone TimeZone::Fixed(TimeSpan offset, std::string id) {
    auto data = std::make_shared<Data>();
    data->id = std::move(id);
    data->beforeFirst = {static_cast<std::int32_t>(std::chrono::floor<std::chrono::seconds>(offset).count()), false};
    return TimeZone(std::move(data));
}

std::optional<TimeZone> TimeZone::FromPosixRule(std::string_view text) {
    auto rule = ParsePosixRule(text);
    if (!rule) return std::nullopt;
    auto data = std::make_shared<Data>();
    data->id = std::string(text);
    data->beforeFirst = rule->standard;
    data->rule = std::move(rule);
    return TimeZone(std::move(data));
}

std::optional<TimeZone> TimeZone::FromFile(const std::string& path, std::string id) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ByteReader reader(bytes, 0);
    char version = 0;
    TzifCounts counts{};
    if (!ReadHeader(reader, version, counts)) return std::nullopt;
    int width = 4;
    if (version >= '2') {
        // The first block keeps 32-bit times for old readers; the second has the full range.
        if (!reader.Has(BlockSize(counts, 4))) return std::nullopt;
        reader.SkipBytes(BlockSize(counts, 4));
        if (!ReadHeader(reader, version, counts)) return std::nullopt;
        width = 8;
    }
    if (!reader.Has(BlockSize(counts, width))) return std::nullopt;

    auto data = std::make_shared<Data>();
    data->id = std::move(id);
    data->transitions.resize(counts.time);
    for (auto& t : data->transitions)
        t = reader.Signed(width);
    data->transitionTypes.resize(counts.time);
    for (auto& t : data->transitionTypes) {
        t = reader.Byte();
        if (t >= counts.type) return std::nullopt;
    }
    data->types.resize(counts.type);
    for (auto& type : data->types) {
        type.offset = static_cast<std::int32_t>(reader.Signed(4));
        type.dst = reader.Byte() != 0;
        reader.Byte(); // abbreviation index
    }
    if (!std::is_sorted(data->transitions.begin(), data->transitions.end())) return std::nullopt;
    reader.SkipBytes(counts.chars + counts.leap * static_cast<std::size_t>(width + 4) + counts.isstd + counts.isut);
    data->beforeFirst = data->types.front();
    for (const auto& type : data->types) {
        if (!type.dst) {
            data->beforeFirst = type;
            break;
        }
    }
    if (width == 8 && reader.Has(1) && bytes[reader.At()] == '\n') {
        const std::size_t begin = reader.At() + 1;
        const auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(begin), bytes.end(), '\n');
        const std::string_view footer(bytes.data() + begin, static_cast<std::size_t>(end - bytes.begin()) - begin);
        if (!footer.empty()) data->rule = ParsePosixRule(footer);
    }
    return TimeZone(std::move(data));
}

std::optional<TimeZone> TimeZone::FindSystemZone(std::string_view id) {
    if (id == "UTC" || id == "Etc/UTC") return Utc();
    if (IsValidId(id)) {
        const char* dir = std::getenv("TZDIR");
        const std::filesystem::path path = std::filesystem::path(dir && *dir ? dir : "/usr/share/zoneinfo") / id;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            if (auto zone = FromFile(path.string(), std::string(id))) return zone;
    }
    return FromPosixRule(id);
}

TimeZone TimeZone::System() {
    static const TimeZone system = [] {
        if (const char* tz = std::getenv("TZ")) {
            std::string_view id(tz);
            if (!id.empty() && id.front() == ':') id.remove_prefix(1);
            if (id.empty()) return Utc();
            if (id.front() == '/') {
                if (auto zone = FromFile(std::string(id), std::string(id))) return *zone;
            } else if (auto zone = FindSystemZone(id)) {
                return *zone;
            }
            return Utc();
        }
        std::error_code error;
        std::string id = "Local";
        const auto target = std::filesystem::read_symlink("/etc/localtime", error);
        if (!error) {
            const std::string text = target.string();
            const std::size_t at = text.find("zoneinfo/");
            if (at != std::string::npos) id = text.substr(at + 9);
        }
        if (auto zone = FromFile("/etc/localtime", id)) return *zone;
        return Utc();
    }();
    return system;
}

TimeZone TimeZone::Local() {
    std::lock_guard lock(LocalMutex());
    auto& slot = LocalSlot();
    if (!slot) slot = System();
    return *slot;
}

void TimeZone::SetLocal(TimeZone zone) {
    std::lock_guard lock(LocalMutex());
    LocalSlot() = std::move(zone);
}

const std::string& TimeZone::Id() const {
    return _data->id;
}

TimeSpan TimeZone::GetUtcOffset(DateTime utc) const {
    return std::chrono::seconds(_data->At(FloorSeconds(utc)).offset);
}

bool TimeZone::IsDaylightSavingTime(DateTime utc) const {
    return _data->At(FloorSeconds(utc)).dst;
}

DateTime TimeZone::FromUtc(DateTime utc) const {
    const bool local = Local()._data == _data;
    return DateTime(utc.time_since_epoch() + GetUtcOffset(utc),
                    local ? DateTimeKind::Local : DateTimeKind::Unspecified);
}

DateTime TimeZone::ToUtc(DateTime wallTime) const {
    const std::int64_t wall = FloorSeconds(wallTime);
    const OffsetType before = _data->At(wall - SecondsPerDay);
    const OffsetType after = _data->At(wall + SecondsPerDay);
    std::optional<OffsetType> chosen;
    for (const OffsetType& candidate : {before, after}) {
        if (_data->At(wall - candidate.offset).offset != candidate.offset) continue;
        // Twice-happening wall times are standard time.
        if (!chosen || (chosen->dst && !candidate.dst)) chosen = candidate;
    }
    const std::int32_t offset = chosen ? chosen->offset : before.offset;
    return DateTime(wallTime.time_since_epoch() - std::chrono::seconds(offset), DateTimeKind::Utc);
}

} // namespace Engine
