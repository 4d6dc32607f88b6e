#pragma once
// Test support: a localization service over a fixed table, registered with the kernel while it lives.

#include "engine/core/StringFormat.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/localization/ILocalizationProvider.h"
#include "framework/kernel/services/CoreSeam.h"

#include <map>
#include <string>
#include <vector>

namespace Vantrel::Testing {

class FakeLocalization : public Localization::ILocalizationProvider {
public:
    std::map<std::string, std::string, std::less<>> translations;
    std::vector<std::string> languagesSet;

    FakeLocalization() { CoreSeam::SetService<Localization::ILocalizationProvider>(this); }
    ~FakeLocalization() override { CoreSeam::SetService<Localization::ILocalizationProvider>(nullptr); }
    FakeLocalization(const FakeLocalization&) = delete;
    FakeLocalization& operator=(const FakeLocalization&) = delete;

    std::string GetString(std::string_view key) override {
        auto found = translations.find(key);
        return found == translations.end() ? "#" + std::string(key) : found->second;
    }
    std::string GetStringFormat(std::string_view key, const std::vector<std::string>& parameters) override {
        std::vector<Engine::FormatArg> args(parameters.begin(), parameters.end());
        std::string text;
        try {
            Engine::Detail::FormatInto(text, GetString(key), args);
        } catch (const Engine::FormatError& error) {
            throw FormatException(error.what());
        }
        return text;
    }
    std::string TryGetString(std::string_view key) override { return GetString(key); }
    void SetActiveLanguage(std::string_view languageName) override {
        languagesSet.emplace_back(languageName);
    }
};

} // namespace Vantrel::Testing
