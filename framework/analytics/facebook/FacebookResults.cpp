/*
 * Turns the SDK's login answer into typed fields and writes outcomes as log text, with lists
 * reduced to their sizes.
 */
#include "framework/analytics/facebook/FacebookResults.h"

namespace Vantrel::Facebook {

std::string Result::ToString() const {
    return std::string("Cancelled: ") + (Cancelled ? "True" : "False") + ", Error: " + (Error.empty() ? "none" : Error);
}

LoginResult::LoginResult(const Sdk::Social::Answer& answer) : Result(answer) {
    // A token alone is not enough: a cancelled or failed answer leaves IsLoggedIn false and the
    // user id, permissions and token empty, so callers never see half a login.
    if (answer.accessToken && !answer.cancelled && answer.error.empty()) {
        IsLoggedIn = true;
        UserId = answer.accessToken->userId;
        Permissions = answer.accessToken->permissions;
        TokenString = answer.accessToken->tokenString;
    }
}

std::string LoginResult::ToString() const {
    return Result::ToString() + ", IsLoggedIn: " + (IsLoggedIn ? "True" : "False") + ", UserId: " + UserId +
           ", Permissions: " + std::to_string(Permissions.size());
}

std::string InviteResult::ToString() const {
    return Result::ToString() + ", RequestId: " + RequestId + ", Recipients: " + std::to_string(Recipients.size());
}

} // namespace Vantrel::Facebook
