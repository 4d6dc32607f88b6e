#pragma once
// The race summary's panel for a licence level: passed or failed, the level's goal rows with the stars
// of this run, the big stars lit one by one with their sounds, then the experience and coins counted in,
// and the buttons. The reveal runs in real time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

namespace Engine {
class Animation;
class GameObject;
} // namespace Engine

namespace Game {

class AlphaAnim;
class LevelGoalWidget;
class NumberAnimator;

class LevelSummary final : public Engine::Component {
public:
    static constexpr float StarAnimationDelay = 0.4f; // real seconds
    static constexpr float RewardAnimationDelay = 0.8f;

    Engine::Ref<Engine::GameObject> titleSuccess;
    Engine::Ref<Engine::GameObject> titleFail;
    Engine::Ref<Engine::Animation> fullStarCenter;
    Engine::Ref<Engine::Animation> fullStarLeft;
    Engine::Ref<Engine::Animation> fullStarRight;
    std::vector<Engine::Ref<LevelGoalWidget>> goalWidgets;
    Engine::Ref<AlphaAnim> rewards;
    Engine::Ref<AlphaAnim> expsReward;
    Engine::Ref<Engine::GameObject> expsIcon;
    Engine::Ref<NumberAnimator> expsAmount;
    Engine::Ref<AlphaAnim> coinsReward;
    Engine::Ref<Engine::GameObject> coinsIcon;
    Engine::Ref<NumberAnimator> coinsAmount;
    Engine::Ref<AlphaAnim> buttons;
    Engine::Ref<Engine::GameObject> playbackBtn;
    Engine::Ref<Engine::GameObject> restartBtn;
    Engine::Ref<Engine::GameObject> okBtn;

    void ShowResult();
    Engine::Routine PlayAnimation();

    void OnPlaybackClick();
    void OnRestartClick();
    void OnOkClick();
    bool ButtonsShown() const { return _buttonsShown; }

protected:
    void Awake() override;
    // A reveal asked for while the panel was off starts as it comes on.
    void OnEnable() override;

private:
    bool _listening = false;
    bool _revealPending = false;
    bool _buttonsShown = false;
    bool _confirmed = false;
};

} // namespace Game
