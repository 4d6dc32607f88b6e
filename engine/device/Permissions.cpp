/*
 * Holds the configured answers in one process-wide map and plays the permission dialog from it.
 * Queries and requests read through AnswerFor, the setters replace one entry or the whole map, and
 * the same mutex covers each access. A request is recorded, its answer is looked up, and a thread
 * pool task then calls the matching callback.
 */
#include "engine/device/Permissions.h"

#include "engine/core/ThreadPool.h"
#include "engine/device/Device.h"

#include <mutex>
#include <utility>

namespace Engine {

namespace {

// The mutex guards the map. std::less<> lets AnswerFor look up a string_view without building a
// std::string.
struct Answers {
    std::mutex mutex;
    std::map<std::string, PermissionAnswer, std::less<>> answers;
};

Answers& Shared() {
    static Answers answers;
    return answers;
}

PermissionAnswer AnswerFor(std::string_view permission) {
    Answers& shared = Shared();
    std::lock_guard lock(shared.mutex);
    auto found = shared.answers.find(permission);
    return found == shared.answers.end() ? PermissionAnswer::Granted : found->second;
}

} // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
    return AnswerFor(permission) == PermissionAnswer::Granted;
}

void Permissions::RequestUserPermission(const std::string& permission, std::shared_ptr<PermissionCallbacks> callbacks) {
    Device::Record({"RequestPermission", {permission}});
    // Read at the time of the request, so a SetAnswer made before the task runs does not change
    // this outcome.
    const PermissionAnswer answer = AnswerFor(permission);
    // The dialog answers on the platform's thread, never inside the request.
    ThreadPool::Shared().Enqueue([permission, answer, callbacks = std::move(callbacks)] {
        // The task owns a share of the callbacks, so they live until it has run even if the caller
        // lets go of them.
        if (!callbacks) return;
        const auto& callback = answer == PermissionAnswer::Granted  ? callbacks->PermissionGranted
                               : answer == PermissionAnswer::Denied ? callbacks->PermissionDenied
                                                                    : callbacks->PermissionDeniedAndDontAskAgain;
        if (callback) callback(permission);
    });
}

void Permissions::SetAnswer(const std::string& permission, PermissionAnswer answer) {
    Answers& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.answers[permission] = answer;
}

void Permissions::SetAnswers(std::map<std::string, PermissionAnswer, std::less<>> answers) {
    Answers& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.answers = std::move(answers);
}

std::map<std::string, PermissionAnswer, std::less<>> Permissions::answers() {
    Answers& shared = Shared();
    std::lock_guard lock(shared.mutex);
    // A copy made under the lock; changing it does not change the answers in use.
    return shared.answers;
}

bool Permissions::ParseAnswer(std::string_view text, PermissionAnswer& answer) {
    if (text == "granted") {
        answer = PermissionAnswer::Granted;
    } else if (text == "denied") {
        answer = PermissionAnswer::Denied;
    } else if (text == "deniedDontAskAgain") {
        answer = PermissionAnswer::DeniedAndDontAskAgain;
    } else {
        // `answer` is left as it was, so a value the caller set beforehand survives.
        return false;
    }
    return true;
}

void Permissions::Reset() {
    SetAnswers({});
}

} // namespace Engine
