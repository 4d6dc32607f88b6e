#pragma once
// One licence chapter: its levels as cards, the licence and box it rewards (locked or claimed), and the
// play button for its next level. Opening it hands out what is due, at most one grant a showing: the
// licence once every level is passed, then the Advanced box once every level has three stars.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/progression/LevelSystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class LicenseLevelCard;
class ScrollHelper;

class LicenseChapterWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "LicenseChapter";
    static constexpr float ShowingDelay = 0.02f;

    Engine::Ref<LicenseLevelCard> cardWidget; // cloned for each level
    Engine::Ref<Engine::GameObject> licenseLockedButton;
    Engine::Ref<Engine::GameObject> licenseClaimedButton;
    Engine::Ref<Engine::GameObject> boxLockedButton;
    Engine::Ref<Engine::GameObject> boxClaimedButton;
    Engine::Ref<Engine::GameObject> boxLockedImage; // the box flies from here when granted
    Engine::Ref<Engine::GameObject> boxOpenedImage;
    Engine::Ref<Vantrel::UI::Label> chapterName;
    Engine::Ref<Engine::RectTransform> content; // parent of the level cards
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Engine::Button> playButton;

    // Remembers the chapter and shows the window with its transition.
    static void Show(std::shared_ptr<LevelSystem::Chapter> chapter);
    using StandardWindow::Show;
    // The chapter shown (or to show).
    static const std::shared_ptr<LevelSystem::Chapter>& ShownChapter();
    // The chapter's first level not passed, else its last; null for an empty chapter.
    static std::shared_ptr<LevelSystem::Level> NextLevel(const LevelSystem::Chapter& chapter);

    void OnPlayClick();
    void UpdateRewards();
    void GiveLicense();
    void GiveBox();

    const std::vector<Engine::Ref<LicenseLevelCard>>& Cards() const { return _cards; }

    // Escape: back one screen through the UI manager, so the history forgets this one.
    void ProcessBackRequest() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnWillShow() override;
    void OnShown() override;

private:
    // Fills the level cards and the rewards from the chapter, and shows the cards one after another.
    void Refresh();
    Engine::Routine ShowCards();
    void ScrollToNextLevel();

    std::vector<Engine::Ref<LicenseLevelCard>> _cards;
    static inline std::shared_ptr<LevelSystem::Chapter> _chapter;
};

} // namespace Game
