#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/servers/HttpServer.h"
#include "tools/servers/TestCertificate.h"

struct sqlite3;
struct evp_pkey_st;

namespace Servers {

// The game's match service on loopback HTTPS, kept in one SQLite file. Bodies are enciphered both
// ways (an AES-128-CTR body under a fresh key, the key wrapped with RSA-OAEP-SHA-1 for the receiver),
// done here with OpenSSL alone so that it checks the game's own code. Serves GET "/time" and the
// POST endpoints "/users", "/ghosts", "/ghosts/list", "/ghosts/match", "/ghosts/ranking", "/cdKeys",
// "/divisions", "/divisions/ghost" and "/realtime/rooms", and relays the realtime rooms' frames on the
// web socket "/realtime/race". Other players' user ids never leave it:
// replies name other users by their alias, and only the caller's own entries carry the real id.
class MatchService {
public:
    struct Options {
        std::filesystem::path database;
        std::uint16_t port = 0;
        std::string minAppVersion; // an "appVer" below it is answered 426; empty: any
        // Where the client's settings (with its private key, kept nowhere else) are written at the
        // first start and read back on later ones; empty: kept in memory only.
        std::filesystem::path clientConfig;
        std::filesystem::path certificateOut; // the certificate clients trust; empty: a temporary file
        int cdKeyRequestsPerMinute = 5; // gift-code requests of one client address; more answer 429
    };

    // A gift code and what it gives.
    struct CdKey {
        std::string key;
        int group = -1;
        int coins = 0;
        int gems = 0;
        int box = -1;
        int car = -1;
    };
    // "CODE,group=G,coins=C,gems=N,box=B,car=K", every part after the code optional; none when the
    // text is not of that form.
    static std::optional<CdKey> ParseCdKey(const std::string& text);

    // What a test makes one request of a route meet instead of the normal answer.
    struct Fault {
        std::optional<unsigned> status;  // answer with this status...
        std::optional<std::string> body; // ...and this JSON text, enciphered for the client
        bool rawBody = false;            // send `body` as it stands (an empty body, bytes that are no cipher)
        std::chrono::milliseconds delay{0};
        bool hang = false;              // never answer (until the service stops)
        bool dropAfterHandling = false; // do the work, then cut the connection unanswered
        bool sticky = false;            // stays for every later request of the route
    };

    // One request as it arrived, deciphered.
    struct LoggedRequest {
        std::string method;
        std::string path;
        std::string target; // path and query as sent
        std::string appVer;
        std::size_t bodyBytes = 0; // on the wire
        std::string body;          // the deciphered JSON text
    };

    explicit MatchService(Options options);
    ~MatchService();
    MatchService(const MatchService&) = delete;
    MatchService& operator=(const MatchService&) = delete;

    void Start();
    void Stop();

    std::string BaseUrl() const;
    // {"host", "servicePublicKey", "clientPrivateKey", "caFile"}, as the game reads them.
    nlohmann::json ClientSettings() const;
    std::filesystem::path CaFile() const { return _caFile; }

    void AddFaults(const std::string& path, std::vector<Fault> faults);
    void ClearFaults();
    std::vector<LoggedRequest> Requests() const;
    // Called on the connection's thread for each request as it arrives (the executable prints them).
    void OnRequest(std::function<void(const LoggedRequest&)> listener);
    std::vector<LoggedRequest> Requests(const std::string& path) const;
    // Fixes the time "/time" answers; none: the current time.
    void SetTime(std::optional<std::chrono::system_clock::time_point> time);

    // The stored users, each {"_id", "alias", "distinctId", "username"}.
    std::vector<nlohmann::json> Users() const;
    // The stored ghosts, each {"_id", "user", "mode", "map", "track", "time"}, oldest first.
    std::vector<nlohmann::json> Ghosts() const;
    // Seeds a gift code (a code already stored keeps its state); Start first.
    void AddCdKey(const CdKey& cdKey);
    // Seeds a division: {"_id", "rule", "map", "track", "version", "potential", "cycleEnd", "players":
    // [{"ghost", "placeholder"}]}; a division of that id is replaced. Throws std::invalid_argument for
    // another form; Start first.
    void AddDivision(const nlohmann::json& division);

    // ---- realtime rooms (MatchServiceRealtime.cpp) ----
    // One frame that came in on a race socket: its sender's user id, its type byte and its length.
    struct RaceFrame {
        std::string room;
        std::string sender;
        int type = -1;
        std::size_t bytes = 0;
        std::string json; // the payload of a JSON frame (Create, Join, Info, Race)
    };
    static constexpr std::size_t MaxRoomPlayers = 8;
    static constexpr std::size_t RoomIdLength = 6;
    // Every frame received on a race socket, in arrival order.
    std::vector<RaceFrame> RaceFrames() const;
    // The open rooms as "/realtime/rooms" answers them: {"room", "name", "count", "map"}.
    nlohmann::json RoomList() const;
    // Cuts the race sockets of this user (every one for an empty id) without a closing handshake (tests
    // of a lost connection).
    void DropRaceSockets(const std::string& userId = {});
    // Closes every race socket with this code.
    void CloseRaceSockets(std::uint16_t code);
    // From now on every race socket is cut as soon as it opens (tests of a failing reconnect).
    void RefuseRaceSockets(bool refuse);

    // A fresh RSA pair as the game reads it: the public key as SubjectPublicKeyInfo PEM, the private
    // one as PKCS#1 PEM.
    struct KeyPair {
        std::string publicPem;
        std::string privatePem;
    };
    static KeyPair MakeKeyPair(int bits);

    static constexpr int SchemaVersion = 1;
    static constexpr std::size_t MaxRequestBytes = std::size_t{1} << 20;

private:
    struct Answer {
        unsigned status = 200;
        std::string json; // the envelope text
    };

    struct Realtime;
    struct RaceMember;
    void StartRealtime();
    void StopRealtime();
    void ServeRace(WebSocketSession& session);
    void HandleRaceFrame(const std::shared_ptr<RaceMember>& member, const std::string& frame);
    // The user's alias, as other players know it; empty for a user the service does not know.
    std::string AliasOf(const std::string& userId);
    void OpenDatabase();
    void LoadOrMakeKeys();
    void Serve(HttpExchange& exchange);
    Answer Handle(const std::string& method, const std::string& path, const std::string& body,
                  const std::string& address);
    Answer UpdateUser(const nlohmann::json& request);
    Answer PostGhost(const nlohmann::json& request);
    Answer ListGhosts(const nlohmann::json& request);
    Answer MatchGhosts(const nlohmann::json& request);
    Answer RankGhosts(const nlohmann::json& request);
    Answer CdKeys(const nlohmann::json& request, const std::string& address);
    Answer GetDivision(const nlohmann::json& request);
    Answer PostDivisionGhost(const nlohmann::json& request);
    // The division as the clients read it, for the caller of that id; null when there is none.
    nlohmann::ordered_json DivisionJson(const std::string& id, const std::string& caller);
    bool UserExists(const std::string& id);
    // Stores a checked ghost; its row id.
    std::int64_t StoreGhost(const nlohmann::json& ghost, const std::string& userId, int mode);
    std::string Encipher(const std::string& text) const;
    std::string Decipher(const std::string& body) const;
    std::optional<Fault> TakeFault(const std::string& path);

    Options _options;
    std::shared_ptr<const TestCertificate> _certificate;
    std::filesystem::path _caFile;
    bool _ownsCaFile = false;
    std::unique_ptr<HttpServer> _server;
    sqlite3* _db = nullptr;
    std::shared_ptr<evp_pkey_st> _serviceKey; // private, 2048 bits
    std::shared_ptr<evp_pkey_st> _clientKey;  // public, 1024 bits
    std::string _servicePublicPem;
    std::string _clientPrivatePem; // from this start's key making or the client settings file

    mutable std::mutex _mutex;
    std::map<std::string, std::deque<Fault>> _faults;
    std::vector<LoggedRequest> _log;
    std::function<void(const LoggedRequest&)> _onRequest;
    std::optional<std::chrono::system_clock::time_point> _fixedTime;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> _cdKeyRequests;
    std::shared_ptr<Realtime> _realtime; // made by StartRealtime, where its type is known
};

} // namespace Servers
