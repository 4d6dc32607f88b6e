#include "sdk/common/CallLog.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <fstream>
#include <mutex>

namespace Sdk {

namespace {

struct Log {
    std::mutex mutex;
    std::vector<CallLogEntry> entries;
    std::ofstream file;
};

// Never destroyed: stand-ins answer from the shared thread pool, whose workers may still record while
// the program's statics are being destroyed at exit.
Log& L() {
    static Log* log = new Log;
    return *log;
}

} // namespace

nlohmann::json CallLogEntry::ToJson() const {
    return nlohmann::json{{"sdk", sdk}, {"call", call}, {"args", args}, {"frame", frame}};
}

void CallLog::Record(std::string_view sdk, std::string_view call, nlohmann::json args) {
    CallLogEntry entry{std::string(sdk), std::string(call), std::move(args), 0};
    // Answers come from worker threads too; the frame is the main thread's count at that moment.
    if (Engine::World::HasCurrent()) entry.frame = Engine::Time::frameCount();
    std::lock_guard lock(L().mutex);
    if (L().file.is_open()) {
        L().file << entry.ToJson().dump() << '\n';
        L().file.flush();
    }
    L().entries.push_back(std::move(entry));
}

std::vector<CallLogEntry> CallLog::Entries() {
    std::lock_guard lock(L().mutex);
    return L().entries;
}

std::vector<CallLogEntry> CallLog::Entries(std::string_view sdk) {
    std::lock_guard lock(L().mutex);
    std::vector<CallLogEntry> result;
    for (const auto& entry : L().entries)
        if (entry.sdk == sdk) result.push_back(entry);
    return result;
}

bool CallLog::SetFile(const std::filesystem::path& file) {
    std::lock_guard lock(L().mutex);
    L().file.close();
    L().file.clear();
    L().file.open(file, std::ios::app);
    return L().file.is_open();
}

void CallLog::Reset() {
    std::lock_guard lock(L().mutex);
    L().entries.clear();
    L().file.close();
}

} // namespace Sdk
