#pragma once
// The race summary's panel for a story chapter: won or failed (and why: wrecked, out of time, or quit),
// the stages reached out of the chapter's stages, then the experience and coins the race paid, each
// counted in, and the buttons. The reveal runs in real time, so it plays while the game stands still.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class NumberAnimator;

class ChapterSummary final : public Engine::Component {
public:
    static constexpr float ResultAnimationDelay = 0.4f; // real seconds
    static constexpr float RewardAnimationDelay = 0.8f;

    Engine::Ref<Engine::GameObject> titleSuccess;
    Engine::Ref<Engine::GameObject> titleFail;
    Engine::Ref<Engine::GameObject> damagedLabel;
    Engine::Ref<Engine::GameObject> timeoutLabel;
    Engine::Ref<Engine::GameObject> quitedLabel;
    Engine::Ref<Engine::GameObject> damagedTip;
    Engine::Ref<Engine::GameObject> timeoutTip;
    Engine::Ref<AlphaAnim> result;
    Engine::Ref<Vantrel::UI::Label> stageLabel;
    Engine::Ref<Vantrel::UI::Label> totalStageLabel;
    Engine::Ref<AlphaAnim> rewards;
    Engine::Ref<AlphaAnim> expsReward;
    Engine::Ref<AlphaAnim> coinsReward;
    Engine::Ref<AlphaAnim> buttons;
    Engine::Ref<Engine::GameObject> expsIcon;
    Engine::Ref<Engine::GameObject> coinsIcon;
    Engine::Ref<NumberAnimator> expsAmount;
    Engine::Ref<NumberAnimator> coinsAmount;
    Engine::Ref<Engine::GameObject> playbackBtn;
    Engine::Ref<Engine::GameObject> restartBtn;
    Engine::Ref<Engine::GameObject> okBtn;

    // Fills the panel from the chapter's summary, everything still hidden, and starts the reveal.
    void ShowResult();
    Engine::Routine PlayAnimation();

    void OnPlaybackClick();
    void OnRestartClick();
    // Flies the rewards to their counters and leaves the race; once per showing.
    void OnOkClick();
    // The buttons have come up.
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
