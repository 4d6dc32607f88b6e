/*
 * Shows the experience and wallet values that ExpSystem and ShopSystem hold, reading them afresh
 * on each call. Start fills every readout once; after that the coins and gems are redrawn through
 * UIRequests hooks, which look the bar up by its static reference at each call and do nothing
 * while there is none. The experience readouts have no hook here. Taps go the other way, from the
 * counters' buttons through the command registry to the shop.
 */
#include "game/menus/TopMenu.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/ShopWindow.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(TopMenu, "Game.TopMenu", BASES(Vantrel::UI::HudWindow), FIELD(expLevel),
                     FIELD(expsAmount), FIELD(coinsAmount), FIELD(gemsAmount), FIELD(expProgress));

namespace {

// Counts a counter to `value`, with the counting sound only when it goes up.
void CountTo(NumberAnimator* amount, int value) {
    if (amount == nullptr) return;
    const float to = static_cast<float>(value);
    // The comparison uses the counter's value before this call: from 100 to 150 counts with the
    // sound, to 80 or to an unchanged 100 without it.
    amount->SetValue(to, true, 0.0f, to > amount->Value());
}

// A tap on a counter opens the shop on its section, unless the screen is one passing through.
void OpenShopSection(ShopWindow::Section section) {
    if (UIManager::IsPeculiarInterface(UIManager::CurrentInterface())) return;
    ShopWindow::ShowSection(section);
}

} // namespace

TopMenu* TopMenu::Instance() {
    return s_instance.get();
}

void TopMenu::Awake() {
    HudWindow::Awake();
    // A later bar takes the reference over from an earlier one.
    s_instance = Engine::Ref<TopMenu>(this);
}

void TopMenu::Start() {
    HudWindow::Start();
    RefreshExps();
    RefreshCoins();
    RefreshGems();
}

void TopMenu::OnDestroy() {
    // If a newer bar has already taken the reference, the end of the old one must not clear it, or
    // the hooks would stop reaching the new bar.
    if (s_instance.get() == this) s_instance = nullptr;
    HudWindow::OnDestroy();
}

void TopMenu::RefreshExps() {
    // Ids count from 0, so id 0 is shown as level 1.
    if (expLevel) expLevel->SetTextDirectly(std::to_string(ExpSystem::CurrentId() + 1));
    if (expProgress) expProgress->UpdateFill(ExpSystem::Progress(), false, 0.0f);
    if (expsAmount) expsAmount->SetValue(static_cast<float>(ExpSystem::Exp()));
}

void TopMenu::RefreshCoins() {
    if (coinsAmount) coinsAmount->SetValue(static_cast<float>(ShopSystem::Coins()));
}

void TopMenu::RefreshGems() {
    if (gemsAmount) gemsAmount->SetValue(static_cast<float>(ShopSystem::Gems()));
}

void TopMenu::UpdateExps() {
    if (!RaceFlow::HasManager()) return;
    CountTo(expsAmount.get(), ExpSystem::Exp());
    if (expLevel) expLevel->SetTextDirectly(std::to_string(ExpSystem::CurrentId() + 1));
    if (expProgress) expProgress->UpdateFill(ExpSystem::Progress(), true, 0.0f);
}

void TopMenu::UpdateCoins() {
    if (!RaceFlow::HasManager()) return;
    CountTo(coinsAmount.get(), ShopSystem::Coins());
}

void TopMenu::UpdateGems() {
    if (!RaceFlow::HasManager()) return;
    CountTo(gemsAmount.get(), ShopSystem::Gems());
}

void TopMenu::OnGemsClick() {
    OpenShopSection(ShopWindow::Section::Gems);
}

void TopMenu::OnCoinsClick() {
    OpenShopSection(ShopWindow::Section::Coins);
}

namespace {
// The counters' buttons call the taps by name; the wallet below the menus refreshes the bar through the
// UI requests.
[[maybe_unused]] const bool kTopMenuHooksFilled = [] {
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&TopMenu::OnGemsClick>("Game.TopMenu", "OnGemsClick");
    registry.Register<&TopMenu::OnCoinsClick>("Game.TopMenu", "OnCoinsClick");
    // The hooks are filled during static initialization, when no bar has been created, so each one
    // fetches the bar when it is called instead of capturing it.
    UIRequests::RefreshCoins = [] {
        if (TopMenu* bar = TopMenu::Instance()) bar->RefreshCoins();
    };
    UIRequests::RefreshGems = [] {
        if (TopMenu* bar = TopMenu::Instance()) bar->RefreshGems();
    };
    UIRequests::UpdateCoins = [] {
        if (TopMenu* bar = TopMenu::Instance()) bar->UpdateCoins();
    };
    UIRequests::UpdateGems = [] {
        if (TopMenu* bar = TopMenu::Instance()) bar->UpdateGems();
    };
    return true;
}();
} // namespace

} // namespace Game
