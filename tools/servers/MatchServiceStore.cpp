/*
 * Builds the SQL, request readers and JSON answers that turn rows of stored ghosts into replies. A
 * posted ghost is checked by GhostFault, which returns the first problem as text. For reading,
 * BestGhostsSql makes a query with six numbered parameters, BindCourse fills them from the
 * request, and GhostRow turns the current row into JSON by column position. The query's column
 * list, its parameter numbers and the indexes in GhostRow must therefore change together. The
 * request readers give defaults for missing or mistyped members instead of throwing.
 */
#include "tools/servers/MatchServiceStore.h"

#include <climits>
#include <cmath>
#include <vector>

#include <openssl/rand.h>

namespace Servers::MatchStore {

namespace {

bool IsInt32List(const nlohmann::json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value)
        if (!item.is_number_integer() || item.get<std::int64_t>() < INT32_MIN || item.get<std::int64_t>() > INT32_MAX)
            return false;
    return true;
}

} // namespace

std::string ErrorJson(const std::string& message) { return nlohmann::json{{"error", message}}.dump(); }

// Runs SQL that returns no rows to the caller; a failure becomes an exception. SQLite allocates
// the error text, so it is copied into a string and freed before the throw.
void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error("match service database: " + message);
    }
}

// Returns two lowercase digits per byte, high half first: 0xAF becomes "af", and 12 bytes give 24
// characters.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    RAND_bytes(raw.data(), static_cast<int>(raw.size()));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Converts by writing the value out and parsing it again. Object keys arrive in the sorted order
// plain json keeps them in, and stay so in the ordered result.
Ordered Unordered(const nlohmann::json& value) { return Ordered::parse(value.dump()); }

// The result refers into `request` or to the shared empty object, so `request` must outlive it.
// Key presence is tested before indexing because a const json cannot create a missing member.
const nlohmann::json& Part(const nlohmann::json& request, const char* name) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!request.is_object() || !request.contains(name) || !request[name].is_object()) return empty;
    return request[name];
}

std::string TextOf(const nlohmann::json& object, const char* name) {
    return object.contains(name) && object[name].is_string() ? object[name].get<std::string>() : std::string();
}

std::int64_t IntOf(const nlohmann::json& object, const char* name, std::int64_t absent) {
    if (!object.contains(name)) return absent;
    const auto& value = object[name];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // Clients may send whole numbers as floats; these round to the nearest integer, halves away
    // from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (value.is_number_float() && std::isfinite(value.get<double>())) return std::llround(value.get<double>());
    return absent;
}

std::string GhostFault(const nlohmann::json& ghost) {
    if (!ghost.is_object()) return "A ghost needs a \"data\" object";
    // The list check runs first, so size() counts array elements: 10 integers are two frames, 12
    // are refused, and an empty array passes because 0 % 5 is 0.
    if (!ghost.contains("data") || !IsInt32List(ghost["data"]) || ghost["data"].size() % 5 != 0)
        return "A ghost's frames are five integers each";
    if (!ghost.contains("visuals") || !IsInt32List(ghost["visuals"]) || ghost["visuals"].size() != 10)
        return "A ghost's looks are ten integers";
    if (!ghost.contains("time") || !ghost["time"].is_number() || !std::isfinite(ghost["time"].get<double>()) ||
        ghost["time"].get<double>() <= 0)
        return "A ghost's time is a positive number";
    return {};
}

// Ranks a user's runs by time, then by id to break ties, and keeps rank 1. `filter` lands inside
// the inner WHERE, before ranking, so it must be empty or start with " AND". Both arguments become
// SQL text, so request values belong in bound parameters.
std::string BestGhostsSql(const char* filter, const char* order) {
    return std::string("WITH best AS (SELECT g.*, ROW_NUMBER() OVER (PARTITION BY g.user_id ORDER BY g.time, g.id) "
                       "AS n FROM ghosts g WHERE g.mode = ?1 AND g.rule = ?2 AND g.map = ?3 AND g.track = ?4 AND "
                       "g.version = ?5 AND (?6 < 0 OR g.car_type = ?6) AND g.user_id IS NOT NULL") +
           filter + ") SELECT " + kGhostColumns +
           " FROM best g LEFT JOIN users u ON u.id = g.user_id WHERE g.n = 1 ORDER BY " + order;
}

// Binds the course of BestGhostsSql from a request's query; `typeKey` names its car type member.
Statement& BindCourse(Statement& rows, const nlohmann::json& query, const char* typeKey) {
    // An absent car type binds -1, which the query's `?6 < 0` test reads as any car; the other
    // members fall back to 0.
    return rows.Bind(1, IntOf(query, "mode", 0))
        .Bind(2, IntOf(query, "rule", 0))
        .Bind(3, IntOf(query, "map", 0))
        .Bind(4, IntOf(query, "track", 0))
        .Bind(5, IntOf(query, "version", 0))
        .Bind(6, IntOf(query, typeKey, -1));
}

Ordered GhostRow(Statement& row, const std::string& caller) {
    // With exceptions off, malformed text parses to a discarded value that is not an object, so
    // `get` then yields null for each member.
    const nlohmann::json stored = nlohmann::json::parse(row.Text(11), nullptr, false);
    const auto get = [&](const char* name) {
        return stored.is_object() && stored.contains(name) ? Unordered(stored[name]) : Ordered(nullptr);
    };
    const std::string userId = row.Text(1);
    const bool registered = sqlite3_column_type(row.stmt, 1) != SQLITE_NULL && !userId.empty();
    const bool own = registered && !caller.empty() && userId == caller;
    Ordered ghost = Ordered::object();
    ghost["_id"] = std::to_string(sqlite3_column_int64(row.stmt, 0));
    ghost["mode"] = sqlite3_column_int(row.stmt, 2);
    ghost["rule"] = sqlite3_column_int(row.stmt, 3);
    ghost["map"] = sqlite3_column_int(row.stmt, 4);
    ghost["track"] = sqlite3_column_int(row.stmt, 5);
    ghost["version"] = sqlite3_column_int(row.stmt, 6);
    ghost["time"] = sqlite3_column_double(row.stmt, 10);
    ghost["data"] = get("data");
    ghost["carPerf"] = get("carPerf");
    ghost["partPerf"] = get("partPerf");
    ghost["visuals"] = get("visuals");
    if (registered) {
        // Column 1 holds the real id and column 12 the alias. Only the owner's answer carries the
        // real id and the distinct id.
        ghost["user"] = own ? userId : row.Text(12);
        ghost["username"] = row.Text(13);
        if (own) ghost["distinctId"] = row.Text(14);
    } else {
        ghost["username"] = get("username");
    }
    ghost["type"] = sqlite3_column_int(row.stmt, 7);
    ghost["stars"] = sqlite3_column_int(row.stmt, 8);
    ghost["potential"] = sqlite3_column_int(row.stmt, 9);
    return ghost;
}

Ordered Envelope(Ordered data) {
    Ordered envelope = Ordered::object();
    envelope["data"] = std::move(data);
    return envelope;
}

} // namespace Servers::MatchStore
