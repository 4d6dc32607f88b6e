// What the match service's endpoint groups share: statements on its database, the request's parts,
// the answer's envelope, and ghost rows as the clients read them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace Servers::MatchStore {

using Ordered = nlohmann::ordered_json;

std::string ErrorJson(const std::string& message);
void Exec(sqlite3* db, const char* sql);
std::string RandomHex(std::size_t bytes);

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("match service database: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt, index, value);
        return *this;
    }
    bool Step() { return sqlite3_step(stmt) == SQLITE_ROW; }
    int StepDone() { return sqlite3_step(stmt); }
    std::string Text(int column) {
        const auto* text = sqlite3_column_text(stmt, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
};

Ordered Unordered(const nlohmann::json& value);
// The request's "query" or "data" object; an empty object when absent.
const nlohmann::json& Part(const nlohmann::json& request, const char* name);
std::string TextOf(const nlohmann::json& object, const char* name);
std::int64_t IntOf(const nlohmann::json& object, const char* name, std::int64_t absent);
Ordered Envelope(Ordered data);

// Why a posted ghost cannot be stored; empty when it can.
std::string GhostFault(const nlohmann::json& ghost);

inline constexpr const char* kGhostColumns =
    "g.id, g.user_id, g.mode, g.rule, g.map, g.track, g.version, g.car_type, g.stars, g.potential, g.time, g.json, "
    "u.alias, u.username, u.distinct_id";

// Each known user's best run on one course (?1 mode, ?2 rule, ?3 map, ?4 track, ?5 version, ?6 car type or
// -1 for any), with its user's names; `filter` narrows the runs, `order` sorts and limits the answer.
std::string BestGhostsSql(const char* filter, const char* order);
// Binds the course of BestGhostsSql from a request's query; `typeKey` names its car type member.
Statement& BindCourse(Statement& rows, const nlohmann::json& query, const char* typeKey);
// One ghost row as the clients read it. The caller's own ghosts carry the real user id; everyone
// else's their alias.
Ordered GhostRow(Statement& row, const std::string& caller);

} // namespace Servers::MatchStore
