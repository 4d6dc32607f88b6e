#pragma once
// The toast: a short line over everything for a few seconds ("OK", "PURCHASE_PENDING"). Its text is the
// active language's text of a key, or the key itself when the language has none; values fill the text's
// numbered places as typed, never read as format or markup. Registered under the key "GenericTip".
#include "engine/core/Object.h"
#include "framework/ui/HudWindow.h"

#include <string>
#include <vector>

namespace Game {

class AlphaTip;

class GenericTip final : public Vantrel::UI::HudWindow {
public:
    static constexpr const char* Key = "GenericTip";

    Engine::Ref<AlphaTip> tip;

    // The window once it has been created (else the UI service's of that key); null when there is none.
    static GenericTip* Instance();

    // Shows the text of `localeKey` for `duration` seconds, in place of what the toast showed.
    static void Show(const std::string& localeKey, float duration);
    // The same with the key's text filled with `values`.
    static void ShowFormat(const std::string& localeKey, float duration,
                           const std::vector<std::string>& values);

    using Vantrel::UI::HudWindow::Show;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ShowText(const std::string& text, float duration);

    static inline GenericTip* s_instance = nullptr;
};

} // namespace Game
