/*
 * Turns game events into stored on/off flags and mirrors each flag onto its badge in the menu. The
 * handlers registered in Start decide which position changes and call MarkEnabled, which alone
 * writes flags, updates the scene through SetActive and saves. Start first applies the stored
 * flags to the scene, then subscribes, then runs the league check once by hand. The flag functions
 * are static and work on storage, so they do their job with no manager in the scene.
 */
#include "game/menus/BadgeManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/core/storage/Storage.h"
#include "game/core/types/PartType.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/menus/MainMenu.h"
#include "game/menus/UIManager.h"
#include "game/progression/League.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/story/Highlighter.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <map>
#include <memory>

namespace Game {

ENGINE_REFLECT_ENUM(BadgeManager::Position, "Game.BadgeManager+Position", VALUE(ShopBoxTip), VALUE(NewCarTip),
                    VALUE(ChooseCarTip), VALUE(PartTutorialArrow), VALUE(PartAvailableTip),
                    VALUE(LeagueUnlockedTip), VALUE(LeagueEndsTip));
ENGINE_REFLECT(BadgeManager::Badge, "Game.BadgeManager+Badge", FIELD(badge), FIELD(highlightTarget),
               FIELD(mainTabIndex));
ENGINE_REFLECT_BASES(BadgeManager, "Game.BadgeManager", BASES(Engine::Component), FIELD(badges));

namespace {

auto BadgeStatusProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::map<std::string, bool>>(
        BadgeManager::BadgeStatusKey, {}, BadgeManager::DataContainerKey);
}

// The enumerator's name is the storage key, so renaming a position loses its stored flag, while
// renumbering one shifts which entry of `badges` it uses. Callers take an empty name to mean that
// there is no such position.
std::string BadgeKey(BadgeManager::Position position) {
    return std::string(Engine::EnumName(position));
}

// Visiting a screen switches off the badges that pointed at it.
void SwitchOffBadgesOf(InterfaceType type) {
    using Position = BadgeManager::Position;
    // NewCarTip is cleared by both the car list and the modify screen, but ChooseCarTip only by
    // the car list, since that is where a car is chosen. PartAvailableTip and ShopBoxTip are
    // missing here because they follow the inventory and the keys, not visits.
    switch (type) {
    case InterfaceType::Cars:
        BadgeManager::MarkEnabled(Position::NewCarTip, false);
        BadgeManager::MarkEnabled(Position::ChooseCarTip, false);
        break;
    case InterfaceType::League:
        BadgeManager::MarkEnabled(Position::LeagueUnlockedTip, false);
        BadgeManager::MarkEnabled(Position::LeagueEndsTip, false);
        break;
    case InterfaceType::Modify:
        BadgeManager::MarkEnabled(Position::NewCarTip, false);
        BadgeManager::MarkEnabled(Position::PartTutorialArrow, false);
        break;
    default:
        break;
    }
}

} // namespace

BadgeManager* BadgeManager::Instance() {
    static Engine::Ref<BadgeManager> cached;
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

// A missing entry reads as off. The lookup uses find, so asking does not add an entry to the
// stored map.
bool BadgeManager::IsEnabled(Position position) {
    const std::string key = BadgeKey(position);
    if (key.empty()) return false;
    const std::map<std::string, bool>& status = BadgeStatusProperty()->Value();
    const auto found = status.find(key);
    return found != status.end() && found->second;
}

void BadgeManager::MarkEnabled(Position position, bool enabled) {
    const std::string key = BadgeKey(position);
    // Stopping when nothing changes avoids a save for each repeated event, and keeps a badge that
    // is already on from sliding the menu to its page again.
    if (key.empty() || enabled == IsEnabled(position)) return;
    auto property = BadgeStatusProperty();
    // Written before the scene is touched, so anything that reads the flag while SetActive runs
    // gets the new value.
    property->Value()[key] = enabled;
    if (BadgeManager* manager = Instance()) {
        const auto index = static_cast<std::size_t>(position);
        // A position past the end of the scene's list has no badge to show; its flag is still
        // stored and saved.
        if (index < manager->badges.size()) SetActive(manager->badges[index], enabled);
    }
    property->Save();
}

void BadgeManager::SetActive(const Badge& badge, bool active) {
    if (badge.badge) badge.badge->SetActive(active);
    // A destroyed target reads as none: it is neither highlighted nor has a highlight cancelled.
    if (Engine::GameObject* target = badge.highlightTarget.get()) UIManager::SetHighlight(target, active);
    MainMenu* menu = MainMenu::Instance();
    if (!menu) return;
    // Has to follow the highlight change above, because it reads whether anything is highlighted.
    // Another badge's highlight keeps the menu locked even when this one has just ended.
    menu->SetInteractable(!Highlighter::Highlighting());
    if (active && badge.mainTabIndex >= 0) menu->ShowSubWindow(badge.mainTabIndex, true);
}

void BadgeManager::Start() {
    // The vector index is the position. Entries whose flag is off are applied too, which hides
    // badges the scene may have left visible.
    for (std::size_t i = 0; i < badges.size(); ++i)
        SetActive(badges[i], IsEnabled(static_cast<Position>(i)));
    // Each registration needs its exact counterpart in OnDestroy, with the same object and method,
    // or the event would go on calling a destroyed manager.
    UIManager::OnMainMenuShow.Add(Engine::Delegate<void()>(this, &BadgeManager::OnMainMenuShow));
    UIManager::OnInterfaceShow.Add(
        Engine::Delegate<void(InterfaceType)>(this, &BadgeManager::OnInterfaceShow));
    UIManager::OnPopupChange.Add(Engine::Delegate<void(PopupType)>(this, &BadgeManager::OnPopupChange));
    MainMenu::OnWindowWillShow.Add(Engine::Delegate<void()>(this, &BadgeManager::OnWindowWillShow));
    ExpSystem::OnLevelChange.Add(Engine::Delegate<void()>(this, &BadgeManager::OnLevelChange));
    ShopSystem::OnCurrencyChange.Add(
        Engine::Delegate<void(CurrencyType, const std::string&, int)>(this, &BadgeManager::OnCurrencyChange));
    CarSystem::OnCarStatusChange.Add(Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(
        this, &BadgeManager::OnCarStatusChange));
    PartSystem::OnPartStatusChange.Add(
        Engine::Delegate<void(const CarPart&, PartStatusSource)>(this, &BadgeManager::OnPartStatusChange));
    _subscribed = true;
    // The badges start with the menu's first showing, announced before they could hear it: its check
    // runs now, so rewards left waiting from an earlier run are flagged at start-up too.
    OnMainMenuShow();
}

void BadgeManager::OnDestroy() {
    // OnDestroy can come without Start having run, in which case there is nothing to remove.
    if (!_subscribed) return;
    UIManager::OnMainMenuShow.Remove(Engine::Delegate<void()>(this, &BadgeManager::OnMainMenuShow));
    UIManager::OnInterfaceShow.Remove(
        Engine::Delegate<void(InterfaceType)>(this, &BadgeManager::OnInterfaceShow));
    UIManager::OnPopupChange.Remove(Engine::Delegate<void(PopupType)>(this, &BadgeManager::OnPopupChange));
    MainMenu::OnWindowWillShow.Remove(Engine::Delegate<void()>(this, &BadgeManager::OnWindowWillShow));
    ExpSystem::OnLevelChange.Remove(Engine::Delegate<void()>(this, &BadgeManager::OnLevelChange));
    ShopSystem::OnCurrencyChange.Remove(
        Engine::Delegate<void(CurrencyType, const std::string&, int)>(this, &BadgeManager::OnCurrencyChange));
    CarSystem::OnCarStatusChange.Remove(Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(
        this, &BadgeManager::OnCarStatusChange));
    PartSystem::OnPartStatusChange.Remove(
        Engine::Delegate<void(const CarPart&, PartStatusSource)>(this, &BadgeManager::OnPartStatusChange));
    _subscribed = false;
}

void BadgeManager::OnMainMenuShow() {
    // No tip is raised while the player is already on the league screen, as the visit that clears
    // it has taken place.
    if (League::CheckRewardsAvailable() && UIManager::CurrentInterface() != InterfaceType::League)
        MarkEnabled(Position::LeagueEndsTip, true);
}

void BadgeManager::OnInterfaceShow(InterfaceType type) {
    SwitchOffBadgesOf(type);
}

void BadgeManager::OnWindowWillShow() {
    // A page the menu is sliding to counts as visited already.
    if (const std::optional<InterfaceType> page = MainMenu::WillShowWindow()) SwitchOffBadgesOf(*page);
}

void BadgeManager::OnPopupChange(PopupType popup) {
    // Acts only once no popup is left and a main screen is showing, so the arrow does not appear
    // beneath a popup.
    if (popup != PopupType::None || !UIManager::IsMainInterface(UIManager::CurrentInterface())) return;
    // The arrow needs both an unfinished install step and a part that can be installed. It builds
    // on the flag OnPartStatusChange maintains, so no inventory is searched here.
    if (!TutorialSystem::CheckFinished(TutorialStep::InstallPart) && IsEnabled(Position::PartAvailableTip))
        MarkEnabled(Position::PartTutorialArrow, true);
}

void BadgeManager::OnLevelChange() {
    // The comparison is for equality: with an unlock level of 5, reaching 5 raises the tip and
    // reaching 6 does not raise it again after the player has dismissed it.
    if (ExpSystem::CurrentId() == League::Config().unlockLevel &&
        UIManager::CurrentInterface() != InterfaceType::League)
        MarkEnabled(Position::LeagueUnlockedTip, true);
}

void BadgeManager::OnCurrencyChange(CurrencyType type, const std::string&, int) {
    if (type != CurrencyType::NormalKey && type != CurrencyType::SuperKey) return;
    // Works in both directions: no normal key and one super key turns the tip on, and spending
    // that last key turns it off. Other currencies return above, as they cannot change the result.
    MarkEnabled(Position::ShopBoxTip, ShopSystem::NormalKeys() >= 1 || ShopSystem::SuperKeys() >= 1);
}

void BadgeManager::OnCarStatusChange(const CarModel&, int, CarStatusSource source) {
    // Other status changes of a car do not concern these tips.
    if (source != CarStatusSource::Unlock) return;
    const InterfaceType current = UIManager::CurrentInterface();
    // The two tips have different exceptions. Unlocking a car on the modify screen sets only
    // ChooseCarTip, on the car list neither, and on any other screen both.
    if (current != InterfaceType::Modify && current != InterfaceType::Cars)
        MarkEnabled(Position::NewCarTip, true);
    if (current != InterfaceType::Cars) MarkEnabled(Position::ChooseCarTip, true);
}

void BadgeManager::OnPartStatusChange(const CarPart&, PartStatusSource) {
    // A slot left empty while parts for it wait in the inventory.
    const std::map<PartType, int>& owned = PartSystem::PartCountsByType();
    // One type with an empty slot and at least one owned part settles it, so the loop ends at the
    // first match. For example, a fitted engine, no armor and two armor parts owned turn the tip
    // on.
    for (PartType type : {PartType::Engine, PartType::Armor, PartType::Melee, PartType::Ranged}) {
        const auto count = owned.find(type);
        if (!PartSystem::GetInstalledPart(type) && count != owned.end() && count->second >= 1) {
            MarkEnabled(Position::PartAvailableTip, true);
            return;
        }
    }
    // Reached only when none of the four types qualifies, so installing the last waiting part
    // takes the tip away.
    MarkEnabled(Position::PartAvailableTip, false);
}

} // namespace Game
