/*
 * Turns a chapter's levels into one card's look and its reaction to a tap. SetData derives three
 * states from the level list and the latest level, switches on exactly one of the backgrounds, and
 * stores the chapter at the end. OnEnable runs the same fill again from the stored chapter, so
 * progress made while the card was off shows up when it comes back. OnClick goes by the
 * availability that the last fill left behind.
 */
#include "game/menus/LicenseChapterCard.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/core/helpers/AlphaAnim.h"
#include "framework/ui/Label.h"
#include "game/menus/LicenseChapterWindow.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/LicenseSystem.h"

#include <algorithm>
#include <utility>

namespace Game {

ENGINE_REFLECT(ChapterIcon, "Game.ChapterIcon", FIELD(sprite), FIELD(chapter));
ENGINE_REFLECT(LicenseChapterCard, "Game.LicenseChapterCard", FIELD(transition), FIELD(defaultBg), FIELD(lockedBg),
               FIELD(finishedBg), FIELD(licenseName), FIELD(progressSlider), FIELD(tierIcon), FIELD(tierIcons));

namespace {

void ShowLicensePart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLicenseCardAlpha(Engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    Engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

} // namespace

void LicenseChapterCard::Awake() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.Add(Engine::Delegate<void()>(this, &LicenseChapterCard::OnClick));
}

void LicenseChapterCard::OnEnable() {
    if (_chapter) SetData(_chapter);
}

void LicenseChapterCard::SetData(std::shared_ptr<LevelSystem::Chapter> chapter) {
    if (!chapter) return;
    const std::shared_ptr<LevelSystem::Level> latest = LicenseSystem::LatestLevel();
    const auto& levels = chapter->levels;
    // One level at or below the latest id is enough: with the latest level 12, a chapter of levels
    // 11 to 20 is available and one starting at 21 is not. Without a latest level nothing is
    // available.
    _available = latest && std::any_of(levels.begin(), levels.end(), [&](const std::shared_ptr<LevelSystem::Level>& level) {
                     return level && level->id <= latest->id;
                 });
    // Null entries count as completed here, and an empty list gives true. This state wins over the
    // other two backgrounds, while the alpha and the tap still follow _available.
    const bool allStars = std::all_of(levels.begin(), levels.end(), [](const std::shared_ptr<LevelSystem::Level>& level) {
        return !level || level->Completed();
    });
    const auto passed = std::count_if(levels.begin(), levels.end(), [](const std::shared_ptr<LevelSystem::Level>& level) {
        return level && level->Finished();
    });

    ShowLicensePart(finishedBg, allStars);
    ShowLicensePart(defaultBg, !allStars && _available);
    ShowLicensePart(lockedBg, !allStars && !_available);
    if (progressSlider) {
        progressSlider->gameObject()->SetActive(!allStars && _available);
        // An empty chapter would divide by zero, so its bar is left alone. Otherwise 3 levels
        // passed out of 12 fill it to 0.25.
        if (!levels.empty())
            progressSlider->UpdateFill(static_cast<float>(passed) / static_cast<float>(levels.size()), false, 0.0f);
    }
    const float alpha = _available ? 1.0f : LockedAlpha;
    SetLicenseCardAlpha(licenseName.get(), alpha);
    SetLicenseCardAlpha(tierIcon.get(), alpha);

    if (licenseName) licenseName->SetText(LicenseSystem::GetLocaleString(chapter->id));
    if (tierIcon) {
        // The chapter's own icon, else the first one; none when the list is empty.
        const auto own = std::find_if(tierIcons.begin(), tierIcons.end(),
                                      [&](const ChapterIcon& icon) { return icon.chapter == chapter->id; });
        const ChapterIcon* icon = own != tierIcons.end() ? &*own : (tierIcons.empty() ? nullptr : &tierIcons.front());
        tierIcon->SetSprite(icon ? icon->sprite : nullptr);
        tierIcon->SetEnabled(icon && icon->sprite);
    }
    // Moved last, because the lines above still read chapter.
    _chapter = std::move(chapter);
}

void LicenseChapterCard::OnClick() {
    if (_chapter && _available) LicenseChapterWindow::Show(_chapter);
}

} // namespace Game
