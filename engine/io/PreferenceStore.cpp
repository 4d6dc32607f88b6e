/*
 * Keeps string pairs in a map and mirrors them to a single SQLite table on request. Setters change
 * the map and note the key in _changed; SaveLocked later looks up each noted key and writes its
 * value, or deletes its row when the map no longer has it. The methods ending in Locked expect the
 * caller to hold _mutex, which is not recursive, so they must not call the public methods that
 * take it. OpenLocked runs at construction and again from SaveLocked while there is no connection.
 */
#include "engine/io/PreferenceStore.h"

#include "engine/core/Debug.h"
#include "engine/io/Directories.h"

#include <sqlite3.h>

#include <charconv>
#include <system_error>

namespace Engine {
namespace {

constexpr const char* DefaultFileName = "preferences.db";

// The explicit size keeps NUL characters inside a value, and a null pointer becomes an empty
// string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay alive and
// unchanged until Step has run.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Runs a bound statement to completion and makes it ready for the next use.
bool Step(sqlite3_stmt* statement) {
    // The result is taken before the reset, and the reset happens after a failure too, since a
    // statement must be reset before it can be bound again. Clearing the bindings drops the
    // pointers to the caller's text.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    std::lock_guard lock(_mutex);
    OpenLocked();
}

// Pending changes are not written here; whoever wants them kept calls Save first.
PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(_mutex);
    CloseLocked();
}

// SQLite describes its most recent call on the connection, so this has to be read before a
// ROLLBACK or CloseLocked.
std::string PreferenceStore::LastError() const {
    return _db != nullptr ? sqlite3_errmsg(_db) : "the database is not open";
}

bool PreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::OpenLocked() {
    if (_db != nullptr) return true;
    std::error_code error;
    // The error is not examined: if the folder could not be made, opening the file below fails and
    // reports it.
    if (const auto folder = _file.parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, error);

    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so every use of _db relies on
    // _mutex.
    const int rc = sqlite3_open_v2(_file.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Stored before the check because SQLite usually hands out a handle even when opening fails;
    // LastError reads the reason from it and CloseLocked releases it.
    _db = db;
    if (rc != SQLITE_OK) {
        FailLocked("cannot open '" + _file.string() + "': " + LastError());
        CloseLocked();
        return false;
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(_db, 5000);
    // WAL with a synchronous commit: a committed Save is on the disk, and a transaction cut short by a
    // crash is rolled back when the file is next opened.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=FULL") ||
        !Execute(
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
            "WITHOUT ROWID") ||
        sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", -1,
                           &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM preferences WHERE key = ?1", -1, &_delete, nullptr) !=
            SQLITE_OK) {
        FailLocked("cannot prepare '" + _file.string() + "': " + LastError());
        CloseLocked();
        return false;
    }

    // Stored values fill in under what was changed in memory before the file could be opened.
    if (!_clearAll) {
        // After a pending DeleteAll the stored rows are not loaded, as they would bring back
        // values the next Save removes.
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(_db, "SELECT key, value FROM preferences", -1, &select, nullptr) !=
            SQLITE_OK) {
            FailLocked("cannot read '" + _file.string() + "': " + LastError());
            CloseLocked();
            return false;
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            std::string key = ColumnText(select, 0);
            // With a=1 and b=2 in the file and a set to 5 in memory, a stays 5 and b is loaded as
            // 2. A key deleted in memory is in _changed too, so it does not come back.
            if (!_changed.contains(key)) _values.insert_or_assign(std::move(key), ColumnText(select, 1));
        }
        sqlite3_finalize(select);
        if (step != SQLITE_DONE) {
            FailLocked("cannot read '" + _file.string() + "': " + LastError());
            CloseLocked();
            return false;
        }
    }
    return true;
}

void PreferenceStore::FailLocked(std::string reason) {
    // One line when the store starts failing: a store that cannot be written fails at every save.
    if (_failure.empty()) Debug::LogError("PreferenceStore: " + reason + "; nothing is saved until it can be written");
    _failure = std::move(reason);
}

std::string PreferenceStore::FailureReason() const {
    std::lock_guard lock(_mutex);
    return _failure;
}

// Works from any half-open state, since finalizing a null statement does nothing. The null _db is
// what lets OpenLocked connect again.
void PreferenceStore::CloseLocked() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db != nullptr) sqlite3_close_v2(_db);
    _db = nullptr;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), std::string(value));
    // Only the key is noted, so setting it several times costs one write, of the latest value.
    _changed.emplace(key);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const std::string text = GetString(key);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12px" stops at the p and 3000000000 does not fit an int,
    // so both give the default.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::string text = GetString(key);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // to_chars and from_chars ignore the locale, so the decimal point stays a point whatever the
    // user's settings.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetString(key,
              std::string_view(buffer, error == std::errc() ? static_cast<std::size_t>(end - buffer) : 0));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    if (const auto found = _values.find(key); found != _values.end()) _values.erase(found);
    // Noted even when the map lacks the key, because the file may hold a row that was not loaded;
    // deleting a missing row does no harm.
    _changed.emplace(key);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    // Earlier changes are covered by emptying the table; keys set after this call are noted anew.
    _changed.clear();
    _clearAll = true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    return SaveLocked();
}

bool PreferenceStore::SaveLocked() {
    if (_changed.empty() && !_clearAll) return true;
    if (!OpenLocked()) return false;

    // Takes the write lock at once, so waiting for another writer happens here and not midway
    // through the changes.
    bool ok = Execute("BEGIN IMMEDIATE");
    // Must come before the loop: DeleteAll followed by setting a to 1 leaves exactly that one row.
    if (ok && _clearAll) ok = Execute("DELETE FROM preferences");
    for (auto key = _changed.begin(); ok && key != _changed.end(); ++key) {
        const auto value = _values.find(*key);
        if (value != _values.end())
            ok = BindText(_upsert, 1, *key) && BindText(_upsert, 2, value->second) && Step(_upsert);
        else
            ok = BindText(_delete, 1, *key) && Step(_delete);
    }
    if (ok) ok = Execute("COMMIT");
    if (!ok) {
        FailLocked("Save to '" + _file.string() + "' failed: " + LastError());
        // Some errors make SQLite roll back by itself; autocommit is off only while the
        // transaction is still open.
        if (!sqlite3_get_autocommit(_db)) Execute("ROLLBACK");
        return false;
    }
    // Forgotten only after the commit, so a failed save leaves the same set for the next try.
    _changed.clear();
    _clearAll = false;
    _failure.clear();
    return true;
}

std::filesystem::path PreferenceStore::File() const {
    std::lock_guard lock(_mutex);
    return _file;
}

void PreferenceStore::ReopenLocked(std::filesystem::path file) {
    if (file == _file) return;
    if (!SaveLocked())
        Debug::LogError("PreferenceStore: unsaved changes of '" + _file.string() + "' are dropped");
    // OpenLocked returns at once while a connection exists, so without this the store would stay
    // on the old file. The map is emptied as well, to keep the old file's values out of the new
    // one.
    CloseLocked();
    _values.clear();
    _changed.clear();
    _clearAll = false;
    _failure.clear(); // a new file: its own failures are reported anew
    _file = std::move(file);
    OpenLocked();
}

PreferenceStore& PreferenceStore::Default() {
    static std::mutex mutex;
    static std::uint64_t generation = Directories::Generation();
    static PreferenceStore store(std::filesystem::path(Directories::PersistentDataPath()) / DefaultFileName);
    std::lock_guard lock(mutex);
    if (const auto now = Directories::Generation(); now != generation) {
        // Read before the path, here and at first use: if the root moves in between, the next call
        // sees another generation and checks the path again.
        generation = now;
        std::lock_guard storeLock(store._mutex);
        store.ReopenLocked(std::filesystem::path(Directories::PersistentDataPath()) / DefaultFileName);
    }
    return store;
}

} // namespace Engine
