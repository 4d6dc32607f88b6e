#pragma once
// The desktop stand-in for the consent platform's Java bridge class
// "com.vantrel.privacy.usercentrics.CoreUsercentrics". It plays the first layer with the answer of its
// settings (section "usercentrics" of the stand-in settings), keeps the choices in its own file in the
// persistent-data directory and answers the listener from a worker thread.
#include <filesystem>
#include <string_view>

namespace Sdk::Privacy {

class DesktopConsentPlatform {
public:
    static constexpr std::string_view ClassName = "com.vantrel.privacy.usercentrics.CoreUsercentrics";
    static constexpr std::string_view SettingsSection = "usercentrics";

    // Registers the stand-in class with the Java bridge.
    static void Register();
    // Where the choices are kept.
    static std::filesystem::path ChoicesFile();
};

} // namespace Sdk::Privacy
