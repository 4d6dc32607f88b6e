/*
 * Engine paths and the batch-mode flag are kept in one process-wide struct behind a mutex. The
 * getters and setters go through Read() and Write(), which take the lock, fill the copies if that
 * has not happened yet, and touch one field while the lock is still held.
 */
#include "framework/kernel/Application.h"

#include "engine/core/Application.h"
#include "engine/io/Directories.h"

#include <mutex>

namespace Vantrel {
namespace {

struct RuntimeValues {
    std::mutex mutex;
    bool cached = false;
    bool isBatchMode = false;
    std::string dataPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
};

RuntimeValues& Values() {
    static RuntimeValues values;
    return values;
}

// The caller holds the mutex, which is not recursive, so nothing called from here may use the
// getters or setters. The cached flag is set last: if an engine call throws during the first copy,
// the next access copies again.
void CacheLocked(RuntimeValues& values) {
    values.dataPath = Engine::Directories::DataPath();
    values.persistentDataPath = Engine::Directories::PersistentDataPath();
    values.temporaryCachePath = Engine::Directories::TemporaryCachePath();
    values.streamingAssetsPath = Engine::Directories::StreamingAssetsPath();
    values.isBatchMode = Engine::Application::isBatchMode();
    values.cached = true;
}

// The values, copied from the engine on first use when the load hook has not run yet.
RuntimeValues& Cached(std::unique_lock<std::mutex>& lock) {
    RuntimeValues& values = Values();
    // The lock is handed back through the parameter because the returned reference must not be
    // used once the mutex is released.
    lock = std::unique_lock(values.mutex);
    if (!values.cached) CacheLocked(values);
    return values;
}

template <class T> T Read(T RuntimeValues::*member) {
    std::unique_lock<std::mutex> lock;
    return Cached(lock).*member;
}

// Fills the copies before storing, so a later first read does not overwrite the value; a later
// CacheRuntimeValues() call does.
template <class T> void Write(T RuntimeValues::*member, T value) {
    std::unique_lock<std::mutex> lock;
    Cached(lock).*member = std::move(value);
}

} // namespace

void Application::CacheRuntimeValues() {
    RuntimeValues& values = Values();
    std::lock_guard lock(values.mutex);
    CacheLocked(values);
}

bool Application::IsBatchMode() {
    return Read(&RuntimeValues::isBatchMode);
}

void Application::SetIsBatchMode(bool value) {
    Write(&RuntimeValues::isBatchMode, value);
}

std::string Application::DataPath() {
    return Read(&RuntimeValues::dataPath);
}

void Application::SetDataPath(std::string value) {
    Write(&RuntimeValues::dataPath, std::move(value));
}

std::string Application::PersistentDataPath() {
    return Read(&RuntimeValues::persistentDataPath);
}

void Application::SetPersistentDataPath(std::string value) {
    Write(&RuntimeValues::persistentDataPath, std::move(value));
}

std::string Application::TemporaryCachePath() {
    return Read(&RuntimeValues::temporaryCachePath);
}

void Application::SetTemporaryCachePath(std::string value) {
    Write(&RuntimeValues::temporaryCachePath, std::move(value));
}

std::string Application::StreamingAssetsPath() {
    return Read(&RuntimeValues::streamingAssetsPath);
}

void Application::SetStreamingAssetsPath(std::string value) {
    Write(&RuntimeValues::streamingAssetsPath, std::move(value));
}

} // namespace Vantrel
