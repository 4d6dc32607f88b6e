#include "tools/servers/MatchService.h"
#include "tools/servers/MatchServiceStore.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sqlite3.h>

#include <unistd.h>

namespace Servers {

using namespace MatchStore;

namespace {

using Key = std::shared_ptr<EVP_PKEY>;

Key Own(EVP_PKEY* key) {
    if (!key) throw std::runtime_error("match service: OpenSSL refused a key");
    return Key(key, EVP_PKEY_free);
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

std::string PrivatePem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioText(bio);
}

std::string PublicPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    return BioText(bio);
}

// The PKCS#1 RSAPrivateKey form that the game reads.
std::string Pkcs1PrivatePem(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    const int length = i2d_PrivateKey(key, &der);
    if (length <= 0) throw std::runtime_error("match service: cannot write the client key");
    std::string base64(static_cast<std::size_t>(4 * ((length + 2) / 3)) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), der, length);
    OPENSSL_free(der);
    base64.resize(static_cast<std::size_t>(written));
    std::string pem = "-----BEGIN RSA PRIVATE KEY-----\n";
    for (std::size_t i = 0; i < base64.size(); i += 64)
        pem += base64.substr(i, 64) + "\n";
    return pem + "-----END RSA PRIVATE KEY-----\n";
}

Key ReadPrivatePem(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return Own(key);
}

Key ReadPublicPem(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return Own(key);
}

std::string Oaep(EVP_PKEY* key, const std::string& input, bool encrypt) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    std::string out;
    bool ok = ctx && (encrypt ? EVP_PKEY_encrypt_init(ctx) : EVP_PKEY_decrypt_init(ctx)) > 0 &&
              EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) > 0 &&
              EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha1()) > 0;
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    if (ok) ok = (encrypt ? EVP_PKEY_encrypt(ctx, nullptr, &size, in, input.size())
                          : EVP_PKEY_decrypt(ctx, nullptr, &size, in, input.size())) > 0;
    if (ok) {
        out.resize(size);
        auto* target = reinterpret_cast<unsigned char*>(out.data());
        ok = (encrypt ? EVP_PKEY_encrypt(ctx, target, &size, in, input.size())
                      : EVP_PKEY_decrypt(ctx, target, &size, in, input.size())) > 0;
        out.resize(size);
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok) throw std::runtime_error("RSA-OAEP failed");
    return out;
}

std::string Ctr(const std::string& key, const std::string& input) {
    static const unsigned char kCounter[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(input.size(), '\0');
    int length = 0;
    const bool ok =
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           kCounter) > 0 &&
        (input.empty() || EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &length,
                                            reinterpret_cast<const unsigned char*>(input.data()),
                                            static_cast<int>(input.size())) > 0);
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) throw std::runtime_error("AES-128-CTR failed");
    return out;
}

// "2024-01-01T12:00:00.000Z".
std::string IsoUtc(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Compares dotted versions number by number ("1.10" is above "1.9"); a missing part counts as 0.
int CompareVersions(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    while (left.good() || right.good()) {
        std::string x, y;
        std::getline(left, x, '.');
        std::getline(right, y, '.');
        const long vx = std::strtol(x.c_str(), nullptr, 10), vy = std::strtol(y.c_str(), nullptr, 10);
        if (vx != vy) return vx < vy ? -1 : 1;
    }
    return 0;
}

// A key whose PKCS#1 form has every number at its full length, as the game's key reader expects.
Key MakeKey(int bits) {
    for (;;) {
        Key key = Own(EVP_RSA_gen(static_cast<unsigned>(bits)));
        const int length = i2d_PrivateKey(key.get(), nullptr);
        if (bits == 1024 && (length == 609 || length == 610)) return key;
        if (bits == 2048 && (length == 1190 || length == 1192)) return key;
        if (bits != 1024 && bits != 2048) return key;
    }
}

} // namespace

MatchService::KeyPair MatchService::MakeKeyPair(int bits) {
    const Key key = MakeKey(bits);
    return {PublicPem(key.get()), Pkcs1PrivatePem(key.get())};
}

MatchService::MatchService(Options options) : _options(std::move(options)) {}

MatchService::~MatchService() {
    Stop();
    if (_db) sqlite3_close(_db);
    if (_ownsCaFile) {
        std::error_code ignored;
        std::filesystem::remove(_caFile, ignored);
    }
}

void MatchService::Start() {
    OpenDatabase();
    LoadOrMakeKeys();
    _certificate = std::make_shared<TestCertificate>(TestCertificate::Generate());
    if (_options.certificateOut.empty()) {
        _caFile = std::filesystem::temp_directory_path() /
                  ("racer-match-service-" + std::to_string(::getpid()) + "-" + RandomHex(4) + ".pem");
        _ownsCaFile = true;
    } else {
        _caFile = _options.certificateOut;
    }
    _certificate->WriteCertificate(_caFile);

    HttpServer::Options server;
    server.port = _options.port;
    server.certificate = _certificate;
    _server = std::make_unique<HttpServer>(server);
    for (const char* path : {"/time", "/users", "/ghosts", "/ghosts/list", "/ghosts/match", "/ghosts/ranking",
                             "/cdKeys", "/divisions", "/divisions/ghost", "/realtime/rooms"})
        _server->Handle(path, [this](HttpExchange& exchange) { Serve(exchange); });
    StartRealtime();
    _server->Start();

    if (!_options.clientConfig.empty()) {
        std::ofstream out(_options.clientConfig, std::ios::trunc);
        out << ClientSettings().dump(2) << "\n";
        out.close();
        std::filesystem::permissions(_options.clientConfig, std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
    }
}

void MatchService::Stop() {
    StopRealtime();
    if (_server) _server->Stop();
}

std::string MatchService::BaseUrl() const { return _server ? _server->BaseUrl() : std::string(); }

nlohmann::json MatchService::ClientSettings() const {
    return {{"host", BaseUrl()},
            {"servicePublicKey", _servicePublicPem},
            {"clientPrivateKey", _clientPrivatePem},
            {"caFile", _caFile.string()}};
}

void MatchService::OpenDatabase() {
    if (_db) return;
    if (sqlite3_open_v2(_options.database.string().c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("match service: cannot open " + _options.database.string());
    // It holds the service's private key.
    std::error_code ignored;
    std::filesystem::permissions(_options.database, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                                 std::filesystem::perm_options::remove, ignored);
    int version = 0;
    {
        Statement query(_db, "PRAGMA user_version");
        if (query.Step()) version = sqlite3_column_int(query.stmt, 0);
    }
    if (version > SchemaVersion)
        throw std::runtime_error("match service: the database is of a newer version (" + std::to_string(version) + ")");
    if (version < 1) {
        Exec(_db, R"(BEGIN;
CREATE TABLE IF NOT EXISTS service_keys (name TEXT PRIMARY KEY, pem TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, alias TEXT UNIQUE, distinct_id TEXT, username TEXT,
    created INTEGER, updated INTEGER);
CREATE TABLE IF NOT EXISTS ghosts (id INTEGER PRIMARY KEY, user_id TEXT, mode INTEGER, rule INTEGER, level INTEGER,
    map INTEGER, track INTEGER, version INTEGER, car_type INTEGER, stars INTEGER, potential INTEGER, time REAL,
    json TEXT, created INTEGER);
CREATE INDEX IF NOT EXISTS ghosts_match ON ghosts (mode, rule, map, track, version, car_type, potential);
CREATE TABLE IF NOT EXISTS cd_keys (key TEXT PRIMARY KEY, grp TEXT, coins INTEGER, gems INTEGER, box INTEGER,
    car INTEGER, used_by TEXT, used_at INTEGER);
CREATE TABLE IF NOT EXISTS divisions (id TEXT PRIMARY KEY, rule INTEGER, map INTEGER, track INTEGER, version INTEGER,
    potential INTEGER, tier INTEGER, cycle_end INTEGER);
CREATE TABLE IF NOT EXISTS division_members (division_id TEXT, slot INTEGER, user_id TEXT, ghost_id INTEGER,
    placeholder INTEGER, PRIMARY KEY (division_id, slot));
PRAGMA user_version = 1;
COMMIT;)");
    }
}

void MatchService::LoadOrMakeKeys() {
    std::map<std::string, std::string> stored;
    {
        Statement query(_db, "SELECT name, pem FROM service_keys");
        while (query.Step())
            stored[query.Text(0)] = query.Text(1);
    }
    if (stored.count("service") && stored.count("client")) {
        _serviceKey = ReadPrivatePem(stored["service"]);
        _clientKey = ReadPublicPem(stored["client"]);
        if (!_options.clientConfig.empty() && std::filesystem::exists(_options.clientConfig)) {
            std::ifstream in(_options.clientConfig);
            const auto settings = nlohmann::json::parse(in, nullptr, false);
            if (settings.is_object() && settings.value("clientPrivateKey", "").size())
                _clientPrivatePem = settings["clientPrivateKey"].get<std::string>();
        }
    } else {
        _serviceKey = MakeKey(2048);
        const Key client = MakeKey(1024);
        _clientKey = ReadPublicPem(PublicPem(client.get()));
        _clientPrivatePem = Pkcs1PrivatePem(client.get());
        Statement insert(_db, "INSERT OR REPLACE INTO service_keys (name, pem) VALUES (?, ?)");
        insert.Bind(1, std::string("service")).Bind(2, PrivatePem(_serviceKey.get())).StepDone();
        Statement client2(_db, "INSERT OR REPLACE INTO service_keys (name, pem) VALUES (?, ?)");
        client2.Bind(1, std::string("client")).Bind(2, PublicPem(_clientKey.get())).StepDone();
    }
    _servicePublicPem = PublicPem(_serviceKey.get());
}

std::string MatchService::Encipher(const std::string& text) const {
    std::string key(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), 16);
    return Oaep(_clientKey.get(), key, true) + Ctr(key, text);
}

std::string MatchService::Decipher(const std::string& body) const {
    const std::size_t width = static_cast<std::size_t>(EVP_PKEY_get_size(_serviceKey.get()));
    if (body.size() < width) throw std::runtime_error("a body too short to decipher");
    const std::string key = Oaep(_serviceKey.get(), body.substr(0, width), false);
    if (key.size() != 16) throw std::runtime_error("a wrapped key that is not 16 bytes");
    return Ctr(key, body.substr(width));
}

void MatchService::AddFaults(const std::string& path, std::vector<Fault> faults) {
    std::lock_guard lock(_mutex);
    for (auto& fault : faults)
        _faults[path].push_back(std::move(fault));
}

void MatchService::ClearFaults() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

std::optional<MatchService::Fault> MatchService::TakeFault(const std::string& path) {
    std::lock_guard lock(_mutex);
    auto found = _faults.find(path);
    if (found == _faults.end() || found->second.empty()) return std::nullopt;
    Fault fault = found->second.front();
    if (!fault.sticky) found->second.pop_front();
    return fault;
}

std::vector<MatchService::LoggedRequest> MatchService::Requests() const {
    std::lock_guard lock(_mutex);
    return _log;
}

std::vector<MatchService::LoggedRequest> MatchService::Requests(const std::string& path) const {
    std::vector<LoggedRequest> matching;
    for (auto& request : Requests())
        if (request.path == path) matching.push_back(request);
    return matching;
}

void MatchService::OnRequest(std::function<void(const LoggedRequest&)> listener) {
    std::lock_guard lock(_mutex);
    _onRequest = std::move(listener);
}

void MatchService::SetTime(std::optional<std::chrono::system_clock::time_point> time) {
    std::lock_guard lock(_mutex);
    _fixedTime = time;
}

void MatchService::Serve(HttpExchange& exchange) {
    const auto& request = exchange.Request();
    LoggedRequest logged;
    logged.method = std::string(request.method_string());
    logged.path = exchange.Path();
    logged.target = std::string(request.target());
    logged.appVer = exchange.Query("appVer");
    logged.bodyBytes = request.body().size();

    Answer answer;
    std::string text;
    bool readable = true;
    if (request.body().size() > MaxRequestBytes) {
        answer = {413, ErrorJson("The request body is too large")};
        readable = false;
    } else if (!request.body().empty()) {
        try {
            text = Decipher(request.body());
        } catch (const std::exception&) {
            answer = {400, ErrorJson("The request body cannot be deciphered")};
            readable = false;
        }
    }
    logged.body = text;
    std::function<void(const LoggedRequest&)> listener;
    {
        std::lock_guard lock(_mutex);
        _log.push_back(logged);
        listener = _onRequest;
    }
    if (listener) listener(logged);

    const std::optional<Fault> fault = TakeFault(logged.path);
    if (fault && fault->delay.count() > 0 && exchange.WaitForStop(fault->delay)) return exchange.Drop();
    if (fault && fault->hang) {
        while (!exchange.WaitForStop(std::chrono::hours(1))) {
        }
        return exchange.Drop();
    }

    // A fault that answers with an error status stands for a service that refused the request: nothing
    // is done.
    const bool refused = fault && fault->status && *fault->status >= 400;
    if (readable && !refused) {
        if (!_options.minAppVersion.empty() && CompareVersions(logged.appVer, _options.minAppVersion) < 0)
            answer = {426, ErrorJson("This version of the game is too old; please update it")};
        else
            answer = Handle(logged.method, logged.path, text, exchange.RemoteAddress());
    }
    if (fault && fault->dropAfterHandling) return exchange.Drop();

    std::string body = Encipher(answer.json);
    if (fault && fault->status) {
        answer.status = *fault->status;
        if (fault->body)
            body = fault->rawBody ? *fault->body : Encipher(*fault->body);
        else
            body = Encipher(answer.status >= 400 ? ErrorJson("Injected failure") : answer.json);
    }
    exchange.Respond(answer.status, body, {{"Content-Type", "application/octet-stream"}});
}

MatchService::Answer MatchService::Handle(const std::string& method, const std::string& path, const std::string& body,
                                          const std::string& address) {
    nlohmann::json request;
    if (!body.empty()) {
        request = nlohmann::json::parse(body, nullptr, false);
        if (request.is_discarded()) return {400, ErrorJson("The request body is not JSON")};
    }
    if (path == "/time") {
        if (method != "GET") return {405, ErrorJson("Method not allowed")};
        std::lock_guard lock(_mutex);
        return {200, nlohmann::json{{"data", IsoUtc(_fixedTime ? *_fixedTime : std::chrono::system_clock::now())}}.dump()};
    }
    if (method != "POST") return {405, ErrorJson("Method not allowed")};
    try {
        if (path == "/users") return UpdateUser(request);
        if (path == "/ghosts") return PostGhost(request);
        if (path == "/ghosts/list") return ListGhosts(request);
        if (path == "/ghosts/match") return MatchGhosts(request);
        if (path == "/ghosts/ranking") return RankGhosts(request);
        if (path == "/cdKeys") return CdKeys(request, address);
        if (path == "/divisions") return GetDivision(request);
        if (path == "/divisions/ghost") return PostDivisionGhost(request);
        if (path == "/realtime/rooms") return {200, nlohmann::json{{"data", RoomList()}}.dump()};
    } catch (const std::exception& e) {
        return {500, ErrorJson(std::string("The request failed: ") + e.what())};
    }
    return {404, ErrorJson("Not found")};
}

} // namespace Servers
