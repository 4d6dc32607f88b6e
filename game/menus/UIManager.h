#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/types/InterfaceType.h"
#include "game/core/types/PopupType.h"
#include "game/menus/LoadingWindow.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
class RectTransform;
} // namespace Engine
namespace Vantrel::UI {
class Window;
}

namespace Game {

class HUD;
class Highlighter;
class MainMenu;

// The game's outside links, from the game configuration asset.
struct OutsideLinks {
    std::string appStoreUrl; // the store page; the rating prompt adds "?action=write-review"
    std::string discordUrl;  // the player community
};

// The game's navigation over the window service: which screen is current (a history of screens, the
// main ones clearing it), which popup is open, screens shown by their name, and the events the
// analytics and the windows follow. It also keeps the small services the whole UI shares: the toast,
// the upgrade-required popup, tutorial highlights, the bounce of an element, click reports and the
// outside links. One lives in the menu scene; the history and the popup are the game's, not its.
class UIManager final : public Engine::Component {
public:
    // A button that bounces once when the window it opened starts hiding.
    struct FlowButton {
        Engine::Ref<Vantrel::UI::Window> window;
        Engine::Ref<Engine::Transform> button;
    };

    // The game's loading window (the window "Loading" when not set).
    Engine::Ref<LoadingWindow> loading;
    // The race HUD, once its window has been created.
    Engine::Ref<HUD> hud;
    // The main menu window (looked up in the loaded scenes when not set).
    Engine::Ref<MainMenu> mainMenu;
    // The tutorial highlighter (the scene's own when not set).
    Engine::Ref<Highlighter> highlighter;
    std::vector<FlowButton> flowButtons;

    // Raised by every SetInterface that changes the current screen.
    static inline Engine::Event<InterfaceType> OnInterfaceShow;
    // Raised when the menu became usable: after start-up and after each race.
    static inline Engine::Event<> OnMainMenuShow;
    // Raised when a race starts loading.
    static inline Engine::Event<> OnMainMenuHide;
    // Raised by SetCurrentPopup when the open popup changes, after CurrentPopup has been set.
    static inline Engine::Event<PopupType> OnPopupChange;
    // Raised by ReportElementClick: the clicked element's label, category and value.
    static inline Engine::Event<const std::string&, const std::string&, const std::string&> OnElementClick;

    // The scene's UI manager, looked up on first use (also among inactive objects) and cached; null
    // when no loaded scene has one.
    static UIManager* Instance();
    // The loading window: `loading`, looked up among the registered windows while it is not set; null
    // while there is none.
    LoadingWindow* Loading();

    // ---- popups ----
    // The open popup; None when none is open.
    static PopupType CurrentPopup() { return s_currentPopup; }
    // Stores the popup and raises OnPopupChange; an equal value raises nothing.
    static void SetCurrentPopup(PopupType popup);
    // Stores the popup and raises nothing.
    static void SetCurrentPopupSilently(PopupType popup) { s_currentPopup = popup; }

    // ---- screens ----
    // The top of the history; MainMenu while it is empty.
    static InterfaceType CurrentInterface();
    // The screen below the top; MainMenu while the history holds fewer than two.
    static InterfaceType LastInterface();
    // The history, oldest first.
    static const std::vector<InterfaceType>& InterfaceHistory() { return s_history; }
    // The screens that are pages of the main menu and clear the history when set.
    static bool IsMainInterface(InterfaceType type);
    // The screens dropped from the history as soon as another is set over them.
    static bool IsPeculiarInterface(InterfaceType type);

    // Records that a screen became current and raises OnInterfaceShow; nothing when it already is.
    static void SetInterface(InterfaceType type);
    static void SetInterface(const std::string& type);
    // Shows a screen's window (the main menu's for its pages and screens without a window), drops the
    // open popups and makes the screen current once shown; a failed show leaves the history as it was.
    // MainMenu stands for the main menu's current page.
    static void ShowInterface(InterfaceType type, bool transition);
    static void ShowInterface(const std::string& name);
    static void ShowInterfaceWithoutTransition(const std::string& name);
    // Back one screen: the one below the current, or the main menu's page.
    static void ShowLastInterface();
    // The back request in the menu (Escape on desktop, through the focused menu window): cancels the
    // open popup, else goes back one screen from a screen that is not a main one; true when it did
    // either. During a race the back key is the HUD's (the pause menu).
    static bool Back();

    // The window key of a screen: its name (the race HUD's window for Gameplay); empty for None.
    static std::string_view WindowKey(InterfaceType type);

    // ---- shared services ----
    // The toast with a key's text for 2 seconds.
    static void ShowGeneralTip(const std::string& localeKey);
    static void ShowGeneralTipFormat(const std::string& localeKey, const std::vector<std::string>& values);
    // The information popup telling the player to update the game, with `message` under its text.
    static void ShowUpgradePopup(const std::string& message);
    // The tutorial highlight of an object (or its end); the menu's page swiping is off meanwhile.
    static void SetHighlight(Engine::GameObject* target, bool highlight);
    static void ReportElementClick(const std::string& label, const std::string& category, const std::string& value);
    // Bounces the element's scale `times` times after `delay` real seconds, on the manager, so the
    // bounce outlives the element's window; it ends at once when the element is destroyed. `scale`
    // is at least 1.1. Nothing without a manager.
    static void BounceElement(Engine::Transform* element, int times, float delay, float scale, bool relative);
    static void OpenUrl(const std::string& url);
    static void OpenDiscord();
    static void ShowRating();
    // The game configuration's links; filled by the configuration asset.
    static const OutsideLinks& Links();

    // The main menu window's rectangle, once the menu scenes have loaded.
    static Engine::RectTransform* CanvasTrans() { return s_canvasTrans.get(); }

    // Back to a fresh start: no history, no popup, no menu rectangle (tests).
    static void ResetStaticState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAllSubscenesLoaded();
    // The main menu leaves the screen while a race loads and runs, and comes back once it is over.
    void OnGameLoad();
    void OnPreGameOver();
    void OnPostGameOver();
    // Shows the main menu (after a race: the last screen) once its window is registered (the window
    // service may take it over a few frames after the menu scene has loaded); false while it is not.
    bool TryShowMainMenu();
    // Tab, the arrows, Return and Space for the selection of the engine's navigation in the menus and
    // the pause menu. (Escape reaches Back through the window service's back request.)
    void UpdateKeys();
    static Engine::Routine Bounce(Engine::Ref<Engine::Transform> element, int times, float delay, float scale,
                                  bool relative);

    static inline PopupType s_currentPopup = PopupType::None;
    static inline std::vector<InterfaceType> s_history;
    static inline Engine::Ref<Engine::RectTransform> s_canvasTrans;
    bool _mainMenuPending = false;
    bool _afterRace = false;   // the menu comes back from a race
    bool _replayEnded = false; // the game over under way ends a replay
    std::vector<std::pair<Engine::Ref<Vantrel::UI::Window>, Engine::Delegate<void()>>> _flowSubscriptions;
};

} // namespace Game
