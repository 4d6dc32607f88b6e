/*
 * Shows a chapter's name and switches its two backgrounds in opposition, on with one and off with
 * the other; a reference left unset is skipped and the rest still updates.
 */
#include "game/menus/ChapterName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"

namespace Game {

ENGINE_REFLECT_BASES(ChapterName, "Game.ChapterName", BASES(Engine::Component), FIELD(inactiveBg), FIELD(activeBg),
                     FIELD(nameLabel));

void ChapterName::Init(const std::string& localeKey) {
    if (nameLabel) nameLabel->SetText(localeKey);
}

void ChapterName::SetChapterUnlocked(bool unlocked) {
    if (activeBg) activeBg->SetActive(unlocked);
    if (inactiveBg) inactiveBg->SetActive(!unlocked);
}

} // namespace Game
