#pragma once

#include <functional>
#include <string>

namespace Vantrel::Plugins::GameServices {

// Receives the player-verification data of the game-services platform, or the reason it failed.
using GameCenterVerificationCallback =
    std::function<void(const std::string& publicKeyUrl, const std::string& signature, const std::string& salt,
                       const std::string& timestamp, const std::string& errorDescription)>;

} // namespace Vantrel::Plugins::GameServices
