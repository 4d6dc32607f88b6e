#pragma once

#include "engine/core/Component.h"
#include "framework/kernel/localization/LocalizedText.h"
#include "framework/localization/ILanguageChangeObserver.h"

namespace Vantrel::Localization {

// A scene component that keeps a composed localized text current: it recomposes the text when the
// language changes and hands each new value to TextUpdated.
class LocalizedTextComponent : public ::Engine::Component, public ILanguageChangeObserver {
public:
    LocalizedText localizedText;

    LocalizedTextComponent() = default;
    // A component destroyed without OnDestroy (its scene torn down) still leaves the service.
    ~LocalizedTextComponent() override;

    LocalizedText& Text() { return localizedText; }
    bool RegisteredInLocalizationService() const { return _registeredInLocalizationService; }

    void OnRegisteredToLanguageChanges() override { _registeredInLocalizationService = true; }
    void OnUnregisteredFromLanguageChanges() override { _registeredInLocalizationService = false; }
    void OnLanguageChanged(const ILanguage* language) override;
    void OnLanguageChanged(std::string_view language) override;

    // Follows the composed text and registers with the localization service, then refreshes.
    virtual void Initialize();
    // Unregisters and stops following the text.
    virtual void Deinitialize();
    // Called with every new composed value.
    virtual void TextUpdated() = 0;

protected:
    void Start() override;
    void OnDestroy() override;

    // Marks the text dirty (recomposing it now) and passes the value on.
    void Refresh();

private:
    void OnValueUpdated() { TextUpdated(); }

    bool _registeredInLocalizationService = false;
    bool _followingText = false;
};

} // namespace Vantrel::Localization
