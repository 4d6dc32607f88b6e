#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// A key-value store of strings with an explicit flush, kept in an SQLite file.
//
// All values live in memory: reads never touch the disk, and writes only change memory until Save(),
// which commits everything changed since the last successful Save in one transaction (synchronous,
// write-ahead log). A crash at any moment therefore leaves the file holding exactly the last saved
// state. Keys and values are bound as parameters, never spliced into SQL. Safe from several threads.
class PreferenceStore {
public:
    // Opens the file, creating it and its folder when missing. A file that cannot be opened leaves an
    // empty store whose Save tries again (and fails until it can).
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored text, or `defaultValue` when the key is absent.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    // The value read as a decimal integer; `defaultValue` when absent or not a whole integer.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The value read as a number; `defaultValue` when absent or not a number. Stored in the shortest
    // text that reads back as the same float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes everything changed since the last successful Save. False when the file cannot be written;
    // the changes then stay pending for the next Save. A failure is logged once, as an error, when the
    // store starts failing (at opening or at a save); the failures after it are quiet until a Save
    // succeeds again.
    bool Save();
    // Why the file could not be opened or written the last time; empty while it works.
    std::string FailureReason() const;

    std::filesystem::path File() const;

    // The process-wide store, "preferences.db" in Directories::PersistentDataPath(). When the data root
    // moves, the store first saves what is pending to its old file, then reopens in the new folder.
    static PreferenceStore& Default();

private:
    bool OpenLocked();
    void CloseLocked();
    bool SaveLocked();
    void ReopenLocked(std::filesystem::path file);
    bool Execute(const char* sql);
    std::string LastError() const;
    // Logs the failure when the store was working until now, and keeps its reason.
    void FailLocked(std::string reason);

    mutable std::mutex _mutex;
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, std::string, std::less<>> _values;
    std::set<std::string, std::less<>> _changed; // keys set or deleted since the last Save
    bool _clearAll = false;                      // DeleteAll since the last Save
    std::string _failure;                        // why the last open or save failed; empty while it works
};

} // namespace Engine
