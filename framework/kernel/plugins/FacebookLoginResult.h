#pragma once

#include "framework/kernel/plugins/FacebookAccessToken.h"

namespace Vantrel::Plugins::Social {

// The result of a social-network login.
struct FacebookLoginResult {
    FacebookAccessToken accessToken;
};

} // namespace Vantrel::Plugins::Social
