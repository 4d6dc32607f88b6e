#pragma once

#include <string>

namespace Vantrel::Plugins::PushNotifications {

// A push notification as the native plugins hand it over.
struct Push {
    std::string text;
    std::string additionalData;
    std::string when;
    std::string type;
};

} // namespace Vantrel::Plugins::PushNotifications
