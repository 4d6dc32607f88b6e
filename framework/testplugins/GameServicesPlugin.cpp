/*
 * Plays the game services from a settings node, with the achievement and leaderboard calls ending
 * mostly as log lines. Initialize reads the node and the other methods reach it through Settings,
 * so without it they give fixed fallbacks. LogIn and LogOut write the login flag into that node
 * and then raise their event; the auth code and signature calls read the flag back.
 */
#include "framework/testplugins/GameServicesPlugin.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantrel::TestPlugins::Leaderboards {

using TestConfig::ActionResult;

Configuration::GameServicesConfig* GameServicesPlugin::Settings() const {
    return _configNode ? &_configNode->gameServices : nullptr;
}

void GameServicesPlugin::Initialize() {
    _configNode = Configuration::TestPluginsConfigNode::Read();
    // No settings means no automatic login; the pointer is tested first because the flag is read
    // through it.
    if (!Settings() || !Settings()->autoLoginOnInitialization) return;
    if (IEngineHostService* host = CoreSeam::EngineHost())
        host->InvokeAfterRealtime({this, &GameServicesPlugin::AutoLogIn}, 1.0f);
}

void GameServicesPlugin::Deinitialize() {
    if (!Settings() || !Settings()->autoLoginOnInitialization) return;
    // When the login has run already, the engine host finds nothing and says so.
    if (IEngineHostService* host = CoreSeam::EngineHost())
        host->CancelInvokeAfter({this, &GameServicesPlugin::AutoLogIn});
}

// Without settings the services count as available, though IsLoggedIn then says no.
bool GameServicesPlugin::IsAvailable() { return Settings() ? Settings()->isAvailable : true; }

std::string GameServicesPlugin::GetPlayerName() { return Settings() ? Settings()->playerName : "Player1"; }

std::string GameServicesPlugin::GetPlayerUniqueId() {
    return Settings() ? Settings()->playerUniqueId : "Player1UniqueIdentifier";
}

bool GameServicesPlugin::IsLoggedIn() { return Settings() && Settings()->isLoggedIn; }

void GameServicesPlugin::ShowAchievements() { Log::Info("Show Achievements Window"); }

bool GameServicesPlugin::IsAchivementCompleted(const std::string& achievementId) {
    if (!Settings()) return false;
    const auto& states = Settings()->achievementStates;
    const auto found = std::find_if(states.begin(), states.end(), [&](const Configuration::AchievementState& state) {
        return state.achievementId == achievementId;
    });
    if (found == states.end()) return false;
    // The difference has to be below the smallest positive float, so in effect only progress equal
    // to the maximum counts; a value one rounding step short is still incomplete.
    return std::fabs(found->achievementProgress - Configuration::AchievementState::MaxAchievementProgress) <
           std::numeric_limits<float>::denorm_min();
}

void GameServicesPlugin::ReportAchievement(const std::string&, float) {
    Log::Warning("Reporting achievement progress does not work with test plugins at the moment");
}

void GameServicesPlugin::ReportAchievement(const std::string&, int) {
    Log::Warning("Reporting achievement progress does not work with test plugins at the moment");
}

void GameServicesPlugin::ResetAchievements() { Log::Info("Resetting Achievements"); }

void GameServicesPlugin::ShowLeaderboards(Plugins::GameServices::TimeScope timeScope) {
    Log::Info("Showing leaderboards of timescope " + std::string(::Engine::EnumName(timeScope)));
}

void GameServicesPlugin::ShowLeaderboard(const std::string& leaderboardId) {
    Log::Info("Showing leaderboards " + leaderboardId);
}

void GameServicesPlugin::ReportLeaderboardsScore(long long score, const std::string& leaderboardId) {
    Log::Info("Showing leaderboards score of " + std::to_string(score) + " in leaderboard " + leaderboardId);
}

void GameServicesPlugin::LogIn() {
    Configuration::GameServicesConfig* settings = Settings();
    if (!settings) return;
    // The configured result decides the outcome. A value other than Success or Fail leaves the
    // flag alone and raises nothing, so a caller must not count on an event.
    if (settings->loginResult == ActionResult::Success) {
        // Set before the event, so a listener that asks IsLoggedIn gets the new state.
        settings->isLoggedIn = true;
        _loginSuccess.Invoke();
    } else if (settings->loginResult == ActionResult::Fail) {
        settings->isLoggedIn = false;
        _loginFail.Invoke();
    }
}

void GameServicesPlugin::LogOut() {
    if (Settings()) Settings()->isLoggedIn = false;
    // Raised even when nobody was logged in or there are no settings.
    _loggedOut.Invoke();
}

std::optional<std::string> GameServicesPlugin::GetGooglePlayGamesServerAuthCode() {
    if (!IsLoggedIn()) return std::nullopt;
    // IsLoggedIn is true only with settings, so the pointer needs no second test.
    return Settings()->googlePlayGamesServerAuthCode;
}

void GameServicesPlugin::GetAnotherGooglePlayGamesServerAuthCode(bool reAuthenticateIfNeeded,
                                                                 AuthCodeCallback callback) {
    // LogIn finishes within this call, so its events arrive before the callback does.
    if (!IsLoggedIn() && reAuthenticateIfNeeded) LogIn();
    if (callback)
        callback(Settings() ? std::optional<std::string>(Settings()->googlePlayGamesServerAuthCode) : std::nullopt);
}

void GameServicesPlugin::FetchGameCenterVerificationSignature(
    Plugins::GameServices::GameCenterVerificationCallback callback) {
    if (!callback) return;
    if (!IsLoggedIn()) {
        // The last argument carries the error: four empty texts and a message here, the four
        // values and an empty message on success.
        callback("", "", "", "", "User not logged in");
        return;
    }
    const auto& p = Settings()->gameCenterUserVerificationParameters;
    callback(p.publicKeyURL, p.signature, p.salt, p.timestamp, "");
}

} // namespace Vantrel::TestPlugins::Leaderboards
