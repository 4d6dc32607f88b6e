#pragma once
// One level card of a licence chapter window: its number in the chapter, name and description, and
// its stars once played; a level not yet open shows the lock, dimmed. A tap on an open level shows the
// level popup; every tap is reported.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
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

class LicenseLevelCard final : public Engine::Component {
public:
    static constexpr float LockedAlpha = 0.4f;

    Engine::Ref<Vantrel::UI::Label> label; // the level's number in the chapter, two digits
    Engine::Ref<Engine::GameObject> defaultBg; // open, no stars
    Engine::Ref<Engine::GameObject> lockedBg;
    Engine::Ref<Engine::GameObject> finishedBg; // open, with stars
    Engine::Ref<Engine::GameObject> starsParent;
    std::vector<Engine::Ref<Engine::Image>> stars;
    Engine::Ref<Vantrel::UI::Label> levelName; // may be absent
    Engine::Ref<Vantrel::UI::Label> levelDesc; // may be absent
    Engine::Ref<Engine::Image> lockedIcon;
    Engine::Ref<AlphaAnim> transition; // the window's showing fade; may be absent

    // A level is open once passed, or up to the latest level.
    static bool IsOpen(const LevelSystem::Level& level);

    void SetData(std::shared_ptr<LevelSystem::Level> level);
    void OnClick();
    void SetActive(bool active);

    const std::shared_ptr<LevelSystem::Level>& Level() const { return _level; }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<LevelSystem::Level> _level;
};

} // namespace Game
