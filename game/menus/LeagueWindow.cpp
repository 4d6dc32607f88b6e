/*
 * Draws the current league division as one scrolling list of reward headers and member rows. Awake
 * subscribes to the menu, league and level events, and OnDivisionUpdate does the drawing, taking
 * widgets from two growing pools and putting them in order. The kept tier, division id and player
 * index limit text changes and jumps to what has really changed. Once a cycle has ended the
 * rewards are either claimed with the button or, for a player without a time, given at once.
 */
#include "game/menus/LeagueWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/ChangeNamePopup.h"
#include "game/menus/GenericTip.h"
#include "game/menus/LeaguePlayer.h"
#include "game/menus/LeagueReward.h"
#include "game/menus/LoadingWindow.h"
#include "game/menus/MainMenu.h"
#include "game/online/MatchSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/League.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LeagueWindow, "Game.LeagueWindow", BASES(ContentSliderItem), FIELD(lockedPanel),
                     FIELD(matchPanel), FIELD(unlockTip), FIELD(currentLevel), FIELD(tierName), FIELD(ruleName),
                     FIELD(countdown), FIELD(themeImage), FIELD(scrollHelper), FIELD(playerList),
                     FIELD(rewardWidget), FIELD(playerWidget), FIELD(separator), FIELD(loading),
                     FIELD(raceButton), FIELD(claimButton));

namespace {

// Text joined stepwise: GCC 12 at -O3 misreads a literal added to a temporary string as an overlap.
std::string JoinedOnPage(std::string head, const std::string& tail) {
    head += tail;
    return head;
}

Engine::Ref<LeagueWindow> s_leagueInstance;

// The handlers are registered under these strings, which do not follow a rename of the class or
// its methods.
[[maybe_unused]] const bool s_leagueCommandsRegistered = [] {
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&LeagueWindow::OnRaceClick>("Game.LeagueWindow", "OnRaceClick");
    registry.Register<&LeagueWindow::OnClaimClick>("Game.LeagueWindow", "OnClaimClick");
    return true;
}();

// What the league asks of the screens: filled when the program starts.
[[maybe_unused]] const bool kLeagueScreenHooksFilled = [] {
    League::ShowNameConfirmation = [](std::function<void()> callback) {
        if (ChangeNamePopup* popup = ChangeNamePopup::Instance()) popup->Show(true, std::move(callback));
    };
    League::ShowRaceInfo = [](const std::vector<RaceGhost>& ghosts) {
        if (LoadingWindow* window = LoadingWindow::Find()) window->ShowRaceInfo(ghosts);
    };
    League::ShowTipFormat = [](const std::string& key, float seconds, const std::vector<std::string>& values) {
        GenericTip::ShowFormat(key, seconds, values);
    };
    return true;
}();

} // namespace

LeagueWindow* LeagueWindow::Instance() {
    return s_leagueInstance.get();
}

void LeagueWindow::Awake() {
    s_leagueInstance = this;
    ShowLocked();
    // Levels count from zero inside and from one on screen: an unlockLevel of 4 reads as 5.
    if (unlockTip) unlockTip->SetParameter(0, std::to_string(League::Config().unlockLevel + 1));
    if (countdown) countdown->SetEnabled(false);
    if (tierName) tierName->SetEnabled(false);
    ContentSliderItem::OnWillShow.Add(Engine::Delegate<void()>(this, &LeagueWindow::OnPageWillShow));
    // The menu, league and level events are static and outlive this window, so OnDestroy has to
    // take each handler off again with the same object and method.
    MainMenu::OnDragStart.Add(Engine::Delegate<void()>(this, &LeagueWindow::OnMenuDragStart));
    MainMenu::OnDragEnd.Add(Engine::Delegate<void()>(this, &LeagueWindow::OnMenuDragEnd));
    League::OnDivisionUpdate.Add(Engine::Delegate<void()>(this, &LeagueWindow::OnDivisionUpdate));
    League::OnRequestError.Add(Engine::Delegate<void(const RequestError&)>(this, &LeagueWindow::OnRequestError));
    ExpSystem::OnLevelChange.Add(Engine::Delegate<void()>(this, &LeagueWindow::OnLevelChange));
    _subscribed = true;
}

void LeagueWindow::OnDestroy() {
    // Set only at the end of Awake, so nothing is removed that was not added.
    if (_subscribed) {
        ContentSliderItem::OnWillShow.Remove(Engine::Delegate<void()>(this, &LeagueWindow::OnPageWillShow));
        MainMenu::OnDragStart.Remove(Engine::Delegate<void()>(this, &LeagueWindow::OnMenuDragStart));
        MainMenu::OnDragEnd.Remove(Engine::Delegate<void()>(this, &LeagueWindow::OnMenuDragEnd));
        League::OnDivisionUpdate.Remove(Engine::Delegate<void()>(this, &LeagueWindow::OnDivisionUpdate));
        League::OnRequestError.Remove(Engine::Delegate<void(const RequestError&)>(this, &LeagueWindow::OnRequestError));
        ExpSystem::OnLevelChange.Remove(Engine::Delegate<void()>(this, &LeagueWindow::OnLevelChange));
        _subscribed = false;
    }
    // A newer window may already have taken the slot in its own Awake; it is left alone then.
    if (s_leagueInstance.get() == this) s_leagueInstance = {};
}

void LeagueWindow::OnEnable() {
    UpdateDivision();
}

void LeagueWindow::OnPageWillShow() {
    // Lets the page report one error again each time it is shown.
    _errorShown = false;
    UpdateDivision();
}

void LeagueWindow::UpdateDivision() {
    // No division is asked for while the league is closed.
}

void LeagueWindow::OnMenuDragStart() {
    // The list is held still while the menu is dragged, so one drag does not move both.
    if (scrollHelper) scrollHelper->SetScrollable(false);
}

void LeagueWindow::OnMenuDragEnd() {
    if (scrollHelper) scrollHelper->SetScrollable(true);
}

void LeagueWindow::ShowLocked() {
    if (lockedPanel) lockedPanel->SetActive(true);
    if (matchPanel) matchPanel->SetActive(false);
    if (currentLevel) currentLevel->SetTextDirectly(std::to_string(ExpSystem::CurrentId() + 1));
}

void LeagueWindow::OnLevelChange() {
    ShowLocked();
}

void LeagueWindow::OnRequestError(const RequestError& error) {
    // An error is reported only while the loading sign is on, and only the first one until the
    // page is shown again.
    if (_errorShown || !loading || !loading->activeSelf()) return;
    _errorShown = true;
    MatchSystem::HandleRequestError(error);
}

// Grows the pool until it has an entry i: with 2 headers made, asking for index 4 makes 3 more. A
// missing template or list ends the growth with null, so callers test the result.
LeagueReward* LeagueWindow::GetRewardWidget(int i) {
    while (static_cast<int>(_rewardWidgets.size()) <= i) {
        if (!rewardWidget || !playerList) return nullptr;
        _rewardWidgets.emplace_back(Engine::Instantiate(rewardWidget.get(), playerList.get()));
    }
    return _rewardWidgets[static_cast<std::size_t>(i)].get();
}

// The same pool scheme for rows. The index is the member's position in the division, which is why
// JumpToPlayer can look the row up with _playerIndex.
LeaguePlayer* LeagueWindow::GetPlayerWidget(int i) {
    while (static_cast<int>(_playerWidgets.size()) <= i) {
        if (!playerWidget || !playerList) return nullptr;
        _playerWidgets.emplace_back(Engine::Instantiate(playerWidget.get(), playerList.get()));
    }
    return _playerWidgets[static_cast<std::size_t>(i)].get();
}

void LeagueWindow::OnDivisionUpdate() {
    // A division that arrives while the page is hidden is not drawn.
    if (!gameObject()->activeInHierarchy()) return;
    const std::shared_ptr<League::Division> division = League::CurrentDivision();
    if (!division) return;
    if (League::CurrentTier() != _tier) {
        _tier = League::CurrentTier();
        if (tierName) {
            tierName->SetText(JoinedOnPage("TIER_", std::to_string(_tier)));
            tierName->SetEnabled(true);
        }
    }
    if (division->id != _divisionId) {
        _divisionId = division->id;
        if (themeImage) themeImage->SetSprite(GraphicManager::GetThemeImage(division->map));
        if (ruleName) ruleName->SetText(RaceFlow::GetLocaleString(division->rule));
    }
    if (loading) loading->SetActive(false);
    if (playerList) playerList->gameObject()->SetActive(true);
    if (separator) separator->gameObject()->SetActive(false);
    // The widgets are hidden first and only those used below come back, so a shorter division
    // leaves no rows of a longer one behind.
    for (const auto& widget : _rewardWidgets)
        if (widget) widget->gameObject()->SetActive(false);
    for (const auto& widget : _playerWidgets)
        if (widget) widget->gameObject()->SetActive(false);

    // Each header and row is put at its place in the list as it is drawn, the separator (while shown)
    // just above the player's row: so rows reused from an earlier, different division stay in order.
    const std::vector<League::Reward>& bands = League::Config().rewards;
    const int bandCount = static_cast<int>(bands.size());
    const std::optional<std::string> playerId = MatchSystem::User().id;
    int b = 0;
    int next = 0;
    int shift = 0; // 1 once the separator is placed
    bool playerTimed = false;
    // Take two bands of 3 and five timed members. The first header goes to index 0 and its rows to
    // 1, 2 and 3; at i = 3 the second header goes to 3 + 1 = 4 and the last two rows to 5 and 6.
    // If the player follows at i = 5 without a time, the separator takes 5 + 2 = 7 and the
    // player's row 5 + 2 + 1 = 8.
    for (int i = 0; i < static_cast<int>(division->ghosts.size()); ++i) {
        const std::shared_ptr<RaceGhost>& member = division->ghosts[static_cast<std::size_t>(i)];
        if (!member) continue;
        const bool timed = member->time > 0.0f;
        if (i == next && b < bandCount) {
            if (timed) {
                if (LeagueReward* header = GetRewardWidget(b)) {
                    header->SetData(bands[static_cast<std::size_t>(b)]);
                    header->transform()->SetSiblingIndex(i + b + shift);
                    header->gameObject()->SetActive(true);
                }
                // The amount is the number of places in the band, so the next header falls that
                // many members further on.
                next = i + bands[static_cast<std::size_t>(b)].amount;
                ++b;
            } else {
                // The loop is past this index on its next turn, so the test above cannot match
                // again.
                next = i; // no further header
            }
        }
        const bool own = playerId && member->UserId() && *member->UserId() == *playerId;
        if (own) {
            playerTimed = timed;
            if (!timed && separator) {
                separator->gameObject()->SetActive(true);
                separator->SetSiblingIndex(i + b + shift);
                shift = 1;
            }
        }
        if (LeaguePlayer* row = GetPlayerWidget(i)) {
            // Here b has already moved on, so the row's band is b - 1; the max keeps it at 0 when
            // there are no bands. A member without a time gets bandCount, the colour after those
            // of the bands.
            row->SetIndex(timed ? std::max(0, b - 1) : bandCount, i);
            row->SetData(member);
            row->transform()->SetSiblingIndex(i + b + shift);
            row->gameObject()->SetActive(true);
        }
        // Only a changed place starts a jump, so a redraw with the same order does not pull the
        // list away from where the player scrolled it.
        if (own && i != _playerIndex) {
            _playerIndex = i;
            StopRoutine("JumpToPlayer");
            StartRoutine("JumpToPlayer", JumpLater());
        }
    }

    // This also holds for a player who is not in the division's list, as playerTimed then stays
    // false. The rewards are given without a claim, and the return leaves both buttons as they
    // were.
    if (division->cycleEnded && !playerTimed) {
        GiveRewardsAndRefresh();
        return;
    }
    const bool claim = division->cycleEnded;
    if (claimButton) claimButton->SetActive(claim);
    if (raceButton) raceButton->SetActive(!claim);
}

Engine::Routine LeagueWindow::JumpLater() {
    co_yield Engine::Wait::SecondsRealtime(JumpDelay);
    JumpToPlayer();
}

void LeagueWindow::JumpToPlayer() {
    // The index is tested when the delay is over, and it can lie past the pool when no row could
    // be made for the player.
    if (!scrollHelper || _playerIndex < 0 || _playerIndex >= static_cast<int>(_playerWidgets.size())) return;
    if (LeaguePlayer* row = _playerWidgets[static_cast<std::size_t>(_playerIndex)].get())
        scrollHelper->JumpToItemIfOutside(Engine::RectTransform::Of(row->transform()), true);
}

void LeagueWindow::GiveRewardsAndRefresh() {
    // The callback swaps the list for the loading sign, and the next drawn division swaps them
    // back. While the sign is on, a request error can be reported.
    League::GiveRewards([this] {
        if (loading) loading->SetActive(true);
        if (playerList) playerList->gameObject()->SetActive(false);
    });
}

void LeagueWindow::OnRaceClick() {
    League::StartMatch();
}

void LeagueWindow::OnClaimClick() {
    // Hidden before the rewards are given, so a second tap on it cannot start the giving again.
    if (claimButton) claimButton->SetActive(false);
    if (raceButton) raceButton->SetActive(true);
    GiveRewardsAndRefresh();
}

} // namespace Game
