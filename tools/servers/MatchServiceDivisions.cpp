// The match service's league divisions: seeding them, reading them, and posting a member's run.
#include "tools/servers/MatchService.h"
#include "tools/servers/MatchServiceStore.h"

#include <stdexcept>

namespace Servers {

using namespace MatchStore;

// Checks the whole document before the lock and the transaction, so a malformed player leaves the
// stored division as it was. From BEGIN on, a throw rolls everything back and is passed on to the
// caller.
void MatchService::AddDivision(const nlohmann::json& division) {
    const std::string id = division.is_object() ? TextOf(division, "_id") : std::string();
    // A value that is not an object has an empty id by now, so contains and the index are reached
    // for objects only.
    if (id.empty() || !division.contains("players") || !division["players"].is_array())
        throw std::invalid_argument("a division is an object with an \"_id\" and a \"players\" list");
    for (const auto& player : division["players"]) {
        if (!player.is_object()) throw std::invalid_argument("a division's player is an object");
        // A missing ghost and a null ghost are both accepted; the member is then stored with a
        // NULL ghost_id.
        if (player.contains("ghost") && !player["ghost"].is_null()) {
            const std::string fault = GhostFault(player["ghost"]);
            if (!fault.empty()) throw std::invalid_argument("a division's ghost: " + fault);
        }
    }
    std::lock_guard lock(_mutex);
    Exec(_db, "BEGIN");
    try {
        // The old members go first. If an earlier list had five players and the new one has three,
        // slots 3 and 4 would otherwise stay behind.
        Statement drop(_db, "DELETE FROM division_members WHERE division_id = ?");
        drop.Bind(1, id).StepDone();
        Statement row(_db, "INSERT OR REPLACE INTO divisions (id, rule, map, track, version, potential, tier, cycle_end) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?)");
        row.Bind(1, id)
            .Bind(2, IntOf(division, "rule", 0))
            .Bind(3, IntOf(division, "map", 0))
            .Bind(4, IntOf(division, "track", 0))
            .Bind(5, IntOf(division, "version", 0))
            .Bind(6, IntOf(division, "potential", 0))
            .Bind(7, TextOf(division, "cycleEnd"));
        row.StepDone();
        // Slots count from 0 in list order, and DivisionJson reads the players back in that order.
        std::int64_t slot = 0;
        for (const auto& player : division["players"]) {
            std::string userId;
            std::optional<std::int64_t> ghostId;
            if (player.contains("ghost") && player["ghost"].is_object()) {
                const auto& ghost = player["ghost"];
                const std::string named = TextOf(ghost, "user");
                // A ghost may name a user the service does not know. The run is still stored, but
                // neither it nor the member gets a user id.
                if (!named.empty() && UserExists(named)) userId = named;
                // Mode 4 is given to division runs here and in PostDivisionGhost, whatever mode
                // the ghost itself carries.
                ghostId = StoreGhost(ghost, userId, 4);
            }
            Statement member(_db, "INSERT INTO division_members (division_id, slot, user_id, ghost_id, placeholder) "
                                  "VALUES (?, ?, ?, ?, ?)");
            member.Bind(1, id).Bind(2, slot++);
            if (userId.empty()) sqlite3_bind_null(member.stmt, 3);
            else member.Bind(3, userId);
            if (ghostId) member.Bind(4, *ghostId);
            else sqlite3_bind_null(member.stmt, 4);
            // A "placeholder" that is present but not a boolean makes value() throw, which undoes
            // the whole seeding.
            member.Bind(5, std::int64_t{player.value("placeholder", false) ? 1 : 0});
            if (member.StepDone() != SQLITE_DONE) throw std::runtime_error("match service: a member cannot be stored");
        }
        Exec(_db, "COMMIT");
    } catch (...) {
        Exec(_db, "ROLLBACK");
        throw;
    }
}

// Takes no lock of its own; both callers hold _mutex. The caller's id is only handed on to
// GhostRow, and an unknown division gives null, which GetDivision turns into a 404.
nlohmann::ordered_json MatchService::DivisionJson(const std::string& id, const std::string& caller) {
    Statement row(_db, "SELECT rule, map, track, version, potential, cycle_end FROM divisions WHERE id = ?");
    row.Bind(1, id);
    if (!row.Step()) return nullptr;
    Ordered division = Ordered::object();
    division["_id"] = id;
    division["rule"] = sqlite3_column_int(row.stmt, 0);
    division["map"] = sqlite3_column_int(row.stmt, 1);
    division["track"] = sqlite3_column_int(row.stmt, 2);
    division["version"] = sqlite3_column_int(row.stmt, 3);
    division["potential"] = sqlite3_column_int(row.stmt, 4);
    division["cycleEnd"] = row.Text(5);
    Ordered players = Ordered::array();
    Statement members(_db, "SELECT ghost_id, placeholder FROM division_members WHERE division_id = ? ORDER BY slot");
    members.Bind(1, id);
    while (members.Step()) {
        Ordered player = Ordered::object();
        player["ghost"] = nullptr;
        // SQLite reads a NULL column as the integer 0, so the type has to be tested before the id
        // is used.
        if (sqlite3_column_type(members.stmt, 0) != SQLITE_NULL) {
            Statement ghost(_db, (std::string("SELECT ") + kGhostColumns +
                                  " FROM ghosts g LEFT JOIN users u ON u.id = g.user_id WHERE g.id = ?").c_str());
            ghost.Bind(1, static_cast<std::int64_t>(sqlite3_column_int64(members.stmt, 0)));
            // If no ghost row has that id, the player keeps the null set above and still appears
            // in the list.
            if (ghost.Step()) player["ghost"] = GhostRow(ghost, caller);
        }
        player["placeholder"] = sqlite3_column_int(members.stmt, 1) != 0;
        players.push_back(std::move(player));
    }
    division["players"] = std::move(players);
    return division;
}

MatchService::Answer MatchService::GetDivision(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    std::lock_guard lock(_mutex);
    Ordered division = DivisionJson(TextOf(query, "id"), TextOf(query, "userId"));
    if (division.is_null()) return {404, ErrorJson("Unknown division")};
    return {200, Envelope(std::move(division)).dump()};
}

// Stores the run, then places it in the division within the same transaction. The answer is the
// division as it stands afterwards, whether or not the run changed it.
MatchService::Answer MatchService::PostDivisionGhost(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    const nlohmann::json& ghost = Part(request, "data");
    if (const std::string fault = GhostFault(ghost); !fault.empty()) return {422, ErrorJson(fault)};
    const std::string id = TextOf(query, "id");
    const std::string userId = TextOf(query, "userId");
    std::lock_guard lock(_mutex);
    if (userId.empty() || !UserExists(userId)) return {422, ErrorJson("Unknown user")};
    {
        // The division is looked up before BEGIN, so these early returns leave no transaction
        // open. The inner scope ends this statement before the transaction starts.
        Statement known(_db, "SELECT 1 FROM divisions WHERE id = ?");
        known.Bind(1, id);
        if (!known.Step()) return {404, ErrorJson("Unknown division")};
    }
    Exec(_db, "BEGIN");
    try {
        // The run is stored before it is compared, so a slower run also stays in the ghosts table;
        // only the member's slot keeps pointing to the older one.
        const std::int64_t ghostId = StoreGhost(ghost, userId, 4);
        // The member's own slot keeps its best run; a newcomer takes the first placeholder, else a new slot.
        Statement own(_db, "SELECT m.slot, g.time FROM division_members m LEFT JOIN ghosts g ON g.id = m.ghost_id "
                           "WHERE m.division_id = ? AND m.user_id = ?");
        own.Bind(1, id).Bind(2, userId);
        if (own.Step()) {
            const std::int64_t slot = sqlite3_column_int64(own.stmt, 0);
            // The LEFT JOIN gives a NULL time when the member has no ghost yet, and then any run
            // counts as better. Otherwise it must be strictly faster: against a stored 61.5, a
            // posted 61.5 changes nothing and 61.4 replaces it.
            const bool better = sqlite3_column_type(own.stmt, 1) == SQLITE_NULL ||
                                ghost["time"].get<double>() < sqlite3_column_double(own.stmt, 1);
            if (better) {
                Statement update(_db, "UPDATE division_members SET ghost_id = ? WHERE division_id = ? AND slot = ?");
                update.Bind(1, ghostId).Bind(2, id).Bind(3, slot).StepDone();
            }
        } else {
            Statement placeholder(_db, "SELECT slot FROM division_members WHERE division_id = ? AND placeholder = 1 "
                                       "ORDER BY slot LIMIT 1");
            placeholder.Bind(1, id);
            if (placeholder.Step()) {
                // Clearing the placeholder flag together with setting the user keeps the next
                // newcomer from taking the same slot.
                Statement take(_db, "UPDATE division_members SET user_id = ?, ghost_id = ?, placeholder = 0 "
                                    "WHERE division_id = ? AND slot = ?");
                take.Bind(1, userId).Bind(2, ghostId).Bind(3, id).Bind(4, sqlite3_column_int64(placeholder.stmt, 0));
                take.StepDone();
            } else {
                // The new slot is one past the highest: with slots 0 to 2 it is 3. In a division
                // without members MAX is NULL, so COALESCE gives -1 and the slot becomes 0.
                Statement add(_db, "INSERT INTO division_members (division_id, slot, user_id, ghost_id, placeholder) "
                                   "VALUES (?, (SELECT COALESCE(MAX(slot), -1) + 1 FROM division_members "
                                   "WHERE division_id = ?), ?, ?, 0)");
                // The id is bound twice because each plain question mark is a parameter of its
                // own.
                add.Bind(1, id).Bind(2, id).Bind(3, userId).Bind(4, ghostId).StepDone();
            }
        }
        Exec(_db, "COMMIT");
    } catch (...) {
        Exec(_db, "ROLLBACK");
        throw;
    }
    // Read under the same lock as the write, so no other request that takes _mutex can change the
    // division in between.
    return {200, Envelope(DivisionJson(id, userId)).dump()};
}

} // namespace Servers
