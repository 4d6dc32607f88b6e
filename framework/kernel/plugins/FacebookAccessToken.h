#pragma once

#include "engine/core/DateTime.h"

#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Plugins::Social {

// A social-network access token as the native plugins hand it over.
class FacebookAccessToken {
public:
    std::string tokenString;
    std::string userId;
    ::Engine::DateTime expirationTime = ::Engine::DateTimeMinValue();
    std::vector<std::string> permissions;

    FacebookAccessToken() = default;
    FacebookAccessToken(std::string tokenString, std::string userId, ::Engine::DateTime expirationTime,
                        const std::vector<std::string>& permissions)
        : tokenString(std::move(tokenString)), userId(std::move(userId)), expirationTime(expirationTime),
          permissions(permissions) {}

    const std::string& TokenString() const { return tokenString; }
    const std::string& UserId() const { return userId; }
    ::Engine::DateTime ExpirationTime() const { return expirationTime; }
    const std::vector<std::string>& Permissions() const { return permissions; }
};

} // namespace Vantrel::Plugins::Social
