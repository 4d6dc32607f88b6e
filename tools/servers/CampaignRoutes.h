#pragma once

#include "tools/servers/ScriptedRoutes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Servers {

class HttpServer;

// The campaign server of cross-promotion, played from a folder:
//   POST /api/runtime/queue            the queue reply for the body's "queueName": the scripted steps of
//                                      that name, else queue-<name>.json of the folder, else queue.json
//   POST /api/runtime/MoreGamesQueue   the more-games reply: steps scripted under MoreGamesScript, else
//                                      more-games.json of the folder
//   GET  /templates/<path>, /campaign/<path>   files of the folder's templates/ and campaign/ folders
//   GET  /track/<name>                 200, recorded (the tracking addresses of the fixtures)
// "{base}" in every reply and JSON or HTML file is replaced by the server's own base address, so the
// fixtures' addresses point back at it. Every query body and every GET is recorded. Paths that would
// leave the folder are answered with 404.
class CampaignRoutes {
public:
    using Step = ScriptedRoutes::Step;

    static constexpr const char* QueueRoute = "/api/runtime/queue";
    static constexpr const char* MoreGamesRoute = "/api/runtime/MoreGamesQueue";
    // The script name of the more-games route (its queries carry no queue name).
    static constexpr const char* MoreGamesScript = "MoreGamesQueue";

    struct Query {
        std::string route;
        std::string queueName; // empty for the more-games route
        std::string body;
    };

    explicit CampaignRoutes(std::filesystem::path folder);

    // Registers the routes; the server keeps a share of this object's state.
    void AddTo(HttpServer& server) const;

    // Replaces the steps answered for one queue name (the last step repeats).
    void Script(const std::string& queueName, std::vector<Step> steps) const;
    std::vector<Query> Queries(const std::string& route = {}) const;
    // The GET paths served so far (files and tracking), in arrival order.
    std::vector<std::string> Downloads() const;
    // Forgets the scripts and everything recorded.
    void Reset() const;

    const std::filesystem::path& Folder() const;
    // The fixture folder kept with the sources.
    static std::filesystem::path DefaultFolder(const std::filesystem::path& sourceRoot);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Servers
