/*
 * Answers the game services interface out of one settings node. The node arrives in Initialize,
 * and the other methods reach it through Settings. Login state lives in the node, not in a member
 * here, while the three events belong to this object and are handed out by reference, so those
 * references must not outlive it.
 */
#pragma once

#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/testplugins/IGameServices.h"
#include "framework/testplugins/TestPluginsConfigNode.h"

#include <memory>

namespace Vantrel::TestPlugins::Leaderboards {

// Game services answered at once from the "gameServices" settings; the optional automatic login runs
// 1 s of real time after initialization.
class GameServicesPlugin final : public Plugins::IGameServices {
public:
    void Initialize() override;
    void Deinitialize() override;
    bool IsAvailable() override;
    std::string GetPlayerName() override;
    std::string GetPlayerUniqueId() override;
    // The configured player has one identifier, so the game and team ids are both the unique id.
    std::string GetGamePlayerId() override { return GetPlayerUniqueId(); }
    std::string GetTeamPlayerId() override { return GetPlayerUniqueId(); }
    bool IsLoggedIn() override;
    void ShowAchievements() override;
    bool IsAchivementCompleted(const std::string& achievementId) override;
    void ReportAchievement(const std::string& achievementId, float progressPercentage) override;
    void ReportAchievement(const std::string& achievementId, int progressStep) override;
    void ResetAchievements() override;
    void ShowLeaderboards(Plugins::GameServices::TimeScope timeScope) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ReportLeaderboardsScore(long long score, const std::string& leaderboardId) override;
    void LogIn() override;
    void LogOut() override;
    std::optional<std::string> GetGooglePlayGamesServerAuthCode() override;
    void GetAnotherGooglePlayGamesServerAuthCode(bool reAuthenticateIfNeeded, AuthCodeCallback callback) override;
    void FetchGameCenterVerificationSignature(Plugins::GameServices::GameCenterVerificationCallback callback) override;
    ::Engine::Event<>& LoginSuccess() override { return _loginSuccess; }
    ::Engine::Event<>& LoginFail() override { return _loginFail; }
    ::Engine::Event<>& LoggedOut() override { return _loggedOut; }

private:
    // Null until Initialize has read the node, and also when the read gave none; test it before
    // use.
    Configuration::GameServicesConfig* Settings() const;
    // Initialize schedules this member and Deinitialize cancels it by the same name, so change
    // both together.
    void AutoLogIn() { LogIn(); }

    // Keeps the node alive for the raw pointer Settings returns.
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    ::Engine::Event<> _loginSuccess;
    ::Engine::Event<> _loginFail;
    ::Engine::Event<> _loggedOut;
};

} // namespace Vantrel::TestPlugins::Leaderboards
