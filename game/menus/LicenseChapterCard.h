#pragma once
// One card of the licence window: a licence chapter's name and icon, its progress of levels passed, and
// a background for an available, a locked and a fully starred chapter. A locked chapter is dimmed and
// opens nothing; a tap on an available one opens its chapter window.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/progression/LevelSystem.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class UIProgressBar;

// A licence's icon and the chapter id it belongs to.
struct ChapterIcon {
    std::shared_ptr<Engine::Sprite> sprite;
    int chapter = 0;
};

class LicenseChapterCard final : public Engine::Component {
public:
    // The alpha of a locked chapter's name and icon.
    static constexpr float LockedAlpha = 0.4f;

    Engine::Ref<AlphaAnim> transition; // the window's showing fade; may be absent
    Engine::Ref<Engine::GameObject> defaultBg;
    Engine::Ref<Engine::GameObject> lockedBg;
    Engine::Ref<Engine::GameObject> finishedBg;
    Engine::Ref<Vantrel::UI::Label> licenseName;
    Engine::Ref<UIProgressBar> progressSlider; // share of the levels passed
    Engine::Ref<Engine::Image> tierIcon;
    std::vector<ChapterIcon> tierIcons;

    void SetData(std::shared_ptr<LevelSystem::Chapter> chapter);
    // Opens the chapter's window when the card is available.
    void OnClick();

    // Some level of the chapter is open.
    bool Available() const { return _available; }
    const std::shared_ptr<LevelSystem::Chapter>& Chapter() const { return _chapter; }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<LevelSystem::Chapter> _chapter;
    bool _available = false;
};

} // namespace Game
