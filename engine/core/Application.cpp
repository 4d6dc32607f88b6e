/*
 * Passes pause, focus, back and quit requests on to the current world, and holds the values the
 * application reports about itself. Without a world, requests are dropped and the queries answer
 * focused, not paused and not quitting. The reported values share one struct behind one mutex, and
 * their getters and setters go through Locked, so callers get copies rather than references.
 * Platform and the mobile flag are worked out on each read until they are set.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

#include <mutex>
#include <optional>

#ifndef RACER_PROJECT_VERSION
// Used when the build defines no version; both the application and the engine version start from
// it.
#define RACER_PROJECT_VERSION "0.0.0"
#endif

namespace Engine {

namespace {

// The initialisers here are also what ResetIdentity restores, so a new field needs its default in
// this struct.
struct Identity {
    std::string version = RACER_PROJECT_VERSION;
    std::string identifier = "com.racer.game";
    std::string productName = "Racer";
    std::string companyName = "Tamsol";
    std::string installerName;
    std::string engineVersion = RACER_PROJECT_VERSION;
    bool isEditor = false;
#ifdef NDEBUG
    bool isDebugBuild = false;
#else
    bool isDebugBuild = true;
#endif
    // Empty means the answer is derived on each read, which differs from a stored false.
    std::optional<bool> isMobilePlatform;
    std::optional<RuntimePlatform> platform;
};

struct IdentityState {
    std::mutex mutex;
    Identity values;
};

// Built on first use, so it also works when called from another file's static initialiser.
IdentityState& Shared() {
    static IdentityState state;
    return state;
}

// The plain auto return copies the result while the lock is still held. The mutex is not
// recursive, so f must not call another accessor that uses Locked; that would lock it twice on one
// thread.
template <class F> auto Locked(F&& f) {
    IdentityState& s = Shared();
    std::lock_guard lock(s.mutex);
    return f(s.values);
}

} // namespace

void Application::RaisePause(bool paused) {
    if (World::HasCurrent()) World::Current().PostPause(paused);
}
void Application::RaiseFocus(bool focused) {
    if (World::HasCurrent()) World::Current().PostFocus(focused);
}
void Application::RaiseBack() {
    if (World::HasCurrent()) World::Current().PostBack();
}
void Application::Quit() {
    if (World::HasCurrent()) World::Current().PostQuit();
}
bool Application::isFocused() { return !World::HasCurrent() || World::Current().focused(); }
bool Application::isPaused() { return World::HasCurrent() && World::Current().paused(); }
bool Application::isQuitting() { return World::HasCurrent() && World::Current().quitRequested(); }

RuntimePlatform Application::platform() {
    const std::optional<RuntimePlatform> set = Locked([](Identity& i) { return i.platform; });
    if (set) return *set;
    // The batch mode is read afresh, so changing it later changes the answer as long as no
    // platform is set.
    return s_batchMode ? RuntimePlatform::Headless : RuntimePlatform::LinuxPlayer;
}
void Application::SetPlatform(RuntimePlatform platform) {
    Locked([platform](Identity& i) { return i.platform = platform; });
}

std::string Application::version() {
    return Locked([](Identity& i) { return i.version; });
}
std::string Application::identifier() {
    return Locked([](Identity& i) { return i.identifier; });
}
std::string Application::productName() {
    return Locked([](Identity& i) { return i.productName; });
}
std::string Application::companyName() {
    return Locked([](Identity& i) { return i.companyName; });
}
std::string Application::installerName() {
    return Locked([](Identity& i) { return i.installerName; });
}
std::string Application::engineVersion() {
    return Locked([](Identity& i) { return i.engineVersion; });
}
bool Application::isEditor() {
    return Locked([](Identity& i) { return i.isEditor; });
}
bool Application::isDebugBuild() {
    return Locked([](Identity& i) { return i.isDebugBuild; });
}
bool Application::isMobilePlatform() {
    const std::optional<bool> set = Locked([](Identity& i) { return i.isMobilePlatform; });
    // platform() takes the lock itself, so it is called only after Locked has returned. After
    // SetPlatform(Android) this gives true, unless SetIsMobilePlatform(false) was called, which
    // wins.
    return set ? *set : platform() == RuntimePlatform::Android;
}

void Application::SetVersion(std::string value) {
    // The trailing 0 makes the lambda return an int; without it the assigned string would be
    // copied out of Locked only to be discarded. The other string setters do the same.
    Locked([&value](Identity& i) { return i.version = std::move(value), 0; });
}
void Application::SetIdentifier(std::string value) {
    Locked([&value](Identity& i) { return i.identifier = std::move(value), 0; });
}
void Application::SetProductName(std::string value) {
    Locked([&value](Identity& i) { return i.productName = std::move(value), 0; });
}
void Application::SetCompanyName(std::string value) {
    Locked([&value](Identity& i) { return i.companyName = std::move(value), 0; });
}
void Application::SetInstallerName(std::string value) {
    Locked([&value](Identity& i) { return i.installerName = std::move(value), 0; });
}
void Application::SetEngineVersion(std::string value) {
    Locked([&value](Identity& i) { return i.engineVersion = std::move(value), 0; });
}
void Application::SetIsEditor(bool value) {
    Locked([value](Identity& i) { return i.isEditor = value; });
}
void Application::SetIsDebugBuild(bool value) {
    Locked([value](Identity& i) { return i.isDebugBuild = value; });
}
void Application::SetIsMobilePlatform(bool value) {
    Locked([value](Identity& i) { return i.isMobilePlatform = value, 0; });
}
void Application::ResetIdentity() {
    // Replaces the whole struct under one lock and empties both optionals. The batch mode lies
    // outside it and keeps its value.
    Locked([](Identity& i) { return i = Identity{}, 0; });
}

} // namespace Engine
