/*
 * Imports the manual push switch from the legacy configuration into this node. The Android and iOS
 * texts are first reduced to one, which is then parsed as a boolean. pushManual is written only
 * after both steps succeed, so a failed import leaves it as it was.
 */
#include "framework/analytics/messaging/FirebaseCloudMessagingConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cctype>

namespace Vantrel::Firebase {

ENGINE_REFLECT_BASES(FirebaseCloudMessagingConfigNode, "Vantrel.Firebase.FirebaseCloudMessagingConfigNode",
                     BASES(Config::ConfigNode, Config::IOvsdkConfigurationImportingConfigNode), FIELD(pushManual),
                     FIELD(developmentForApsEnvironment), FIELD(requestPermissionOnStart));

namespace {

constexpr const char* NodeName = "FirebaseCloudMessagingConfigNode";

// Accepts "true" and "false" in any letter case. Other text returns false and leaves value
// untouched.
bool ParseBool(std::string text, bool& value) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") value = true;
    else if (text == "false") value = false;
    else return false;
    return true;
}

} // namespace

bool FirebaseCloudMessagingConfigNode::ImportConfigurationFromOvsdk(Config::IOvsdkConfigurationImporter& importer) {
    const std::string key(PushManualLegacyKey);
    const std::string android = importer.GetValueAndroid(key).value_or("");
    const std::string ios = importer.GetValueIos(key).value_or("");
    // A missing value counts as empty; with neither given, the import succeeds and pushManual
    // keeps its value.
    if (android.empty() && ios.empty()) return true;
    std::string chosen;
    // The raw texts are compared, before any change of letter case.
    if (android == ios || ios.empty()) {
        chosen = android;
    } else if (android.empty()) {
        chosen = ios;
    } else {
        Log::ErrorFormat("{0} error importing configuration from plist. Value of '{1}' in AndroidParameters '{2}' is not "
                         "equal to value in iOS plist '{3}'. Make sure they are the same and import again.",
                         NodeName, key, android, ios);
        return false;
    }
    bool value = false;
    if (!ParseBool(chosen, value)) {
        Log::ErrorFormat("{0} error importing configuration. Value of '{1}' is not a boolean: '{2}'.", NodeName, key, chosen);
        return false;
    }
    pushManual = value;
    return true;
}

} // namespace Vantrel::Firebase
