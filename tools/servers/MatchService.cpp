#include "tools/servers/MatchService.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace Servers {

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

std::string ErrorJson(const std::string& message) { return nlohmann::json{{"error", message}}.dump(); }

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error("match service database: " + message);
    }
}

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

std::string Alias(const std::string& username) {
    std::string alias;
    for (unsigned char c : username)
        alias += static_cast<char>(std::tolower(c));
    return alias;
}

} // namespace

namespace {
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

std::vector<nlohmann::json> MatchService::Users() const {
    std::vector<nlohmann::json> users;
    Statement query(_db, "SELECT id, alias, distinct_id, username FROM users ORDER BY created, id");
    while (query.Step())
        users.push_back({{"_id", query.Text(0)}, {"alias", query.Text(1)}, {"distinctId", query.Text(2)},
                         {"username", query.Text(3)}});
    return users;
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

    if (readable) {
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

namespace {

using Ordered = nlohmann::ordered_json;

Ordered Unordered(const nlohmann::json& value) { return Ordered::parse(value.dump()); }

// The request's "query" or "data" object; an empty object when absent.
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
    if (value.is_number_float() && std::isfinite(value.get<double>())) return std::llround(value.get<double>());
    return absent;
}

bool IsInt32List(const nlohmann::json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value)
        if (!item.is_number_integer() || item.get<std::int64_t>() < INT32_MIN || item.get<std::int64_t>() > INT32_MAX)
            return false;
    return true;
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

// Why a posted ghost cannot be stored; empty when it can.
std::string GhostFault(const nlohmann::json& ghost) {
    if (!ghost.is_object()) return "A ghost needs a \"data\" object";
    if (!ghost.contains("data") || !IsInt32List(ghost["data"]) || ghost["data"].size() % 5 != 0)
        return "A ghost's frames are five integers each";
    if (!ghost.contains("visuals") || !IsInt32List(ghost["visuals"]) || ghost["visuals"].size() != 10)
        return "A ghost's looks are ten integers";
    if (!ghost.contains("time") || !ghost["time"].is_number() || !std::isfinite(ghost["time"].get<double>()) ||
        ghost["time"].get<double>() <= 0)
        return "A ghost's time is a positive number";
    return {};
}

// Four numbers, else null.
nlohmann::json Perf(const nlohmann::json& ghost, const char* name) {
    if (!ghost.contains(name) || !ghost[name].is_array() || ghost[name].size() != 4) return nullptr;
    for (const auto& item : ghost[name])
        if (!item.is_number() || !std::isfinite(item.get<double>())) return nullptr;
    return ghost[name];
}

constexpr const char* kGhostColumns =
    "g.id, g.user_id, g.mode, g.rule, g.map, g.track, g.version, g.car_type, g.stars, g.potential, g.time, g.json, "
    "u.alias, u.username, u.distinct_id";

// Each known user's best run on one course (?1 mode, ?2 rule, ?3 map, ?4 track, ?5 version, ?6 car type or
// -1 for any), with its user's names; `filter` narrows the runs, `order` sorts and limits the answer.
std::string BestGhostsSql(const char* filter, const char* order) {
    return std::string("WITH best AS (SELECT g.*, ROW_NUMBER() OVER (PARTITION BY g.user_id ORDER BY g.time, g.id) "
                       "AS n FROM ghosts g WHERE g.mode = ?1 AND g.rule = ?2 AND g.map = ?3 AND g.track = ?4 AND "
                       "g.version = ?5 AND (?6 < 0 OR g.car_type = ?6) AND g.user_id IS NOT NULL") +
           filter + ") SELECT " + kGhostColumns +
           " FROM best g LEFT JOIN users u ON u.id = g.user_id WHERE g.n = 1 ORDER BY " + order;
}

// Binds the course of BestGhostsSql from a request's query; `typeKey` names its car type member.
Statement& BindCourse(Statement& rows, const nlohmann::json& query, const char* typeKey) {
    return rows.Bind(1, IntOf(query, "mode", 0))
        .Bind(2, IntOf(query, "rule", 0))
        .Bind(3, IntOf(query, "map", 0))
        .Bind(4, IntOf(query, "track", 0))
        .Bind(5, IntOf(query, "version", 0))
        .Bind(6, IntOf(query, typeKey, -1));
}

// One ghost row as the clients read it. The caller's own ghosts carry the real user id; everyone
// else's their alias.
Ordered GhostRow(Statement& row, const std::string& caller) {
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

} // namespace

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
            if (used != part.size() - equals - 1) return std::nullopt;
        } catch (const std::exception&) {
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

void MatchService::AddDivision(const nlohmann::json& division) {
    const std::string id = division.is_object() ? TextOf(division, "_id") : std::string();
    if (id.empty() || !division.contains("players") || !division["players"].is_array())
        throw std::invalid_argument("a division is an object with an \"_id\" and a \"players\" list");
    for (const auto& player : division["players"]) {
        if (!player.is_object()) throw std::invalid_argument("a division's player is an object");
        if (player.contains("ghost") && !player["ghost"].is_null()) {
            const std::string fault = GhostFault(player["ghost"]);
            if (!fault.empty()) throw std::invalid_argument("a division's ghost: " + fault);
        }
    }
    std::lock_guard lock(_mutex);
    Exec(_db, "BEGIN");
    try {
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
        std::int64_t slot = 0;
        for (const auto& player : division["players"]) {
            std::string userId;
            std::optional<std::int64_t> ghostId;
            if (player.contains("ghost") && player["ghost"].is_object()) {
                const auto& ghost = player["ghost"];
                const std::string named = TextOf(ghost, "user");
                if (!named.empty() && UserExists(named)) userId = named;
                ghostId = StoreGhost(ghost, userId, 4);
            }
            Statement member(_db, "INSERT INTO division_members (division_id, slot, user_id, ghost_id, placeholder) "
                                  "VALUES (?, ?, ?, ?, ?)");
            member.Bind(1, id).Bind(2, slot++);
            if (userId.empty()) sqlite3_bind_null(member.stmt, 3);
            else member.Bind(3, userId);
            if (ghostId) member.Bind(4, *ghostId);
            else sqlite3_bind_null(member.stmt, 4);
            member.Bind(5, std::int64_t{player.value("placeholder", false) ? 1 : 0});
            if (member.StepDone() != SQLITE_DONE) throw std::runtime_error("match service: a member cannot be stored");
        }
        Exec(_db, "COMMIT");
    } catch (...) {
        Exec(_db, "ROLLBACK");
        throw;
    }
}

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

bool MatchService::UserExists(const std::string& id) {
    Statement query(_db, "SELECT 1 FROM users WHERE id = ?");
    query.Bind(1, id);
    return query.Step();
}

std::int64_t MatchService::StoreGhost(const nlohmann::json& ghost, const std::string& userId, int mode) {
    const nlohmann::json kept = {{"data", ghost["data"]},
                                 {"carPerf", Perf(ghost, "carPerf")},
                                 {"partPerf", Perf(ghost, "partPerf")},
                                 {"visuals", ghost["visuals"]},
                                 {"username", TextOf(ghost, "username")}};
    Statement insert(_db, "INSERT INTO ghosts (user_id, mode, rule, level, map, track, version, car_type, stars, "
                          "potential, time, json, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (userId.empty()) sqlite3_bind_null(insert.stmt, 1);
    else insert.Bind(1, userId);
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
    return sqlite3_last_insert_rowid(_db);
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
        if (path == "/realtime/rooms") return {200, nlohmann::json{{"data", nlohmann::json::array()}}.dump()};
    } catch (const std::exception& e) {
        return {500, ErrorJson(std::string("The request failed: ") + e.what())};
    }
    return {404, ErrorJson("Not found")};
}

MatchService::Answer MatchService::UpdateUser(const nlohmann::json& request) {
    if (!request.is_object() || !request.contains("data") || !request["data"].is_object())
        return {400, ErrorJson("A user needs a \"data\" object")};
    const auto& data = request["data"];
    const std::string username = TextOf(data, "username");
    const std::string distinctId = TextOf(data, "distinctId");
    std::string id = TextOf(data, "id");
    if (!ValidUsername(username)) return {422, ErrorJson("Invalid username")};
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));

    std::lock_guard lock(_mutex);
    {
        Statement taken(_db, "SELECT id FROM users WHERE alias = ?");
        taken.Bind(1, Alias(username));
        if (taken.Step() && taken.Text(0) != id) return {422, ErrorJson("Username is already taken")};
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

MatchService::Answer MatchService::PostGhost(const nlohmann::json& request) {
    const nlohmann::json& ghost = Part(request, "data");
    if (const std::string fault = GhostFault(ghost); !fault.empty()) return {422, ErrorJson(fault)};
    std::lock_guard lock(_mutex);
    const std::string userId = TextOf(ghost, "user");
    if (!userId.empty() && !UserExists(userId)) return {422, ErrorJson("Unknown user")};
    const std::int64_t id = StoreGhost(ghost, userId, static_cast<int>(IntOf(ghost, "mode", 0)));
    return {200, Envelope(Ordered{{"_id", std::to_string(id)}}).dump()};
}

MatchService::Answer MatchService::ListGhosts(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    if (!query.contains("ids") || !query["ids"].is_array()) return {400, ErrorJson("A list needs \"ids\"")};
    std::lock_guard lock(_mutex);
    Ordered ghosts = Ordered::array();
    std::size_t asked = 0;
    for (const auto& value : query["ids"]) {
        if (++asked > 100) break;
        std::int64_t id = 0;
        try {
            if (value.is_string()) {
                std::size_t used = 0;
                id = std::stoll(value.get<std::string>(), &used);
                if (used != value.get<std::string>().size()) continue;
            } else if (value.is_number_integer()) {
                id = value.get<std::int64_t>();
            } else {
                continue;
            }
        } catch (const std::exception&) {
            continue;
        }
        Statement row(_db, (std::string("SELECT ") + kGhostColumns +
                            " FROM ghosts g LEFT JOIN users u ON u.id = g.user_id WHERE g.id = ?").c_str());
        row.Bind(1, id);
        if (row.Step()) ghosts.push_back(GhostRow(row, {}));
    }
    return {200, Envelope(std::move(ghosts)).dump()};
}

MatchService::Answer MatchService::MatchGhosts(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    const std::string caller = TextOf(query, "user");
    const std::int64_t amount = std::clamp<std::int64_t>(IntOf(query, "amount", 0), 0, 100);
    std::lock_guard lock(_mutex);
    Statement rows(_db, BestGhostsSql(" AND g.user_id != ?7", "ABS(g.potential - ?8), g.time, g.id LIMIT ?9").c_str());
    BindCourse(rows, query, "type").Bind(7, caller).Bind(8, IntOf(query, "potential", 0)).Bind(9, amount);
    Ordered ghosts = Ordered::array();
    while (rows.Step())
        ghosts.push_back(GhostRow(rows, caller));
    return {200, Envelope(std::move(ghosts)).dump()};
}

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

MatchService::Answer MatchService::CdKeys(const nlohmann::json& request, const std::string& address) {
    const nlohmann::json& query = Part(request, "query");
    const std::string key = TextOf(query, "key");
    if (key.empty()) return {400, ErrorJson("A gift code request needs a \"key\"")};
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(_mutex);
    // Codes are not to be found by trying: a client address may ask a few times a minute.
    auto& recent = _cdKeyRequests[address];
    while (!recent.empty() && now - recent.front() >= std::chrono::minutes(1))
        recent.pop_front();
    if (static_cast<int>(recent.size()) >= _options.cdKeyRequestsPerMinute)
        return {429, ErrorJson("Too many gift code requests; try again in a minute")};
    recent.push_back(now);

    const nlohmann::json& data = Part(request, "data");
    const bool redeem = data.contains("used") && data["used"] == true;
    if (redeem) {
        // One conditional update: of two redeems at once, one wins.
        Statement use(_db, "UPDATE cd_keys SET used_at = ? WHERE key = ? AND used_at IS NULL");
        use.Bind(1, static_cast<std::int64_t>(std::time(nullptr))).Bind(2, key);
        if (use.StepDone() != SQLITE_DONE) return {500, ErrorJson("The gift code cannot be redeemed")};
        if (sqlite3_changes(_db) == 0) {
            Statement known(_db, "SELECT 1 FROM cd_keys WHERE key = ?");
            known.Bind(1, key);
            return known.Step() ? Answer{409, ErrorJson("The gift code has been used")}
                                : Answer{404, ErrorJson("Unknown gift code")};
        }
    }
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
        if (sqlite3_column_type(members.stmt, 0) != SQLITE_NULL) {
            Statement ghost(_db, (std::string("SELECT ") + kGhostColumns +
                                  " FROM ghosts g LEFT JOIN users u ON u.id = g.user_id WHERE g.id = ?").c_str());
            ghost.Bind(1, static_cast<std::int64_t>(sqlite3_column_int64(members.stmt, 0)));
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

MatchService::Answer MatchService::PostDivisionGhost(const nlohmann::json& request) {
    const nlohmann::json& query = Part(request, "query");
    const nlohmann::json& ghost = Part(request, "data");
    if (const std::string fault = GhostFault(ghost); !fault.empty()) return {422, ErrorJson(fault)};
    const std::string id = TextOf(query, "id");
    const std::string userId = TextOf(query, "userId");
    std::lock_guard lock(_mutex);
    if (userId.empty() || !UserExists(userId)) return {422, ErrorJson("Unknown user")};
    {
        Statement known(_db, "SELECT 1 FROM divisions WHERE id = ?");
        known.Bind(1, id);
        if (!known.Step()) return {404, ErrorJson("Unknown division")};
    }
    Exec(_db, "BEGIN");
    try {
        const std::int64_t ghostId = StoreGhost(ghost, userId, 4);
        // The member's own slot keeps its best run; a newcomer takes the first placeholder, else a new slot.
        Statement own(_db, "SELECT m.slot, g.time FROM division_members m LEFT JOIN ghosts g ON g.id = m.ghost_id "
                           "WHERE m.division_id = ? AND m.user_id = ?");
        own.Bind(1, id).Bind(2, userId);
        if (own.Step()) {
            const std::int64_t slot = sqlite3_column_int64(own.stmt, 0);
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
                Statement take(_db, "UPDATE division_members SET user_id = ?, ghost_id = ?, placeholder = 0 "
                                    "WHERE division_id = ? AND slot = ?");
                take.Bind(1, userId).Bind(2, ghostId).Bind(3, id).Bind(4, sqlite3_column_int64(placeholder.stmt, 0));
                take.StepDone();
            } else {
                Statement add(_db, "INSERT INTO division_members (division_id, slot, user_id, ghost_id, placeholder) "
                                   "VALUES (?, (SELECT COALESCE(MAX(slot), -1) + 1 FROM division_members "
                                   "WHERE division_id = ?), ?, ?, 0)");
                add.Bind(1, id).Bind(2, id).Bind(3, userId).Bind(4, ghostId).StepDone();
            }
        }
        Exec(_db, "COMMIT");
    } catch (...) {
        Exec(_db, "ROLLBACK");
        throw;
    }
    return {200, Envelope(DivisionJson(id, userId)).dump()};
}

} // namespace Servers
