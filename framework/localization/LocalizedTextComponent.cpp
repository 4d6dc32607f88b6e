/*
 * Connects one composed text to two event sources: its own ValueUpdated event and the localization
 * service's language changes. Start leads through Initialize to Refresh, which marks the text
 * dirty; the recomposed value then comes back through OnValueUpdated to TextUpdated. Two flags
 * record which connections exist, so Initialize and Deinitialize can each run more than once, and
 * the destructor can repeat what OnDestroy did.
 */
#include "framework/localization/LocalizedTextComponent.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"

namespace Vantrel::Localization {

ENGINE_REFLECT_BASES(LocalizedTextComponent, "Vantrel.Localization.LocalizedTextComponent",
                     BASES(::Engine::Component, ILanguageChangeObserver), FIELD(localizedText));
ENGINE_REFLECT_INTERFACE(ILanguageChangeObserver, "Vantrel.Localization.ILanguageChangeObserver");

LocalizedTextComponent::~LocalizedTextComponent() {
    // The qualified name makes plain that no override runs here: the derived part of the object is
    // already gone.
    LocalizedTextComponent::Deinitialize();
}

void LocalizedTextComponent::Start() {
    Initialize();
    Refresh();
}

void LocalizedTextComponent::OnDestroy() {
    Deinitialize();
}

void LocalizedTextComponent::Initialize() {
    // The flag keeps a second Initialize from adding the handler again, which would call
    // TextUpdated twice per change.
    if (!_followingText) {
        localizedText.ValueUpdated.Add(
            ::Engine::Event<>::Handler(this, &LocalizedTextComponent::OnValueUpdated));
        _followingText = true;
    }
    // The registration flag is not set here but in OnRegisteredToLanguageChanges, the observer
    // callback.
    ILocalizationService* service = CoreSeam::GetService<ILocalizationService>();
    if (service != nullptr && !_registeredInLocalizationService)
        service->RegisterILanguageChangeObserver(this);
    Refresh();
}

void LocalizedTextComponent::Deinitialize() {
    ILocalizationService* service = CoreSeam::GetService<ILocalizationService>();
    if (service != nullptr && _registeredInLocalizationService)
        service->UnregisterILanguageChangeObserver(this);
    if (_followingText) {
        localizedText.ValueUpdated.Remove(
            ::Engine::Event<>::Handler(this, &LocalizedTextComponent::OnValueUpdated));
        _followingText = false;
    }
}

void LocalizedTextComponent::OnLanguageChanged(const ILanguage*) {
    Refresh();
}

void LocalizedTextComponent::OnLanguageChanged(std::string_view) {
    Refresh();
}

void LocalizedTextComponent::Refresh() {
    // Marking the text dirty recomposes it at once (outside a batch edit), which reaches TextUpdated
    // through ValueUpdated; inside a batch edit the last EndBatchEdit does.
    localizedText.MarkDirty();
    // While following, the event has already led to TextUpdated, so a direct call here would
    // report the same value twice.
    if (!_followingText) TextUpdated();
}

} // namespace Vantrel::Localization
