/*
 * Lets game code use a platform's game services without knowing which implementation answers.
 * Login and logout return nothing and report through the three events, while two of the auth code
 * and signature requests answer through a callback passed in, so an implementation may reply later
 * than the call.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/plugins/GameCenterVerificationCallback.h"
#include "framework/testplugins/PluginsTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace Vantrel::Plugins {

// Player sign-in, achievements and leaderboards of the platform's game services.
class IGameServices {
public:
    using AuthCodeCallback = std::function<void(const std::optional<std::string>& authCode)>;

    virtual ~IGameServices() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool IsAvailable() = 0;
    virtual std::string GetPlayerName() = 0;
    virtual std::string GetPlayerUniqueId() = 0;
    virtual std::string GetGamePlayerId() = 0;
    virtual std::string GetTeamPlayerId() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void ShowAchievements() = 0;
    virtual bool IsAchivementCompleted(const std::string& achievementId) = 0;
    // The argument type picks the overload: 50 is a step, 50.0f a percentage, and plain 50.0 does
    // not compile because it converts equally well to both.
    virtual void ReportAchievement(const std::string& achievementId, float progressPercentage) = 0;
    virtual void ReportAchievement(const std::string& achievementId, int progressStep) = 0;
    virtual void ResetAchievements() = 0;
    virtual void ShowLeaderboards(GameServices::TimeScope timeScope) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ReportLeaderboardsScore(long long score, const std::string& leaderboardId) = 0;
    virtual void LogIn() = 0;
    virtual void LogOut() = 0;
    // None while no player is signed in.
    virtual std::optional<std::string> GetGooglePlayGamesServerAuthCode() = 0;
    // The callback gets a reference to an optional: test it for a value, and copy it to keep it
    // after the callback returns.
    virtual void GetAnotherGooglePlayGamesServerAuthCode(bool reAuthenticateIfNeeded, AuthCodeCallback callback) = 0;
    virtual void FetchGameCenterVerificationSignature(GameServices::GameCenterVerificationCallback callback) = 0;
    virtual ::Engine::Event<>& LoginSuccess() = 0;
    virtual ::Engine::Event<>& LoginFail() = 0;
    virtual ::Engine::Event<>& LoggedOut() = 0;
};

} // namespace Vantrel::Plugins
