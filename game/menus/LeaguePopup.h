#pragma once
// The popup at the end of a league cycle: it reveals, one by one, its title, the player's place and
// tier and each reward of the band (the coins and gems counting up, the keys), then lets itself be
// closed; closing flies the rewards to the top bar. Registered under the key "LeaguePopup".
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/ModalWindow.h"
#include "game/progression/League.h"

#include <optional>

namespace Engine {
class Button;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
} // namespace Vantrel::UI

namespace Game {

class AlphaAnim;
class AlphaTip;
class NumberAnimator;

class LeaguePopup final : public Vantrel::UI::ModalWindow {
public:
    static constexpr const char* Key = "LeaguePopup";
    // Real seconds after the title, after the place and tier, and after each reward.
    static constexpr float TitleSeconds = 0.85f;
    static constexpr float PositionSeconds = 0.4f;
    static constexpr float RewardSeconds = 0.8f;

    Engine::Ref<AlphaAnim> title;
    Engine::Ref<AlphaAnim> rewards;
    Engine::Ref<AlphaAnim> coinsReward;
    Engine::Ref<AlphaAnim> gemsReward;
    Engine::Ref<AlphaAnim> normalKeyReward;
    Engine::Ref<AlphaAnim> superKeyReward;
    Engine::Ref<AlphaTip> position;
    Engine::Ref<AlphaTip> tier;
    Engine::Ref<Vantrel::UI::Label> tierTip;
    Engine::Ref<Engine::Transform> coinsIcon;
    Engine::Ref<Engine::Transform> gemsIcon;
    Engine::Ref<Engine::Transform> normalKeyIcon;
    Engine::Ref<Engine::Transform> superKeyIcon;
    Engine::Ref<NumberAnimator> coinsAmount;
    Engine::Ref<NumberAnimator> gemsAmount;
    Engine::Ref<Engine::Button> closeBtn;

    // The window "LeaguePopup" of the UI service, fetched once and kept; null when there is none.
    static LeaguePopup* Instance();

    // Opens the popup on the 1-based place and the band it earned.
    void Show(int position, const League::Reward& reward);
    void OnCloseClick();

    int Position() const { return _position; }
    const std::optional<League::Reward>& Reward() const { return _reward; }
    // The reveal has finished and the popup may be closed.
    bool Revealed() const { return _revealed; }

    using Vantrel::UI::ModalWindow::Show;

protected:
    void Awake() override;
    void OnWillShow() override;
    void OnShown() override;
    void OnWillHide() override;

private:
    Engine::Routine Animate();

    int _position = 0;
    std::optional<League::Reward> _reward;
    bool _revealed = false;
};

} // namespace Game
