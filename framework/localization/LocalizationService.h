#pragma once

#include "framework/kernel/observable/SmartProperty.h"
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/localization/BidiReorderer.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/LocalizationConfigNodeController.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vantrel::Localization {

class LocalizationConfigNode;

// The localization service behind Core::Localization(): the configured languages, the start language
// (system language, saved choice, default, fallbacks), the active language saved as the data property
// "localeLang", translations straight from the configuration tree, font checks, right-to-left text,
// and the observers told of a switch. Main thread only; the observer set has its own lock.
class LocalizationService : public AsyncCoreService, public ILocalizationService {
public:
    static constexpr const char* ActiveLanguagePropertyKey = "localeLang";

    LocalizationService();
    ~LocalizationService() override;
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    const std::shared_ptr<LocalizationConfigNode>& ConfigNode() const { return _controller.Node(); }
    // The property holding the active language's name; null before initialization.
    const std::shared_ptr<SmartProperty<std::string>>& ActiveLanguageProperty() const {
        return activeLanguageProperty;
    }
    // Whether the last initialization lacked something it needed (its log line says what).
    bool IsDegraded() const { return !_degradedReasons.empty(); }

    const ILanguage* ActiveLanguage() const override { return _activeLanguage; }
    const ILanguage* GetLanguage(std::string_view languageName) override;

    std::string GetString(std::string_view key) override;
    std::string GetString(std::string_view key, std::string_view languageName) override;
    std::string GetString(std::string_view key, const ILanguage* language) override;
    std::string GetStringFormat(std::string_view key, const std::vector<std::string>& values) override;
    bool TryGetString(std::string_view key, std::string& value) override;
    bool TryGetString(std::string_view key, std::string_view languageName, std::string& value) override;
    bool TryGetString(std::string_view key, const ILanguage* language, std::string& value) override;
    bool TryGetStringFormat(std::string_view key, std::string& value,
                            const std::vector<std::string>& values) override;

    std::string ApplyBiDi(std::string_view text) override;
    std::string ApplyBiDi(std::string_view text, const ILanguage* language) override;

    void SetActiveLanguage(::Engine::SystemLanguage language) override;
    void SetActiveLanguage(std::string_view name) override;
    void SetActiveLanguage(const ILanguage* language) override;

    std::vector<std::string> GetAllLanguageNames() override;
    std::vector<const ILanguage*> GetAllLanguages() override;
    std::vector<std::string> GetAllLocales(std::string_view languageName) override;
    std::vector<std::string> GetAllLocales() override;
    std::vector<std::string> GetAllStrings(const ILanguage* language) override;
    std::vector<std::string> GetAllStrings() override;

    bool ValidateFont(const ::Engine::Font* font, std::string_view languageName) override;
    bool FontSupportsLanguage(const ::Engine::Font* font, const ILanguage* language) override;
    std::shared_ptr<::Engine::Font>
    ValidateFontForCurrentLanguage(const std::shared_ptr<::Engine::Font>& sourceFont) override;

    void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
    void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
    ::Engine::Event<const ILanguage*>& LanguageChanged() override { return _languageChanged; }

protected:
    // Fails when no language can be made active; with missing extras it runs degraded (and says so in
    // its log line).
    void Initialize(std::function<void(bool)> callback) override;
    // Detaches every observer; the active language and the saved choice stay.
    void Deinitialize(std::function<void()> callback) override;

private:
    struct FontCheck {
        std::vector<std::string> checked;
        std::vector<std::string> supported;
    };

    void LoadBidiData();
    void ResolveStartLanguage();
    void NotifyObservers(const ILanguage* language);
    bool IsRegistered(ILanguageChangeObserver* observer);
    bool ScanTranslations(const ::Engine::Font& font, const std::vector<std::string>& translations) const;

    LocalizationConfigNodeController _controller;
    BidiReorderer _reorderer;
    std::shared_ptr<SmartProperty<std::string>> activeLanguageProperty;
    std::string dataContainerKey;
    const ILanguage* _activeLanguage = nullptr;
    ::Engine::Event<const ILanguage*> _languageChanged;
    std::mutex _observersLock;
    std::vector<ILanguageChangeObserver*> _observers;          // a set kept in registration order
    std::map<std::string, FontCheck, std::less<>> _fontChecks; // by font name
    std::vector<std::string> _degradedReasons;
};

} // namespace Vantrel::Localization
