#pragma once

#include "engine/core/Component.h"
#include "game/progression/ShopPopups.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/types/InterfaceType.h"
#include "game/menus/LoadingWindow.h"
#include "game/core/types/PopupType.h"

#include <string>
#include <string_view>

namespace Game {

// The game's screen navigation until the menus are built: the current interface, the loading window,
// and the main menu shown once the menu scenes are loaded.
class HUD;

class UIManager final : public Engine::Component {
public:
    // The game's loading window.
    LoadingWindow loading;
    // The race HUD, once its window has been created.
    Engine::Ref<HUD> hud;

    // Raised when an interface becomes current.
    static inline Engine::Event<InterfaceType> OnInterfaceShow;
    // Raised when the main menu has been shown after start-up.
    static inline Engine::Event<> OnMainMenuShow;
    // Raised by SetCurrentPopup when the open popup changes, after CurrentPopup has been set.
    static inline Engine::Event<PopupType> OnPopupChange;
    // Raised by ReportElementClick: the clicked element's label, category and value.
    static inline Engine::Event<const std::string&, const std::string&, const std::string&> OnElementClick;

    // The open popup; None when none is open.
    static PopupType CurrentPopup() { return s_currentPopup; }
    static void SetCurrentPopup(PopupType popup);
    static void ReportElementClick(const std::string& label, const std::string& category, const std::string& value);

    // The scene's UI manager, looked up on first use (also among inactive objects) and cached; null
    // when no loaded scene has one.
    static UIManager* Instance();

    // Makes the interface current and raises OnInterfaceShow; nothing when it already is.
    void SetInterface(InterfaceType type);
    // Shows the interface's window and makes it current.
    void ShowInterface(InterfaceType type, bool transition);
    InterfaceType CurrentInterface() const { return _current; }

    // The window key of an interface; empty for one without a window yet.
    static std::string_view WindowKey(InterfaceType type);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAllSubscenesLoaded();
    // The main menu leaves the screen while a race loads and runs, and comes back once it is over.
    void OnGameLoad();
    void OnPreGameOver();
    void OnPostGameOver();
    // Shows the main menu once its window is registered (the window service may take it over a few
    // frames after the menu scene has loaded); false while it is not.
    bool TryShowMainMenu();

    static inline PopupType s_currentPopup = PopupType::None;
    InterfaceType _current = InterfaceType::None;
    bool _mainMenuPending = false;
    bool _replayEnded = false; // the game over under way ends a replay
};

} // namespace Game
