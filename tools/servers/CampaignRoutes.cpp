/*
 * Plays a campaign server for queue and more-games queries and for the files their replies point
 * to. A query is recorded first, then answered by the next scripted step for its name, and only
 * without one by a JSON file of the folder. The handlers hold a share of State, so a test can
 * change scripts and read the records while the server's connection threads use them; the mutex in
 * State guards all three collections.
 */
#include "tools/servers/CampaignRoutes.h"

#include "tools/servers/AssetRoutes.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/ServedFiles.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

namespace Servers {
namespace {

std::string WithBase(std::string text, const std::string& base) {
    static constexpr std::string_view Placeholder = "{base}";
    for (std::size_t at = text.find(Placeholder); at != std::string::npos; at = text.find(Placeholder, at + base.size()))
        text.replace(at, Placeholder.size(), base);
    return text;
}

// Decides which files get the base address put in; others are sent byte for byte. The comparison
// is case-sensitive, so "a.JSON" counts as no text.
bool IsText(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".json" || extension == ".html" || extension == ".htm";
}

// A name that may be part of a fixture file name.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // With dots and slashes excluded, the name cannot lead out of the folder. The cast is needed
    // because std::isalnum is undefined for negative char values.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

} // namespace

struct CampaignRoutes::State {
    std::filesystem::path folder;
    std::mutex mutex;
    std::map<std::string, std::deque<Step>> scripts;
    std::vector<Query> queries;
    std::vector<std::string> downloads;

    // Takes the next step of a script but leaves the last one in place, so steps A, B answer A, B,
    // B, B. No script, or an empty one, gives none, and the caller turns to the files.
    std::optional<Step> NextStep(const std::string& name) {
        std::lock_guard lock(mutex);
        auto found = scripts.find(name);
        if (found == scripts.end() || found->second.empty()) return std::nullopt;
        Step step = found->second.front();
        if (found->second.size() > 1) found->second.pop_front();
        return step;
    }
};

CampaignRoutes::CampaignRoutes(std::filesystem::path folder) : _state(std::make_shared<State>()) {
    _state->folder = std::move(folder);
}

const std::filesystem::path& CampaignRoutes::Folder() const { return _state->folder; }

std::filesystem::path CampaignRoutes::DefaultFolder(const std::filesystem::path& sourceRoot) {
    return sourceRoot / "tools" / "servers" / "campaign";
}

void CampaignRoutes::AddTo(HttpServer& server) const {
    const auto answer = [state = _state, &server](HttpExchange& exchange, const std::string& route) {
        const std::string body = exchange.Request().body();
        std::string queueName;
        if (route == QueueRoute) {
            // With exceptions off, a malformed body parses to a discarded value that is no object,
            // so the queue name stays empty and the query is still recorded.
            const nlohmann::json query = nlohmann::json::parse(body, nullptr, false);
            if (query.is_object() && query.contains("queueName") && query["queueName"].is_string())
                queueName = query["queueName"].get<std::string>();
        }
        {
            std::lock_guard lock(state->mutex);
            state->queries.push_back({route, queueName, body});
        }
        // Asked for on each request, since the port is known only once the server has started.
        const std::string base = server.BaseUrl();
        const std::string scriptName = route == QueueRoute ? queueName : std::string(MoreGamesScript);
        if (const std::optional<Step> step = state->NextStep(scriptName)) {
            switch (step->kind) {
            case Step::Kind::Answer: {
                const std::string reply = WithBase(step->body, base);
                exchange.WriteHead(step->status, reply.size(), {{"Content-Type", "application/json"}});
                exchange.WriteBody(reply);
                return;
            }
            case Step::Kind::Refuse: exchange.Drop(); return;
            case Step::Kind::Hang:
                // Holds this connection's thread without an answer, but ends early when the server
                // stops, so that Stop can join it.
                exchange.WaitForStop(std::chrono::hours(1));
                exchange.Drop();
                return;
            }
        }
        std::optional<std::string> reply;
        if (route == QueueRoute) {
            // An empty or unusual name skips its own file and gets queue.json; "spring_1" tries
            // queue-spring_1.json first.
            if (IsPlainName(queueName)) reply = ReadWholeFile(state->folder / ("queue-" + queueName + ".json"));
            if (!reply) reply = ReadWholeFile(state->folder / "queue.json");
        } else {
            reply = ReadWholeFile(state->folder / "more-games.json");
        }
        if (!reply) {
            exchange.Respond(204, {});
            return;
        }
        exchange.Respond(200, WithBase(*reply, base), {{"Content-Type", "application/json"}});
    };
    server.Handle(QueueRoute, [answer](HttpExchange& exchange) { answer(exchange, QueueRoute); });
    server.Handle(MoreGamesRoute, [answer](HttpExchange& exchange) { answer(exchange, MoreGamesRoute); });

    // Both folders share one handler. The path is recorded before the file is looked up, so
    // requests answered with 404 show up in Downloads too.
    for (const char* folder : {"/templates/", "/campaign/"}) {
        server.Handle(folder, [state = _state, &server, folder](HttpExchange& exchange) {
            const std::string path = exchange.Path();
            {
                std::lock_guard lock(state->mutex);
                state->downloads.push_back(path);
            }
            // Drops the leading slash, since appending an absolute path with operator/ would
            // replace the folder: "/templates/" becomes "templates/".
            const std::string sub = std::string(folder).substr(1);
            const auto file = ResolveBelow(state->folder / sub, std::string_view(path).substr(std::string(folder).size()));
            const std::optional<std::string> content = file ? ReadWholeFile(*file) : std::nullopt;
            if (!content) {
                exchange.Respond(404, "not found");
                return;
            }
            exchange.Respond(200, IsText(*file) ? WithBase(*content, server.BaseUrl()) : *content,
                             {{"Content-Type", AssetRoutes::ContentTypeFor(*file)}});
        });
    }
    server.Handle("/track/", [state = _state](HttpExchange& exchange) {
        {
            std::lock_guard lock(state->mutex);
            state->downloads.push_back(exchange.Path());
        }
        exchange.Respond(200, "ok");
    });
}

// Steps left over from an earlier script are discarded. An empty list sends the name back to the
// folder's files.
void CampaignRoutes::Script(const std::string& queueName, std::vector<Step> steps) const {
    std::lock_guard lock(_state->mutex);
    _state->scripts[queueName] = std::deque<Step>(steps.begin(), steps.end());
}

// Returns copies, so the caller can go through them while new queries arrive. The route must match
// exactly; an empty one selects all.
std::vector<CampaignRoutes::Query> CampaignRoutes::Queries(const std::string& route) const {
    std::lock_guard lock(_state->mutex);
    if (route.empty()) return _state->queries;
    std::vector<Query> found;
    for (const Query& query : _state->queries)
        if (query.route == route) found.push_back(query);
    return found;
}

std::vector<std::string> CampaignRoutes::Downloads() const {
    std::lock_guard lock(_state->mutex);
    return _state->downloads;
}

void CampaignRoutes::Reset() const {
    std::lock_guard lock(_state->mutex);
    _state->scripts.clear();
    _state->queries.clear();
    _state->downloads.clear();
}

} // namespace Servers
