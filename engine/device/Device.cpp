#include "engine/device/Device.h"

#include "engine/core/Debug.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace Engine {

namespace {

std::string MachineModel() {
    std::ifstream file("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (file) std::getline(file, model);
    while (!model.empty() && (model.back() == ' ' || model.back() == '\r'))
        model.pop_back();
    return model.empty() ? std::string("Desktop") : model;
}

int MachineMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// The user's locale from the environment ("de_DE.UTF-8" becomes "de-DE"); "en-US" when unset or "C".
std::string MachineLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string tag(value);
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag == "C" || tag == "POSIX" || tag.empty()) continue;
        for (char& c : tag)
            if (c == '_') c = '-';
        return tag;
    }
    return "en-US";
}

struct State {
    std::mutex mutex;
    bool initialized = false;
    std::string model;
    int memory = 0;
    SystemLanguage language = SystemLanguage::English;
    std::string locale;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string clipboard;
    std::vector<DeviceCall> history;

    void InitializeLocked() {
        if (initialized) return;
        initialized = true;
        model = MachineModel();
        memory = MachineMemory();
        locale = MachineLocale();
        language = SystemLanguageFromLocale(locale);
        reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        clipboard.clear();
    }
};

State& Shared() {
    static State state;
    return state;
}

template <class F> auto Locked(F&& f) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.InitializeLocked();
    return f(s);
}

} // namespace

void Device::Share(std::string_view title, std::string_view content) {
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
void Device::SetSystemLanguage(SystemLanguage language) {
    Locked([language](State& s) {
        s.language = language;
        return 0;
    });
}
void Device::SetLocale(std::string locale) {
    Locked([&locale](State& s) {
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
        s.history.push_back(call);
        return 0;
    });
    called(call);
}

std::vector<DeviceCall> Device::history() {
    return Locked([](State& s) { return s.history; });
}

void Device::ClearHistory() {
    Locked([](State& s) {
        s.history.clear();
        return 0;
    });
}

void Device::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.initialized = false;
    s.history.clear();
    s.InitializeLocked();
}

} // namespace Engine
