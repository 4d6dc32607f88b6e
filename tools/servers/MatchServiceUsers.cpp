// The match service's users: registration, renaming, and the names taken.
#include "tools/servers/MatchService.h"
#include "tools/servers/MatchServiceStore.h"

#include <cctype>
#include <ctime>
#include <string>
#include <utility>

namespace Servers {

using namespace MatchStore;

namespace {

std::string Alias(const std::string& username) {
    std::string alias;
    for (unsigned char c : username)
        alias += static_cast<char>(std::tolower(c));
    return alias;
}

// A display name: 1 to 24 characters of valid UTF-8 without "<", ">", control or surrogate characters.
bool ValidUsername(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        std::uint32_t code = 0;
        std::size_t length = 0;
        if (c < 0x80) {
            code = c;
            length = 1;
        } else if ((c & 0xE0) == 0xC0) {
            code = c & 0x1F;
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            length = 3;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07;
            length = 4;
        } else {
            return false;
        }
        if (i + length > name.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10FFFF) return false;     // overlong or beyond Unicode
        if (code >= 0xD800 && code <= 0xDFFF) return false;                  // surrogates
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;     // control characters
        if (code == '<' || code == '>') return false;
        i += length;
        ++characters;
    }
    return characters >= 1 && characters <= 24;
}

// A numbered form of a held name for a new user: the first of "name 2", "name 3", ... that no user
// holds, or that this device (`distinctId`, when known) holds already, whose id then comes back too (the
// device lost the answer that registered it). The name is cut short, by whole characters, where the
// number would make it too long. An empty name when thousands are taken.
struct NumberedName {
    std::string username;
    std::string heldBy; // the device's own user holding it; empty for a free name
};
NumberedName FreeUsername(sqlite3* db, const std::string& name, const std::string& distinctId) {
    for (int number = 2; number < 10000; ++number) {
        std::string suffix(1, ' ');
        suffix += std::to_string(number);
        std::string base = name;
        std::string candidate;
        for (;;) {
            candidate = base;
            candidate += suffix;
            if (base.empty() || ValidUsername(candidate)) break;
            // Drops the last character: its continuation bytes, then its lead byte.
            while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
            if (!base.empty()) base.pop_back();
        }
        if (base.empty()) return {};
        Statement taken(db, "SELECT id, distinct_id FROM users WHERE alias = ?");
        taken.Bind(1, Alias(candidate));
        if (!taken.Step()) return {candidate, {}};
        if (!distinctId.empty() && taken.Text(1) == distinctId) return {candidate, taken.Text(0)};
    }
    return {};
}

} // namespace

std::vector<nlohmann::json> MatchService::Users() const {
    std::vector<nlohmann::json> users;
    Statement query(_db, "SELECT id, alias, distinct_id, username FROM users ORDER BY created, id");
    while (query.Step())
        users.push_back({{"_id", query.Text(0)}, {"alias", query.Text(1)}, {"distinctId", query.Text(2)},
                         {"username", query.Text(3)}});
    return users;
}

bool MatchService::UserExists(const std::string& id) {
    Statement query(_db, "SELECT 1 FROM users WHERE id = ?");
    query.Bind(1, id);
    return query.Step();
}

MatchService::Answer MatchService::UpdateUser(const nlohmann::json& request) {
    if (!request.is_object() || !request.contains("data") || !request["data"].is_object())
        return {400, ErrorJson("A user needs a \"data\" object")};
    const auto& data = request["data"];
    std::string username = TextOf(data, "username");
    const std::string distinctId = TextOf(data, "distinctId");
    std::string id = TextOf(data, "id");
    if (!ValidUsername(username)) return {422, ErrorJson("Invalid username")};
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));

    std::lock_guard lock(_mutex);
    {
        Statement taken(_db, "SELECT id, distinct_id FROM users WHERE alias = ?");
        taken.Bind(1, Alias(username));
        if (taken.Step() && taken.Text(0) != id) {
            if (!id.empty()) return {422, ErrorJson("Username is already taken")};
            if (!distinctId.empty() && taken.Text(1) == distinctId) {
                // The same device registering the same name again without an id lost the answer that
                // gave it one: it gets that user back rather than a refusal it could never get past.
                id = taken.Text(0);
            } else {
                // A new player registers under the name the game drew from its few default names, which
                // another player may hold already: a refusal would come back at every retry, so the
                // player is registered under a numbered form of the name, which the game stores from
                // the answer.
                NumberedName numbered = FreeUsername(_db, username, distinctId);
                if (numbered.username.empty()) return {422, ErrorJson("Username is already taken")};
                username = std::move(numbered.username);
                id = std::move(numbered.heldBy);
            }
        }
    }
    bool updated = false;
    if (!id.empty()) {
        Statement update(_db, "UPDATE users SET alias = ?, distinct_id = ?, username = ?, updated = ? WHERE id = ?");
        update.Bind(1, Alias(username)).Bind(2, distinctId).Bind(3, username).Bind(4, now).Bind(5, id);
        if (update.StepDone() != SQLITE_DONE) return {500, ErrorJson("The user cannot be stored")};
        updated = sqlite3_changes(_db) > 0;
    }
    if (!updated) {
        // No id, or one the service never gave: a new user with an id of its own.
        id = RandomHex(12);
        Statement insert(_db, "INSERT INTO users (id, alias, distinct_id, username, created, updated) "
                              "VALUES (?, ?, ?, ?, ?, ?)");
        insert.Bind(1, id).Bind(2, Alias(username)).Bind(3, distinctId).Bind(4, username).Bind(5, now).Bind(6, now);
        if (insert.StepDone() != SQLITE_DONE) return {500, ErrorJson("The user cannot be stored")};
    }
    return {200, nlohmann::json{{"data", {{"_id", id}, {"distinctId", distinctId}, {"username", username}}}}.dump()};
}

} // namespace Servers
