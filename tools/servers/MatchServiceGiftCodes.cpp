// The match service's gift codes: parsing, storing, looking up and redeeming them.
#include "tools/servers/MatchService.h"
#include "tools/servers/MatchServiceStore.h"

#include <chrono>
#include <ctime>
#include <sstream>

namespace Servers {

using namespace MatchStore;

// Reads the code up to the first comma, then name=value parts in any order.
// "SPRING,coins=500,gems=20" sets the key, 500 coins and 20 gems and leaves the other fields at
// their defaults. One bad part rejects the whole text, and a name given twice keeps its last
// value.
std::optional<MatchService::CdKey> MatchService::ParseCdKey(const std::string& text) {
    std::istringstream parts(text);
    std::string part;
    CdKey cdKey;
    if (!std::getline(parts, cdKey.key, ',') || cdKey.key.empty()) return std::nullopt;
    while (std::getline(parts, part, ',')) {
        const auto equals = part.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string name = part.substr(0, equals);
        int value = 0;
        try {
            std::size_t used = 0;
            value = std::stoi(part.substr(equals + 1), &used);
            // The number must fill the part: in "coins=50x" stoi uses 2 of the 3 characters after
            // the equals sign, so the text is rejected.
            if (used != part.size() - equals - 1) return std::nullopt;
        } catch (const std::exception&) {
            // stoi throws when there is no number after the equals sign or when it does not fit an
            // int.
            return std::nullopt;
        }
        if (name == "group") cdKey.group = value;
        else if (name == "coins") cdKey.coins = value;
        else if (name == "gems") cdKey.gems = value;
        else if (name == "box") cdKey.box = value;
        else if (name == "car") cdKey.car = value;
        else return std::nullopt;
    }
    return cdKey;
}

// A conflicting key is ignored and still ends as done, so seeding a stored code again changes
// neither its contents nor its used_at. A redeemed code stays redeemed.
void MatchService::AddCdKey(const CdKey& cdKey) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT OR IGNORE INTO cd_keys (key, grp, coins, gems, box, car) VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(1, cdKey.key)
        .Bind(2, std::int64_t{cdKey.group})
        .Bind(3, std::int64_t{cdKey.coins})
        .Bind(4, std::int64_t{cdKey.gems})
        .Bind(5, std::int64_t{cdKey.box})
        .Bind(6, std::int64_t{cdKey.car});
    if (insert.StepDone() != SQLITE_DONE) throw std::runtime_error("match service: the gift code cannot be stored");
}

// Serves both looking up and redeeming. The limit is counted before the code is looked for, so
// wrong guesses use it up as well.
MatchService::Answer MatchService::CdKeys(const nlohmann::json& request, const std::string& address) {
    const nlohmann::json& query = Part(request, "query");
    const std::string key = TextOf(query, "key");
    if (key.empty()) return {400, ErrorJson("A gift code request needs a \"key\"")};
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(_mutex);
    // Codes are not to be found by trying: a client address may ask a few times a minute.
    auto& recent = _cdKeyRequests[address];
    // New times go to the back, so expired ones are removed from the front. The steady clock keeps
    // a change of the system time from shortening or stretching the minute.
    while (!recent.empty() && now - recent.front() >= std::chrono::minutes(1))
        recent.pop_front();
    // A refused request is not recorded. With a limit of 5, the sixth within a minute gets 429,
    // and a place opens as soon as the oldest counted one is a minute old.
    if (static_cast<int>(recent.size()) >= _options.cdKeyRequestsPerMinute)
        return {429, ErrorJson("Too many gift code requests; try again in a minute")};
    recent.push_back(now);

    const nlohmann::json& data = Part(request, "data");
    // Only the JSON value true redeems; a number such as 1 does not equal it and leaves the
    // request a plain lookup.
    const bool redeem = data.contains("used") && data["used"] == true;
    if (redeem) {
        // One conditional update: of two redeems at once, one wins.
        Statement use(_db, "UPDATE cd_keys SET used_at = ? WHERE key = ? AND used_at IS NULL");
        use.Bind(1, static_cast<std::int64_t>(std::time(nullptr))).Bind(2, key);
        if (use.StepDone() != SQLITE_DONE) return {500, ErrorJson("The gift code cannot be redeemed")};
        // No changed row means the code is either used or unknown. The second query tells them
        // apart: 409 for a used code, 404 for an unknown one.
        if (sqlite3_changes(_db) == 0) {
            Statement known(_db, "SELECT 1 FROM cd_keys WHERE key = ?");
            known.Bind(1, key);
            return known.Step() ? Answer{409, ErrorJson("The gift code has been used")}
                                : Answer{404, ErrorJson("Unknown gift code")};
        }
    }
    // A redeem that succeeded comes through here too, so its answer carries the contents of the
    // code with "used" already true.
    Statement row(_db, "SELECT grp, coins, gems, box, car, used_at FROM cd_keys WHERE key = ?");
    row.Bind(1, key);
    if (!row.Step()) return {404, ErrorJson("Unknown gift code")};
    Ordered code = Ordered::object();
    code["key"] = key;
    code["used"] = sqlite3_column_type(row.stmt, 5) != SQLITE_NULL;
    code["group"] = sqlite3_column_int(row.stmt, 0);
    code["coins"] = sqlite3_column_int(row.stmt, 1);
    code["gems"] = sqlite3_column_int(row.stmt, 2);
    code["box"] = sqlite3_column_int(row.stmt, 3);
    code["car"] = sqlite3_column_int(row.stmt, 4);
    return {200, Envelope(std::move(code)).dump()};
}

} // namespace Servers
