/*
 * Builds the list of language buttons once, on Awake, by cloning an inactive template under the
 * content and handing each clone its language.
 */
#include "game/menus/LanguagesWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"
#include "game/menus/LanguageButton.h"
#include "game/menus/UIManager.h"

namespace Game {

ENGINE_REFLECT_BASES(LanguagesWindow, "Game.LanguagesWindow", BASES(Vantrel::UI::StandardWindow),
                     FIELD(buttonWidget), FIELD(content));

void LanguagesWindow::Awake() {
    StandardWindow::Awake();
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    // Without the template, the parent or the service the list stays empty, as nothing here builds
    // it later.
    if (!buttonWidget || !content || !localization) return;
    buttonWidget->gameObject()->SetActive(false);
    for (const Vantrel::Localization::ILanguage* language : localization->GetAllLanguages()) {
        LanguageButton* button = Engine::Instantiate(buttonWidget.get(), content->transform());
        button->gameObject()->SetName(language->Name());
        // A clone takes over the template's inactive state, so it is switched on here; SetLanguage
        // then replaces any state that enabling worked out from the default language.
        button->gameObject()->SetActive(true);
        button->SetLanguage(language);
        _buttons.emplace_back(button);
    }
}

void LanguagesWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
