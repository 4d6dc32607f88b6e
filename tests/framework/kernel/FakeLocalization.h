/*
 * Answers lookups from a map the test fills and records language changes without acting on them.
 * The constructor registers the object with CoreSeam and the destructor registers null, so its
 * scope bounds the time it is in use.
 */
#pragma once
// Test support: a localization service over a fixed table, set as the kernel's while it lives.

#include "LocalizationServiceStub.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/localization/ILocalizationService.h"

#include <map>
#include <string>
#include <vector>

namespace Vantrel::Testing {

class FakeLocalization : public CoreService, public LocalizationServiceStub {
public:
    std::map<std::string, std::string, std::less<>> translations;
    std::vector<std::string> languagesSet;

    using LocalizationServiceStub::GetString;
    using LocalizationServiceStub::SetActiveLanguage;
    using LocalizationServiceStub::TryGetString;

    FakeLocalization() { CoreSeam::SetService<Localization::ILocalizationService>(this); }
    ~FakeLocalization() override { CoreSeam::SetService<Localization::ILocalizationService>(nullptr); }
    // Copying is barred because a copy's destructor would clear the registration while the
    // original is still alive.
    FakeLocalization(const FakeLocalization&) = delete;
    FakeLocalization& operator=(const FakeLocalization&) = delete;

    // The text is written in both outcomes: a missing key "play" gives "#play" and false, so a
    // test can tell which key was asked for.
    bool TryGetString(std::string_view key, std::string& text) override {
        auto found = translations.find(key);
        text = found == translations.end() ? "#" + std::string(key) : found->second;
        return found != translations.end();
    }
    void SetActiveLanguage(std::string_view name) override { languagesSet.emplace_back(name); }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

} // namespace Vantrel::Testing
