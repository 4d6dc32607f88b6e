// The match service's ghosts: posted runs, lists by id, matches near a potential, and rankings.
#include "tools/servers/MatchService.h"
#include "tools/servers/MatchServiceStore.h"

#include <algorithm>
#include <ctime>

namespace Servers {

using namespace MatchStore;

namespace {

// Four numbers, else null.
nlohmann::json Perf(const nlohmann::json& ghost, const char* name) {
    // A list of the wrong length or with a bad item is stored as null instead of failing the post.
    // Non-finite numbers are turned away here because dump() would write them as null inside the
    // list.
    if (!ghost.contains(name) || !ghost[name].is_array() || ghost[name].size() != 4) return nullptr;
    for (const auto& item : ghost[name])
        if (!item.is_number() || !std::isfinite(item.get<double>())) return nullptr;
    return ghost[name];
}

} // namespace

// Returns a copy in id order, taken under the lock, so the caller can go through it while requests
// keep arriving.
std::vector<nlohmann::json> MatchService::Ghosts() const {
    std::lock_guard lock(_mutex);
    std::vector<nlohmann::json> ghosts;
    Statement query(_db, "SELECT id, user_id, mode, map, track, time FROM ghosts ORDER BY id");
    while (query.Step())
        ghosts.push_back({{"_id", std::to_string(sqlite3_column_int64(query.stmt, 0))},
                          {"user", query.Text(1)},
                          {"mode", sqlite3_column_int(query.stmt, 2)},
                          {"map", sqlite3_column_int(query.stmt, 3)},
                          {"track", sqlite3_column_int(query.stmt, 4)},
                          {"time", sqlite3_column_double(query.stmt, 5)}});
    return ghosts;
}

// Splits a run in two: the fields of the course, the car and the time become columns, and the rest
// is kept as one JSON text. It takes no lock and checks nothing; callers hold _mutex and have
// passed the ghost through GhostFault.
std::int64_t MatchService::StoreGhost(const nlohmann::json& ghost, const std::string& userId, int mode) {
    const nlohmann::json kept = {{"data", ghost["data"]},
                                 {"carPerf", Perf(ghost, "carPerf")},
                                 {"partPerf", Perf(ghost, "partPerf")},
                                 {"visuals", ghost["visuals"]},
                                 {"username", TextOf(ghost, "username")}};
    Statement insert(_db, "INSERT INTO ghosts (user_id, mode, rule, level, map, track, version, car_type, stars, "
                          "potential, time, json, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A run without a user gets NULL, not an empty string, so the join with users finds no row for
    // it.
    if (userId.empty()) sqlite3_bind_null(insert.stmt, 1);
    else insert.Bind(1, userId);
    // A missing level becomes -1, which keeps it apart from a given level 0. The other missing
    // fields become 0.
    insert.Bind(2, std::int64_t{mode})
        .Bind(3, IntOf(ghost, "rule", 0))
        .Bind(4, IntOf(ghost, "level", -1))
        .Bind(5, IntOf(ghost, "map", 0))
        .Bind(6, IntOf(ghost, "track", 0))
        .Bind(7, IntOf(ghost, "version", 0))
        .Bind(8, IntOf(ghost, "type", 0))
        .Bind(9, IntOf(ghost, "stars", 0))
        .Bind(10, IntOf(ghost, "potential", 0));
    sqlite3_bind_double(insert.stmt, 11, ghost["time"].get<double>());
    insert.Bind(12, kept.dump()).Bind(13, static_cast<std::int64_t>(std::time(nullptr)));
    if (insert.StepDone() != SQLITE_DONE) throw std::runtime_error("match service: the ghost cannot be stored");
    // This is the last insert on the connection, so it belongs to this ghost only while the
    // callers' lock keeps other inserts out.
    return sqlite3_last_insert_rowid(_db);
}

// A run may come without a user and is stored as anonymous. A named user must exist, or the answer
// is 422 and nothing is stored.
MatchService::Answer MatchService::PostGhost(const nlohmann::json& request) {
    const nlohmann::json& ghost = Part(request, "data");
    if (const std::string fault = GhostFault(ghost); !fault.empty()) return {422, ErrorJson(fault)};
    std::lock_guard lock(_mutex);
    const std::string userId = TextOf(ghost, "user");
    if (!userId.empty() && !UserExists(userId)) return {422, ErrorJson("Unknown user")};
    const std::int64_t id = StoreGhost(ghost, userId, static_cast<int>(IntOf(ghost, "mode", 0)));
    // The id goes out as a string; ListGhosts takes ids as strings or as integers.
    return {200, Envelope(Ordered{{"_id", std::to_string(id)}}).dump()};
}

// Answers in the order of the ids asked for. Unknown and unreadable ids are left out without an
// error, and an id given twice is answered twice.
MatchService::Answer MatchService::ListGhosts(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    if (!query.contains("ids") || !query["ids"].is_array()) return {400, ErrorJson("A list needs \"ids\"")};
    std::lock_guard lock(_mutex);
    Ordered ghosts = Ordered::array();
    std::size_t asked = 0;
    for (const auto& value : query["ids"]) {
        // Unreadable entries count too, so at most the first 100 entries are looked at, however
        // few of them give a ghost.
        if (++asked > 100) break;
        std::int64_t id = 0;
        try {
            if (value.is_string()) {
                std::size_t used = 0;
                id = std::stoll(value.get<std::string>(), &used);
                // stoll stops at the first character that is no digit: "12x" gives 12 with 2 of 3
                // characters used, and the entry is skipped.
                if (used != value.get<std::string>().size()) continue;
            } else if (value.is_number_integer()) {
                id = value.get<std::int64_t>();
            } else {
                continue;
            }
        } catch (const std::exception&) {
            // stoll throws on text without a number and on one too large for 64 bits; that costs
            // the one entry, not the request.
            continue;
        }
        Statement row(_db, (std::string("SELECT ") + kGhostColumns +
                            " FROM ghosts g LEFT JOIN users u ON u.id = g.user_id WHERE g.id = ?").c_str());
        row.Bind(1, id);
        if (row.Step()) ghosts.push_back(GhostRow(row, {}));
    }
    return {200, Envelope(std::move(ghosts)).dump()};
}

// Orders other users' runs by how close their potential is to the one asked for, then by time. For
// 500, a ghost of 480 (distance 20) comes before one of 530 (distance 30). Runs without a user
// drop out, since comparing NULL with the caller is not true in SQL.
MatchService::Answer MatchService::MatchGhosts(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    const std::string caller = TextOf(query, "user");
    // The lower bound matters because SQLite takes a negative LIMIT as no limit. An amount of -5
    // becomes 0 and gives an empty list; 250 becomes 100.
    const std::int64_t amount = std::clamp<std::int64_t>(IntOf(query, "amount", 0), 0, 100);
    std::lock_guard lock(_mutex);
    Statement rows(_db, BestGhostsSql(" AND g.user_id != ?7", "ABS(g.potential - ?8), g.time, g.id LIMIT ?9").c_str());
    BindCourse(rows, query, "type").Bind(7, caller).Bind(8, IntOf(query, "potential", 0)).Bind(9, amount);
    Ordered ghosts = Ordered::array();
    while (rows.Step())
        ghosts.push_back(GhostRow(rows, caller));
    return {200, Envelope(std::move(ghosts)).dump()};
}

// The fastest runs come first, and of equal times the one with the lower id. The car is read from
// "carType" here, where MatchGhosts reads "type".
MatchService::Answer MatchService::RankGhosts(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    std::lock_guard lock(_mutex);
    Statement rows(_db, BestGhostsSql("", "g.time, g.id LIMIT 100").c_str());
    BindCourse(rows, query, "carType");
    Ordered ghosts = Ordered::array();
    while (rows.Step())
        ghosts.push_back(GhostRow(rows, {}));
    return {200, Envelope(std::move(ghosts)).dump()};
}

} // namespace Servers
