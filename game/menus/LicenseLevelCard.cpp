/*
 * Draws one level of a chapter and offers it for play through the level popup. SetData asks IsOpen
 * once and derives the lock, the background, the stars and the dimming from the answer. OnClick
 * asks IsOpen again instead of relying on what was drawn, so a level opened since the last fill
 * already responds. The stored level is drawn anew whenever the card is enabled.
 */
#include "game/menus/LicenseLevelCard.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/core/helpers/AlphaAnim.h"
#include "framework/ui/Label.h"
#include "game/menus/LevelPopup.h"
#include "game/menus/UIManager.h"
#include "game/progression/LicenseSystem.h"

#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT(LicenseLevelCard, "Game.LicenseLevelCard", FIELD(label), FIELD(defaultBg), FIELD(lockedBg),
               FIELD(finishedBg), FIELD(starsParent), FIELD(stars), FIELD(levelName), FIELD(levelDesc),
               FIELD(lockedIcon), FIELD(transition));

namespace {

void ShowLevelPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLevelAlpha(Engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    Engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

} // namespace

// With the latest level 7, levels up to 7 are open and level 8 is open only if it was passed.
// Passed levels stay open even when there is no latest level.
bool LicenseLevelCard::IsOpen(const LevelSystem::Level& level) {
    const std::shared_ptr<LevelSystem::Level> latest = LicenseSystem::LatestLevel();
    return level.Finished() || (latest && level.id <= latest->id);
}

void LicenseLevelCard::Awake() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.Add(Engine::Delegate<void()>(this, &LicenseLevelCard::OnClick));
}

void LicenseLevelCard::OnEnable() {
    if (_level) SetData(_level);
}

void LicenseLevelCard::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void LicenseLevelCard::SetData(std::shared_ptr<LevelSystem::Level> level) {
    if (!level) return;
    const int starCount = level->Stars();
    const bool open = IsOpen(*level);
    if (lockedIcon) lockedIcon->SetEnabled(!open);
    // Exactly one of the three backgrounds is on: locked, open with at least one star, or open
    // with none.
    ShowLevelPart(lockedBg, !open);
    ShowLevelPart(finishedBg, open && starCount >= 1);
    ShowLevelPart(defaultBg, open && starCount < 1);
    ShowLevelPart(starsParent, open);
    const float alpha = open ? 1.0f : LockedAlpha;
    // With two stars, images 0 and 1 are lit and image 2 is off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetEnabled(static_cast<int>(i) < starCount);
    if (levelName && levelDesc) {
        SetLevelAlpha(levelName.get(), alpha);
        SetLevelAlpha(levelDesc.get(), alpha);
    }
    // The number comes from the card's place under its parent, not from the level's id: sibling
    // index 2 gives "03". Any object placed ahead of the cards shifts the numbers.
    if (label) label->SetTextDirectly(Engine::Format("{0:D2}", transform()->GetSiblingIndex() + 1));
    if (levelName) levelName->SetText("LEVEL_NAME_" + std::to_string(level->id));
    if (levelDesc) levelDesc->SetText("LEVEL_DESC_" + std::to_string(level->id));
    _level = std::move(level);
}

void LicenseLevelCard::OnClick() {
    if (!_level) return;
    // Reported before the check for an open level; placed after it, taps on locked cards would be
    // lost.
    UIManager::ReportElementClick("level", "chapter_" + std::to_string(_level->chapter),
                                  "level_" + std::to_string(_level->id));
    if (!IsOpen(*_level)) return;
    if (LevelPopup* popup = LevelPopup::Instance()) {
        // The callback captures this copy rather than the card, so it does not depend on the card
        // being refilled or destroyed meanwhile.
        std::shared_ptr<LevelSystem::Level> level = _level;
        popup->Show(level, [level] { LicenseSystem::StartLevel(level, true); });
    }
}

} // namespace Game
