#pragma once
// The bar across the top of the menu: the experience level with its bar and points, and the wallet's
// coins and gems. Refresh shows a value at once; Update counts to it (what the flying reward icons end
// with), with the counting sound when the value rises. A tap on the coins or the gems opens that
// section of the shop, except over a screen that is only passing through (a race, its summary).
// Registered under the key "TopMenu"; the layers below reach it through UIRequests.
#include "engine/core/Object.h"
#include "framework/ui/HudWindow.h"

#include <string_view>

namespace Vantrel::UI {
class Label;
}

namespace Game {

class NumberAnimator;
class UIProgressBar;

class TopMenu final : public Vantrel::UI::HudWindow {
public:
    static constexpr std::string_view WindowKey = "TopMenu";

    Engine::Ref<Vantrel::UI::Label> expLevel; // the level's number, from 1
    Engine::Ref<NumberAnimator> expsAmount;
    Engine::Ref<NumberAnimator> coinsAmount;
    Engine::Ref<NumberAnimator> gemsAmount;
    Engine::Ref<UIProgressBar> expProgress; // the way through the level

    // The bar once it has been created; null before and after.
    static TopMenu* Instance();

    void RefreshExps();
    void RefreshCoins();
    void RefreshGems();
    // Nothing without a game manager.
    void UpdateExps();
    void UpdateCoins();
    void UpdateGems();

    void OnGemsClick();
    void OnCoinsClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return true; } // for Start

private:
    static inline Engine::Ref<TopMenu> s_instance;
};

} // namespace Game
