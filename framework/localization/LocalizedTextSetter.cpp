/*
 * Moves a key from the older field into the composed text, then lets the base class follow that
 * text, and passes each composed value to the textChanged listeners. The move has to come before
 * the base Initialize, whose refresh composes the text for the first time.
 */
#include "framework/localization/LocalizedTextSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Localization {

ENGINE_REFLECT_BASES(LocalizedTextSetter, "Vantrel.Localization.LocalizedTextSetter",
                     BASES(LocalizedTextComponent), FIELD(localizedStringKey));
ENGINE_REFLECT_BASES(LocaleTextSetter, "Vantrel.Localization.LocaleTextSetter", BASES(LocalizedTextSetter));

void LocalizedTextSetter::Initialize() {
    if (!localizedStringKey.empty()) {
        // With key "menu.play" and an empty entry, the entry takes the key and the old field is
        // cleared, so a later Initialize finds nothing to move. A filled entry wins: the old key
        // stays where it is and the error is logged again at each Initialize.
        if (localizedText.localizedEntry.Value().empty()) {
            localizedText.localizedEntry = LocalizedEntry(localizedStringKey);
            localizedText.localizedTextParams.clear();
            localizedStringKey.clear();
        } else {
            Log::ErrorFormat(gameObject(),
                             "LocalizedTextSetter contains legacy localization key ({0}), but it cannot be "
                             "restored to already filled localizedText ({1}).",
                             localizedStringKey, localizedText.localizedEntry.localizedStringKey);
        }
    }
    LocalizedTextComponent::Initialize();
}

void LocalizedTextSetter::TextUpdated() {
    textChanged(localizedText.Value());
}

} // namespace Vantrel::Localization
