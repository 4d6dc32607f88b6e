#pragma once
// The menu shell: a window holding the paged slider of the main screens (shop, garage, lobby, league,
// settings) and the tab bar kept in step with it. Each page object is named after its screen. The page
// last shown is remembered for the whole process, so the menu comes back on it after a race; the
// slider's movement and the swipes are published for the pages that follow them (a page with its own
// scroll area locks it while the menu is swiped).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/core/types/InterfaceType.h"

#include <optional>
#include <set>
#include <string>

namespace Game {

class ContentSlider;
class ContentSliderItem;
class TabHighlighter;

class MainMenu final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    Engine::Ref<ContentSlider> slider;
    Engine::Ref<TabHighlighter> tab;

    // The slider moved (StepSize and ScrollValue are fresh).
    static inline Engine::Event<> OnScroll;
    // A swipe of the pages starts or ends.
    static inline Engine::Event<> OnDragStart;
    static inline Engine::Event<> OnDragEnd;
    // A page is about to show: WillShowWindow names it.
    static inline Engine::Event<> OnWindowWillShow;
    // A tab of the bar was clicked, the current one too.
    static inline Engine::Event<> OnTabClick;

    // The scene's main menu; null when there is none.
    static MainMenu* Instance();
    // The page last fully shown; Lobby until one was. Never MainMenu, which stands for this page.
    static InterfaceType CurrentWindow() { return s_currentWindow; }
    // The page about to show while the slider moves to it; empty otherwise.
    static std::optional<InterfaceType> WillShowWindow() { return s_willShowWindow; }
    // The slider's step between pages and its position, as of its last movement.
    static float StepSize() { return s_stepSize; }
    static float ScrollValue() { return s_scrollValue; }
    // The menu is on the screen with nothing over it and no race loading or running.
    static bool Idle();

    // The slider shows the page of that object name, or of that index.
    void ShowSubWindow(const std::string& name, bool animate);
    void ShowSubWindow(int index, bool animate);
    // Whether the pages can be swiped (off while a tutorial highlight is on).
    void SetInteractable(bool active);
    bool Interactable() const;

    // The back key while the menu has the focus: the open popup is cancelled or the screen left; a
    // main page stays.
    void ProcessBackRequest() override;

    // Back to the first start: Lobby, nothing about to show (tests).
    static void ResetStaticState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnSliderScroll();
    void OnSliderDragStart();
    void OnSliderDragEnd();
    void OnItemWillShow(ContentSliderItem* page);
    void OnItemShown(ContentSliderItem* page);
    void OnItemWillHide(ContentSliderItem* page);
    void OnTabChange(int index);
    void OnTabElementClick(int index);
    // The screen a page stands for; none (logged once per name) for a name that is no page's screen.
    std::optional<InterfaceType> PageType(ContentSliderItem* page);

    static inline InterfaceType s_currentWindow = InterfaceType::Lobby;
    static inline std::optional<InterfaceType> s_willShowWindow;
    static inline float s_stepSize = 0.0f;
    static inline float s_scrollValue = 0.0f;
    bool _subscribed = false;
    int _tabMovedFrame = -1; // the frame a tab last moved the page
    std::set<std::string> _unnamedPages; // the page names already reported as no screen's
};

} // namespace Game
