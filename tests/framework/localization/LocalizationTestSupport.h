#pragma once
// Test support: a localization service started over a configuration document given as JSON text.

#include "engine/device/Device.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILanguageChangeObserver.h"
#include "framework/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Localization::Testing {

using Vantrel::Testing::LogCapture;
using Vantrel::Testing::LoggedLine;

// A "localization" section with English, French, Arabic and Japanese (all supported) and German (not).
inline std::string StandardSection(const std::string& extraSettings = "") {
    return R"({"localization": {)" + extraSettings + R"(
        "defaultLanguage": "English",
        "languages": [
            {"name": "English", "translatedName": "English", "cultureInfoName": "en-US"},
            {"name": "French", "translatedName": "Français", "cultureInfoName": "fr-FR"},
            {"name": "Arabic", "translatedName": "العربية", "rightToLeft": true, "cultureInfoName": "ar-SA"},
            {"name": "Japanese", "translatedName": "日本語", "cultureInfoName": "ja-JP"},
            {"name": "German", "translatedName": "Deutsch", "isSupported": false}
        ],
        "languageTranslationsCollection": {
            "english": {"play": "Play", "lap": "Lap {0} of {1}", "broken": "Lap {0",
                        "menu": {"title": "Main menu"}},
            "french": {"play": "Jouer", "lap": "Tour {0} sur {1}"},
            "arabic": {"play": "العب"},
            "japanese": {"play": "プレイ"}
        },
        "fontsConfiguration": [{"fontName": "DejaVuSans", "lineHeightOffset": 1, "unsupportedLanguages": ["Japanese"]}]
    }})";
}

// Makes the document the kernel's configuration and starts a new service over it; `started`: whether
// the start is expected to report success.
inline std::unique_ptr<LocalizationService> StartService(const std::string& json, bool started = true) {
    std::size_t end = 0;
    std::shared_ptr<PropertyTree> tree =
        Serialization::Json::JsonParser::ParseJsonToPropertyTree(json, 0, end);
    EXPECT_TRUE(tree);
    if (!tree) return nullptr;
    CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    auto service = std::make_unique<LocalizationService>();
    ICoreServiceBase& contract = *service;
    contract.Initialize();
    EXPECT_EQ(service->IsInitialized(), started);
    return service;
}

inline void StopService(std::unique_ptr<LocalizationService>& service) {
    if (!service) return;
    ICoreServiceBase& contract = *service;
    contract.Deinitialize();
    service.reset();
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { _systemLanguage = ::Engine::Device::systemLanguage(); }
    void TearDown() override {
        Stop();
        CoreSeam::SetConfig(nullptr);
        ::Engine::Device::SetSystemLanguage(_systemLanguage);
    }

    // Starts a new service over the document; the old one is stopped first.
    void Start(const std::string& json, bool started = true) {
        Stop();
        service = StartService(json, started);
        ASSERT_TRUE(service);
    }
    void Stop() { StopService(service); }

    std::unique_ptr<LocalizationService> service;

private:
    ::Engine::SystemLanguage _systemLanguage = ::Engine::SystemLanguage::Unknown;
};

// Writes what it is told into a shared journal; may run an action when told of a switch.
class RecordingObserver : public ILanguageChangeObserver {
public:
    RecordingObserver(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}

    std::function<void()> onChange;

    void OnRegisteredToLanguageChanges() override { _journal.push_back(_name + " registered"); }
    void OnUnregisteredFromLanguageChanges() override { _journal.push_back(_name + " unregistered"); }
    void OnLanguageChanged(const ILanguage* language) override {
        _journal.push_back(_name + " " + (language ? language->Name() : "null"));
        if (onChange) onChange();
    }
    void OnLanguageChanged(std::string_view language) override {
        _journal.push_back(_name + " by name " + std::string(language));
    }

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

} // namespace Vantrel::Localization::Testing
