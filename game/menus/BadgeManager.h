#pragma once
// The menu's red dots, arrows and tip bubbles that point the player at something new: a box to open, a
// new or selectable car, a part to install, the league opening or ending. Each position has an on/off
// flag kept in the game storage (container "Tutorials", property "BadgeStatus", a map from the
// position's name to its flag), so a badge stays on across restarts until the player visits the screen
// concerned. Game events turn flags on, visits turn them off; a badge that turns on may highlight a
// target and slide the main menu to its page. One manager lives in the menu scene; the flags can be
// read and set without it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/InterfaceType.h"
#include "game/core/types/PopupType.h"
#include "game/progression/CurrencyType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

struct CarModel;
struct CarPart;
enum class CarStatusSource;
enum class PartStatusSource;

class BadgeManager final : public Engine::Component {
public:
    static constexpr std::string_view DataContainerKey = "Tutorials";
    static constexpr std::string_view BadgeStatusKey = "BadgeStatus";

    // A badge's place in the menu: the index into `badges` and, by its name, the key of its flag.
    enum class Position : std::int32_t {
        ShopBoxTip = 0,        // a key to open a box with
        NewCarTip = 1,         // a car was unlocked
        ChooseCarTip = 2,      // a car was unlocked that the car list can switch to
        PartTutorialArrow = 3, // the arrow of the part tutorial
        PartAvailableTip = 4,  // a part type has owned parts and none installed
        LeagueUnlockedTip = 5, // the league has opened
        LeagueEndsTip = 6,     // league rewards wait
    };

    // What the scene shows for one position.
    struct Badge {
        Engine::Ref<Engine::GameObject> badge;
        // Highlighted by the tutorial highlighter while the badge is on; may be empty.
        Engine::Ref<Engine::GameObject> highlightTarget;
        // The main-menu page slid to when the badge turns on; -1 for none.
        int mainTabIndex = -1;
    };

    // Indexed by Position; it may stop short of the last position (those keep their flag only).
    std::vector<Badge> badges;

    // The scene's badge manager, looked up on first use (also among inactive objects) and cached; null
    // when no loaded scene has one.
    static BadgeManager* Instance();

    // The stored flag of a position; false when none is stored.
    static bool IsEnabled(Position position);
    // Stores the flag, shows or hides the position's badge (when the manager has one) and saves at
    // once; the flag it already has changes nothing.
    static void MarkEnabled(Position position, bool enabled);
    // Shows or hides the badge object, highlights its target or ends that highlight, lets the main
    // menu's pages be swiped unless something is highlighted, and on `active` slides the main menu to
    // the badge's page. A target that is gone is left alone.
    static void SetActive(const Badge& badge, bool active);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnMainMenuShow();
    void OnInterfaceShow(InterfaceType type);
    void OnWindowWillShow();
    void OnPopupChange(PopupType popup);
    void OnLevelChange();
    void OnCurrencyChange(CurrencyType type, const std::string& source, int amount);
    void OnCarStatusChange(const CarModel& car, int amount, CarStatusSource source);
    void OnPartStatusChange(const CarPart& part, PartStatusSource source);

    bool _subscribed = false;
};

} // namespace Game
