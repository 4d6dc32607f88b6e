#pragma once
// The desktop stand-in for the cross-promotion store opener "com.orvik.crosspromotion.Store": its static
// "Open"(vendor bundle id, store link), "OpenDeeplinkWithIntent"(vendor bundle id, deep link, overlay
// mode, application id) and "OpenAppDirectly"(bundle id) start nothing; each is written to the call
// log (sdk "crosspromotion") and kept in the bridge's history.
#include <string_view>

namespace Sdk::CrossPromotion {

class DesktopStore {
public:
    static constexpr std::string_view ClassName = "com.orvik.crosspromotion.Store";
    static constexpr std::string_view CallLogName = "crosspromotion";

    static void Register();
};

} // namespace Sdk::CrossPromotion
