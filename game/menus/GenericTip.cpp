/*
 * Resolves a key to the active language's text and puts it on the toast window. Both public
 * entries end in ShowText, which finds the window, makes it visible and replaces the running tip.
 * The window registers itself in Awake and withdraws in OnDestroy; until then Instance asks the UI
 * service.
 */
#include "game/menus/GenericTip.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/race/hud/AlphaTip.h"

namespace Game {

namespace {

Vantrel::Localization::ILocalizationService* Localization() {
    return Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
}

} // namespace

GenericTip* GenericTip::Instance() {
    // A failed lookup is not remembered, so a window created later is still found. The cast gives
    // null when the key belongs to a window of another class.
    if (!s_instance)
        if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>())
            s_instance = dynamic_cast<GenericTip*>(ui->GetWindow(Key));
    return s_instance;
}

void GenericTip::Awake() {
    HudWindow::Awake();
    s_instance = this;
    // The text may carry a player's name: it shows as typed, markup included.
    if (tip && tip->info) tip->info->SetSupportRichText(false);
}

void GenericTip::OnDestroy() {
    // Only the registered window clears the pointer, so an older one destroyed after its
    // successor's Awake leaves the successor in place.
    if (s_instance == this) s_instance = nullptr;
    HudWindow::OnDestroy();
}

void GenericTip::Show(const std::string& localeKey, float duration) {
    ShowText(LocalizedText(localeKey), duration);
}

void GenericTip::ShowFormat(const std::string& localeKey, float duration,
                            const std::vector<std::string>& values) {
    std::string text;
    // The lookup only tells whether the key exists; its text is then replaced by the filled one.
    // For a missing key the bare key is shown and the values are dropped.
    auto* localization = Localization();
    // The values go in as typed: the format is the key's text, never a value.
    if (localization && localization->TryGetString(localeKey, text))
        text = localization->GetStringFormat(localeKey, values);
    else
        text = localeKey;
    ShowText(text, duration);
}

void GenericTip::ShowText(const std::string& text, float duration) {
    GenericTip* window = Instance();
    if (!window || !window->tip) return;
    if (!window->IsVisible() && !window->IsShowing()) window->ShowWithoutTransition();
    if (window->tip->info) window->tip->info->SetSupportRichText(false);
    // Ends the previous tip first, so that the new text gets its own full duration.
    window->tip->Hide(true);
    window->tip->ShowText(text, duration);
}

ENGINE_REFLECT_BASES(GenericTip, "Game.GenericTip", BASES(Vantrel::UI::HudWindow), FIELD(tip));

} // namespace Game
