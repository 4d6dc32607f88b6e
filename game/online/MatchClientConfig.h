#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Game {

// The "matchClient" section: where the match service answers. Empty addresses keep the game offline.
class MatchClientConfig final : public Vantrel::Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "matchClient";

    // The address of the service's time request ("<service>/time"); empty: no request is made.
    std::string timeUrl;
    // How long one request may take, in seconds.
    float timeoutSeconds = 10.0f;

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Game
