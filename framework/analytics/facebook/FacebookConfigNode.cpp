/*
 * Registers the config section's fields for reflection and fills two of them from values kept
 * separately for Android and iOS, accepting a value only when the platforms do not contradict each
 * other.
 */
#include "framework/analytics/facebook/FacebookConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Facebook::Configuration {

ENGINE_REFLECT_BASES(FacebookConfigNode, "Vantrel.Facebook.Configuration.FacebookConfigNode",
                     BASES(Config::ConfigNode, Config::IOvsdkConfigurationImportingConfigNode), FIELD(appId),
                     FIELD(displayName), FIELD(clientToken), FIELD(initializeAutomatically), FIELD(cookie),
                     FIELD(status), FIELD(xfbml), FIELD(enableContentProvider));

namespace {

// A missing value and an empty one count alike. With neither platform set, the import succeeds and
// the field keeps its value; "12" on one side only gives "12"; "12" against "34" logs both and
// fails.
bool TryGetString(Config::IOvsdkConfigurationImporter& importer, std::string_view key, std::string& field) {
    const std::string android = importer.GetValueAndroid(key).value_or("");
    const std::string ios = importer.GetValueIos(key).value_or("");
    if (android.empty() && ios.empty()) return true;
    if (android == ios || ios.empty()) {
        field = android;
        return true;
    }
    if (android.empty()) {
        field = ios;
        return true;
    }
    Log::ErrorFormat("{0} error importing configuration from plist. Value of '{1}' in AndroidParameters '{2}' is not "
                     "equal to value in iOS plist '{3}'. Make sure they are the same and import again.",
                     "FacebookConfigNode", std::string(key), android, ios);
    return false;
}

} // namespace

bool FacebookConfigNode::ImportConfigurationFromOvsdk(Config::IOvsdkConfigurationImporter& importer) {
    // A display name conflict ends the import before the application id is read. A conflict in the
    // id comes after the display name has already been written.
    return TryGetString(importer, DisplayNameLegacyKey, displayName) && TryGetString(importer, AppIdLegacyKey, appId);
}

} // namespace Vantrel::Facebook::Configuration
