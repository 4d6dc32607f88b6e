/*
 * Answers questions about the machine and stands in for device actions such as sharing, opening a
 * URL and the clipboard by logging and recording them. The values live in one mutex-guarded state,
 * read from the Linux system on first use, and the setters can replace them afterwards. Requests
 * go into a fixed-length history and are then announced through `called`, after the lock has been
 * released. Reset drops replaced values and history and reads the machine again.
 */
#include "engine/device/Device.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sys/utsname.h>
#include <unistd.h>

namespace Engine {

namespace {

// Uses the firmware's product name without trailing spaces or carriage returns; a file that is
// absent, unreadable or blank gives "Desktop".
std::string MachineModel() {
    std::ifstream file("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (file) std::getline(file, model);
    while (!model.empty() && (model.back() == ' ' || model.back() == '\r'))
        model.pop_back();
    return model.empty() ? std::string("Desktop") : model;
}

// Physical memory in megabytes, or 0 when the system does not tell.
int MachineMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, because the byte count can exceed a 32-bit long: 4194304 pages
    // of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// The user's locale from the environment ("de_DE.UTF-8" becomes "de-DE"); "en-US" when unset or "C".
std::string MachineLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string tag(value);
        tag = tag.substr(0, tag.find_first_of(".@"));
        // A "C" value does not end the search: LC_ALL=C with LANG=fr_FR.UTF-8 gives "fr-FR".
        if (tag == "C" || tag == "POSIX" || tag.empty()) continue;
        for (char& c : tag)
            if (c == '_') c = '-';
        return tag;
    }
    return "en-US";
}

// The kernel's name and release, with the distribution's name when /etc/os-release gives one.
std::string MachineOperatingSystem() {
    std::string kernel = "Linux";
    utsname names{};
    if (::uname(&names) == 0) kernel = std::string(names.sysname) + " " + names.release;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string name = line.substr(12);
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'')) name = name.substr(1, name.size() - 2);
        if (!name.empty()) return kernel + " (" + name + ")";
    }
    return kernel;
}

// The region part of a language tag: "BR" of "pt-BR", "CN" of "zh-Hans-CN"; empty for "en".
std::string RegionOfLocale(const std::string& locale) {
    std::size_t start = 0;
    bool first = true;
    // When no '-' is left, `end` is the text's size and `start` moves one past it, which ends the
    // loop; an empty locale takes one pass and yields nothing.
    while (start <= locale.size()) {
        const std::size_t end = std::min(locale.find('-', start), locale.size());
        const std::string part = locale.substr(start, end - start);
        const bool letters = part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
                             std::isalpha(static_cast<unsigned char>(part[1]));
        // The first part is the language and never counts, or "en" would be its own region. A
        // three-character part starting with a digit is a numeric region, as in "es-419"; a
        // four-letter script such as "Hans" is passed over.
        if (!first && (letters || (part.size() == 3 && std::isdigit(static_cast<unsigned char>(part[0]))))) {
            std::string region = part;
            for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return region;
        }
        first = false;
        start = end + 1;
    }
    return {};
}

// Everything the class shares between threads. Methods ending in Locked expect the caller to hold
// `mutex`.
struct State {
    std::mutex mutex;
    bool initialized = false;
    std::string model;
    int memory = 0;
    SystemLanguage language = SystemLanguage::English;
    std::string locale;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string clipboard;
    std::string operatingSystem;
    // Unset means that the region follows the locale; a set value, even an empty one, takes
    // precedence.
    std::optional<std::string> region;
    // The history: a ring of slots made on the first request, `count` of them in use from `oldest` on.
    std::vector<DeviceCall> slots;
    std::size_t oldest = 0;
    std::size_t count = 0;

    // The slot the next request goes into.
    DeviceCall& NextSlotLocked() {
        if (slots.empty()) {
            slots.resize(Device::kHistoryLength);
            for (DeviceCall& slot : slots)
                slot.arguments.reserve(4);
        }
        // While the ring is filling, the next free slot is taken. Once it is full, the oldest slot
        // is handed out again and `oldest` moves on: with 4 slots and `oldest` at 3, slot 3 is
        // reused and `oldest` becomes 0. A reused slot still holds its former call, so the caller
        // must overwrite name and arguments.
        if (count < slots.size()) return slots[(oldest + count++) % slots.size()];
        DeviceCall& slot = slots[oldest];
        oldest = (oldest + 1) % slots.size();
        return slot;
    }
    // Copies the calls from oldest to newest. Before the first request `count` is 0, so the modulo
    // by the empty ring's size is never reached.
    std::vector<DeviceCall> HistoryLocked() const {
        std::vector<DeviceCall> ordered;
        ordered.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            ordered.push_back(slots[(oldest + i) % slots.size()]);
        return ordered;
    }
    // Keeps the slots and their strings, so later requests can reuse the memory.
    void ClearHistoryLocked() {
        oldest = 0;
        count = 0;
    }
    void InitializeLocked() {
        if (initialized) return;
        initialized = true;
        model = MachineModel();
        memory = MachineMemory();
        locale = MachineLocale();
        language = SystemLanguageFromLocale(locale);
        reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        clipboard.clear();
        operatingSystem = MachineOperatingSystem();
        region.reset();
    }
};

// Made on first call, which the language guarantees happens once even with several threads.
State& Shared() {
    static State state;
    return state;
}

// Runs `f` on the state under the lock and returns its result by value, so getters hand out copies
// made before the lock is released. The first-use setup comes before `f`; otherwise it would later
// overwrite a value set early. `f` must not call back into Device functions that lock, because the
// mutex is not recursive.
template <class F> auto Locked(F&& f) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.InitializeLocked();
    return f(s);
}

} // namespace

void Device::Share(std::string_view title, std::string_view content) {
    // The log gets only the content's size, while the history keeps the full text.
    Debug::Log("Device: share sheet \"" + std::string(title) + "\" (" + std::to_string(content.size()) +
               " characters)");
    Record({"Share", {std::string(title), std::string(content)}});
}

void Device::OpenURL(std::string_view url) {
    Debug::Log("Device: open URL " + std::string(url));
    Record({"OpenURL", {std::string(url)}});
}

std::string Device::clipboard() {
    return Locked([](State& s) { return s.clipboard; });
}

void Device::SetClipboard(std::string_view text) {
    // The lock ends with this statement, since Record below takes it again.
    Locked([text](State& s) {
        s.clipboard = text;
        return 0;
    });
    Debug::Log("Device: clipboard set (" + std::to_string(text.size()) + " characters)");
    Record({"SetClipboard", {std::string(text)}});
}

std::string Device::deviceModel() {
    return Locked([](State& s) { return s.model; });
}
int Device::systemMemorySize() {
    return Locked([](State& s) { return s.memory; });
}
SystemLanguage Device::systemLanguage() {
    return Locked([](State& s) { return s.language; });
}
std::string Device::locale() {
    return Locked([](State& s) { return s.locale; });
}
NetworkReachability Device::internetReachability() {
    return Locked([](State& s) { return s.reachability; });
}
std::string Device::operatingSystem() {
    return Locked([](State& s) { return s.operatingSystem; });
}
std::string Device::region() {
    // Worked out at each call, so a later SetLocale changes the region too unless SetRegion has
    // fixed it.
    return Locked([](State& s) { return s.region ? *s.region : RegionOfLocale(s.locale); });
}
void Device::SetOperatingSystem(std::string description) {
    Locked([&description](State& s) {
        s.operatingSystem = std::move(description);
        return 0;
    });
}
void Device::SetRegion(std::string region) {
    Locked([&region](State& s) {
        s.region = std::move(region);
        return 0;
    });
}

void Device::SetDeviceModel(std::string model) {
    Locked([&model](State& s) {
        s.model = std::move(model);
        return 0;
    });
}
void Device::SetSystemMemorySize(int megabytes) {
    Locked([megabytes](State& s) {
        s.memory = megabytes;
        return 0;
    });
}
// Leaves the locale alone; a later SetLocale replaces this language.
void Device::SetSystemLanguage(SystemLanguage language) {
    Locked([language](State& s) {
        s.language = language;
        return 0;
    });
}
void Device::SetLocale(std::string locale) {
    Locked([&locale](State& s) {
        // Has to precede the move, which leaves `locale` without a dependable value.
        s.language = SystemLanguageFromLocale(locale);
        s.locale = std::move(locale);
        return 0;
    });
}
void Device::SetInternetReachability(NetworkReachability reachability) {
    Locked([reachability](State& s) {
        s.reachability = reachability;
        return 0;
    });
}

void Device::Record(DeviceCall call) {
    Locked([&call](State& s) {
        // Copied rather than moved, because the listeners still need `call` below.
        s.NextSlotLocked() = call;
        return 0;
    });
    // Called without the lock, so a listener may use Device itself; the history already contains
    // the call by then.
    called(call);
}

// Writes straight into the ring slot, reusing the capacity of its strings, and builds a separate
// DeviceCall only when someone listens.
void Device::Record(std::string_view name, std::initializer_list<std::string_view> arguments) {
    Locked([&](State& s) {
        DeviceCall& slot = s.NextSlotLocked();
        slot.name.assign(name);
        // Matches the count exactly, so no arguments of the slot's former call remain.
        slot.arguments.resize(arguments.size());
        std::size_t i = 0;
        for (std::string_view argument : arguments)
            slot.arguments[i++].assign(argument);
        return 0;
    });
    if (called.IsEmpty()) return;
    DeviceCall call{std::string(name), {}};
    for (std::string_view argument : arguments)
        call.arguments.emplace_back(argument);
    called(call);
}

std::vector<DeviceCall> Device::history() {
    return Locked([](State& s) { return s.HistoryLocked(); });
}

void Device::ClearHistory() {
    Locked([](State& s) {
        s.ClearHistoryLocked();
        return 0;
    });
}

// Takes the lock directly, because Locked would first read the machine for an unused state only to
// have it read again here. Listeners on `called` stay attached.
void Device::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // Must be cleared first, or InitializeLocked returns without doing anything.
    s.initialized = false;
    s.ClearHistoryLocked();
    s.InitializeLocked();
}

} // namespace Engine
