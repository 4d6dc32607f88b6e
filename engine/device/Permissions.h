#pragma once
// The desktop form of the phone's runtime permissions: whether a permission is granted, and requests
// whose outcome (granted, denied, or denied with "do not ask again") arrives from a worker thread, as
// the platform's permission dialog answers. The answers come from what is set here (a permission that
// is not listed counts as granted). Every request is kept in the device history ("RequestPermission").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

// What a request reports its outcome to; an empty callback ignores that outcome.
struct PermissionCallbacks {
    std::function<void(const std::string&)> PermissionGranted;
    std::function<void(const std::string&)> PermissionDenied;
    std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
};

class Permissions {
public:
    // Any thread.
    static bool HasUserAuthorizedPermission(std::string_view permission);
    // Asks for the permission; the outcome reaches `callbacks` from a worker thread. Any thread.
    static void RequestUserPermission(const std::string& permission, std::shared_ptr<PermissionCallbacks> callbacks);

    // The answer the user gives for a permission (granted when none is set); a granted answer also
    // makes HasUserAuthorizedPermission true.
    static void SetAnswer(const std::string& permission, PermissionAnswer answer);
    static void SetAnswers(std::map<std::string, PermissionAnswer, std::less<>> answers);
    static std::map<std::string, PermissionAnswer, std::less<>> answers();
    // Reads "granted", "denied" and "deniedDontAskAgain"; false for any other text.
    static bool ParseAnswer(std::string_view text, PermissionAnswer& answer);
    // No answers set.
    static void Reset();
};

} // namespace Engine
