/*
 * Decides which menu screen is current and moves the game between menu and race. Screens are shown
 * through ShowInterface, which leaves the change of the static history to SetInterface, in the
 * open cases as a callback of the window. The race flow's events drop the menu windows on load and
 * bring them back afterwards; when the menu's window is not registered yet, Update tries again
 * each frame. Update also turns key states into selection moves, typing and presses. At program
 * start a set of hooks is filled through which lower layers reach all this, and these look the
 * manager up when called.
 */
#include "game/menus/UIManager.h"

#include "game/online/MatchSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/InputField.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/Window.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/progression/ExpSystem.h"
#include "game/menus/BoxPopup.h"
#include "game/menus/CardPopup.h"
#include "game/menus/CdKeyPopup.h"
#include "game/menus/ChangeNamePopup.h"
#include "game/menus/RealtimeRoomPopup.h"
#include "game/menus/ConfirmPopup.h"
#include "game/menus/GenericTip.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/LevelUpPopup.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SaveFailedNotice.h"
#include "game/menus/TopMenu.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/story/Highlighter.h"
#include "game/track/RaceHooks.h"

#include <algorithm>
#include <optional>

namespace Game {

ENGINE_REFLECT(UIManager::FlowButton, "Game.UIManager+FlowButton", FIELD(window), FIELD(button));
ENGINE_REFLECT_BASES(UIManager, "Game.UIManager", BASES(Engine::Component), FIELD(loading), FIELD(mainMenu),
                     FIELD(highlighter), FIELD(flowButtons));

namespace {
// The reference lives inside a function so that it is built on first use, whoever asks first.
// Instance() fills it and OnDestroy empties it.
Engine::Ref<UIManager>& Cached() {
    static Engine::Ref<UIManager> instance;
    return instance;
}

Vantrel::UI::IUIService* UIService() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}
} // namespace

UIManager* UIManager::Instance() {
    Engine::Ref<UIManager>& cached = Cached();
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

// The search runs again on each call until a window is found, so callers must expect null before
// then.
LoadingWindow* UIManager::Loading() {
    if (!loading) loading = LoadingWindow::Find();
    return loading.get();
}

// Look a screen's window up through this key and not through the type's name, or the lookup for
// Gameplay would miss.
std::string_view UIManager::WindowKey(InterfaceType type) {
    // The race HUD's window came before the screens were named.
    if (type == InterfaceType::Gameplay) return "Hud";
    return InterfaceTypeName(type);
}

// The popup, the history and the canvas are static and outlive the component: OnDestroy leaves
// them as they are, so a fresh start needs this call. No change events are sent.
void UIManager::ResetStaticState() {
    s_currentPopup = PopupType::None;
    s_history.clear();
    s_canvasTrans.Reset();
}

void UIManager::Awake() {
    if (!mainMenu) mainMenu = Engine::FindObjectOfType<MainMenu>(true);
    // The windows of the loaded scenes are registered before anything asks for them.
    if (auto* ui = UIService()) ui->LookForNewWindows();
    // OnDestroy removes these four by building the same object and method pairs again, so a
    // subscription added here needs its twin there.
    RaceFlow::OnAllSubscenesLoaded.Add(Engine::Delegate<void()>(this, &UIManager::OnAllSubscenesLoaded));
    RaceFlow::OnGameLoad.Add(Engine::Delegate<void()>(this, &UIManager::OnGameLoad));
    RaceFlow::OnPreGameOver.Add(Engine::Delegate<void()>(this, &UIManager::OnPreGameOver));
    RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(this, &UIManager::OnPostGameOver));
}

void UIManager::Start() {
    // The window canvases overlay the screen: the camera behind the origin draws them as before.
    if (auto* ui = UIService())
        if (Engine::Camera* camera = ui->Camera()) camera->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    for (const FlowButton& flow : flowButtons) {
        if (!flow.window || !flow.button) continue;
        // The lambda holds a reference and not a raw pointer, because the button may be gone by
        // the time the window hides; BounceElement then gets null and does nothing.
        Engine::Ref<Engine::Transform> button = flow.button;
        Engine::Delegate<void()> bounce([button] { BounceElement(button.get(), 1, 0.0f, 1.1f, false); });
        flow.window->WillHide.Add(bounce);
        // Unlike the race flow's delegates, this one wraps a lambda and cannot be built again from
        // an object and a method, so it is kept with its window for OnDestroy to remove.
        _flowSubscriptions.emplace_back(flow.window, bounce);
    }
}

void UIManager::OnDestroy() {
    RaceFlow::OnAllSubscenesLoaded.Remove(Engine::Delegate<void()>(this, &UIManager::OnAllSubscenesLoaded));
    RaceFlow::OnGameLoad.Remove(Engine::Delegate<void()>(this, &UIManager::OnGameLoad));
    RaceFlow::OnPreGameOver.Remove(Engine::Delegate<void()>(this, &UIManager::OnPreGameOver));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &UIManager::OnPostGameOver));
    for (auto& [window, bounce] : _flowSubscriptions)
        if (window) window->WillHide.Remove(bounce);
    _flowSubscriptions.clear();
    // Only the cached manager clears the cache; another one being destroyed must not take the live
    // one's place away.
    if (Cached().get() == this) Cached().Reset();
}

void UIManager::OnGameLoad() {
    // A menu still waiting to be shown is given up, or the next Update would bring it up over the
    // race.
    _mainMenuPending = false;
    if (auto* ui = UIService()) {
        for (const char* group : {"MainMenu", "RaceSummary", "Popups"}) ui->DropWindowsFromGroup(group);
        Vantrel::UI::IWindow* menu = ui->GetWindow(WindowKey(InterfaceType::MainMenu));
        // The screens of their own windows over the menu (the one the race was started from: the chapters,
        // a realtime room; the tournament board) go with it, or they would stay over the race. The menu and
        // the history's screens are dropped oldest first: a drop shows the history's new top when it is
        // hidden, and once they are all gone there is none.
        const auto menuOrScreen = [ui, menu](Vantrel::UI::IWindow* window) {
            if (!window) return false;
            if (window == menu) return true;
            // The enum is walked by value from 0 to Languages, so a screen given a value past
            // Languages would not be recognised here and would stay in the history.
            for (int value = 0; value <= static_cast<int>(InterfaceType::Languages); ++value) {
                const auto type = static_cast<InterfaceType>(value);
                // Main screens are skipped because they are pages of the menu window, matched
                // above. The tournament is let through because it has a window of its own.
                if (IsPeculiarInterface(type) || (IsMainInterface(type) && type != InterfaceType::Tournament)) continue;
                if (ui->GetWindow(WindowKey(type)) == window) return true;
            }
            return false;
        };
        for (Vantrel::UI::IWindow* window : ui->GetWindowsHistory())
            if (menuOrScreen(window)) ui->DropWindow(window);
        // A board that is still on screen, or on its way in, after the pass over the history is
        // taken off at once, with no transition to run into the race.
        if (Vantrel::UI::IWindow* board = ui->GetWindow(WindowKey(InterfaceType::Tournament));
            board && (board->IsVisible() || board->IsShowing()))
            board->HideWithoutTransition();
        if (menu) menu->Hide();
    }
    OnMainMenuHide.Invoke();
}

void UIManager::OnPreGameOver() {
    // Noted before the game over is handled, so that OnPostGameOver can tell a replay's end
    // without relying on the playback state still standing.
    _replayEnded = ReplayState::Playback();
}

void UIManager::OnPostGameOver() {
    if (auto* ui = UIService()) {
        ui->ShowWindow("MenuBg");
        ui->ShowWindow("TopMenu");
        // The race's pay counts in on the top bar as it comes back.
        if (TopMenu* bar = TopMenu::Instance()) {
            bar->UpdateExps();
            bar->UpdateCoins();
            bar->UpdateGems();
        }
        if (Vantrel::UI::IWindow* summary = ui->GetWindow("RaceSummary"); summary && !summary->IsHidden())
            summary->Hide();
    }
    // Must be set before TryShowMainMenu, which reads it to choose between going back to the last
    // screen and starting afresh. It stays set for the retries from Update.
    _afterRace = true;
    // The menu is asked for before the level popup, since ShowInterface drops the windows of the
    // group "Popups" on its way.
    _mainMenuPending = !TryShowMainMenu();
    // A level reached in the race (or one never acknowledged) is announced back in the menu; a replay
    // pays nothing, and its end leaves the saved data alone.
    if (!_replayEnded && ExpSystem::NewLevelReached())
        if (LevelUpPopup* popup = LevelUpPopup::Instance()) popup->ShowPopup();
}

void UIManager::OnAllSubscenesLoaded() {
    if (auto* ui = UIService(); ui && mainMenu)
        if (auto* window = dynamic_cast<Vantrel::UI::UIElement*>(ui->GetWindow(WindowKey(InterfaceType::MainMenu))))
            s_canvasTrans = window->GetComponent<Engine::RectTransform>();
    // With the flag down TryShowMainMenu takes the starting path: backdrop, top bar and the main
    // menu, not the screen before the last one.
    _afterRace = false;
    _mainMenuPending = !TryShowMainMenu();
}

void UIManager::Update() {
    // The flag falls with the first try that succeeds, so the menu is shown, and OnMainMenuShow
    // sent, once per request.
    if (_mainMenuPending) _mainMenuPending = !TryShowMainMenu();
    SaveFailedNotice::ShowIfSaveFailed();
    UpdateKeys();
}

bool UIManager::TryShowMainMenu() {
    auto* ui = UIService();
    // Nothing has been changed at this point, so a failed try can simply be repeated on a later
    // frame.
    if (ui == nullptr || ui->GetWindow(WindowKey(InterfaceType::MainMenu)) == nullptr) return false;
    if (_afterRace) {
        ShowLastInterface();
    } else {
        // The top bar and the menu's backdrop come with the menu at start, as they come back after a race.
        ui->ShowWindow("MenuBg");
        ui->ShowWindow("TopMenu");
        // The history starts empty, on the main menu: its first showing is announced as a change.
        if (s_history.empty()) OnInterfaceShow.Invoke(InterfaceType::MainMenu);
        ShowInterface(InterfaceType::MainMenu, true);
    }
    OnMainMenuShow.Invoke();
    return true;
}

// ---- keys ------------------------------------------------------------------------------------------

namespace {
// Over a paused race only the pause menu's controls are the keyboard's; the race's own stay the
// finger's.
bool KeyboardReaches(const Engine::GameObject* object) {
    // Over a race the keys reach the pause menu and the popups it opens.
    return object && (RaceFlow::CurrentState() == GameState::Menu || object->GetComponentInParent<PauseMenu>() ||
                      object->GetComponentInParent<PopupWindow>());
}

// The selectables Tab steps through: those a player can use now, top to bottom, then left to right.
std::vector<Engine::Selectable*> TabOrder() {
    std::vector<Engine::Selectable*> order;
    for (Engine::Selectable* s : Engine::Selectable::allSelectablesArray())
        if (s && s->IsActive() && s->IsInteractable() && s->navigation().mode != Engine::Navigation::Mode::None &&
            KeyboardReaches(s->gameObject()))
            order.push_back(s);
    // Greater y is higher on the screen, hence the descending order. Heights are compared exactly:
    // controls a hair apart count as two rows, while a tolerance could make the order
    // inconsistent, which a sort does not allow. Controls at the same spot keep the engine's
    // order.
    std::stable_sort(order.begin(), order.end(), [](Engine::Selectable* a, Engine::Selectable* b) {
        const Engine::Vector3 pa = a->transform()->position();
        const Engine::Vector3 pb = b->transform()->position();
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return order;
}

void StepSelection(bool backwards) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events) return;
    const std::vector<Engine::Selectable*> order = TabOrder();
    if (order.empty()) return;
    Engine::GameObject* selected = events->currentSelectedGameObject();
    const auto at = std::find_if(order.begin(), order.end(),
                                 [selected](Engine::Selectable* s) { return s->gameObject() == selected; });
    // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative. With 5 controls, back from index 0 gives (0 + 4) % 5 = 4, and forward from 4 gives
    // (4 + 1) % 5 = 0. With no listed control selected, Tab starts at the first and Shift+Tab at
    // the last.
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t next = 0;
    if (at != order.end()) next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    else if (backwards) next = count - 1;
    events->SetSelectedGameObject(order[static_cast<std::size_t>(next)]->gameObject());
}
// The arrows move the selection to the neighbour in their direction.
void MoveSelection() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // KeyboardReaches is false for null, so with nothing selected the arrows do nothing; Tab is
    // what makes a first selection.
    auto* from = KeyboardReaches(selected) ? selected->GetComponent<Engine::Selectable>() : nullptr;
    if (!from) return;
    Engine::Selectable* to = nullptr;
    // One step per frame: of several arrows pressed together the first in this order counts.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::LeftArrow)) to = from->FindSelectableOnLeft();
    else if (Engine::Input::GetKeyDown(Engine::KeyCode::RightArrow)) to = from->FindSelectableOnRight();
    else if (Engine::Input::GetKeyDown(Engine::KeyCode::UpArrow)) to = from->FindSelectableOnUp();
    else if (Engine::Input::GetKeyDown(Engine::KeyCode::DownArrow)) to = from->FindSelectableOnDown();
    // The neighbour comes from the engine's own search, which knows nothing of the pause rule, so
    // it is checked here. When it fails the check the selection stays; no control further on is
    // tried.
    if (to && to->IsActive() && to->IsInteractable() && KeyboardReaches(to->gameObject()))
        events->SetSelectedGameObject(to->gameObject());
}

// A text field being edited takes the keys that reach the game only as key states (the platform's and a
// replay's): letters, digits, space and minus type, Backspace removes the last character, and Return
// ends the edit and presses the OK of the popup holding the field. False when no field is being edited.
bool TypeIntoFocusedField() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<Vantrel::UI::InputField>() : nullptr;
    // With key events queued in this frame the typing is left to them; handling the key states as
    // well would enter a character twice.
    if (!field || !field->isFocused() || !Engine::KeyEventQueue::frameEvents().empty()) return false;
    const bool shift = Engine::Input::GetKey(Engine::KeyCode::LeftShift) || Engine::Input::GetKey(Engine::KeyCode::RightShift);
    // The letter is found by its distance from A, so the key codes must run without gaps: C is 2
    // past A and gives 'c', or 'C' with Shift. Keys pressed in the same frame are entered in
    // alphabetical order, not in the order pressed.
    for (int key = static_cast<int>(Engine::KeyCode::A); key <= static_cast<int>(Engine::KeyCode::Z); ++key)
        if (Engine::Input::GetKeyDown(static_cast<Engine::KeyCode>(key)))
            field->Append(static_cast<char16_t>((shift ? u'A' : u'a') + (key - static_cast<int>(Engine::KeyCode::A))));
    for (int key = static_cast<int>(Engine::KeyCode::Alpha0); key <= static_cast<int>(Engine::KeyCode::Alpha9); ++key)
        if (Engine::Input::GetKeyDown(static_cast<Engine::KeyCode>(key)))
            field->Append(static_cast<char16_t>(u'0' + (key - static_cast<int>(Engine::KeyCode::Alpha0))));
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) field->Append(u' ');
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Minus)) field->Append(u'-');
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Backspace) && !field->text().empty()) {
        std::string text = field->text();
        // The text is UTF-8, so one character may take several bytes. The walk goes back over
        // continuation bytes (binary 10xxxxxx) to the character's first byte: for "aé", bytes 61
        // C3 A9, end goes from 2 to 1 and "a" is left. The check for empty text above keeps size()
        // - 1 from wrapping round.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
        field->SetText(text);
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Return)) {
        field->DeactivateInputField();
        // The nearest known popup above the field decides which OK is pressed. In a field outside
        // these three, Return only ends the edit.
        if (auto* cdKey = field->GetComponentInParent<CdKeyPopup>()) cdKey->OnOkClick();
        else if (auto* name = field->GetComponentInParent<ChangeNamePopup>()) name->OnOkClick();
        else if (auto* room = field->GetComponentInParent<RealtimeRoomPopup>()) room->OnOkClick();
    }
    // True even when no key was pressed: while a field is edited, UpdateKeys must go no further,
    // or a typed space would also press the selected control.
    return true;
}

// Return and Space press the selected control as a tap does.
void SubmitSelection() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // This also covers a missing event system, since selected is then null.
    if (!KeyboardReaches(selected)) return;
    Engine::BaseEventData data(events);
    Engine::ExecuteEvents::Execute(selected, data, &Engine::ISubmitHandler::OnSubmit);
}
} // namespace

void UIManager::UpdateKeys() {
    // The menus, and the pause menu over a race; the race's own keys are its controls'.
    const bool menu = RaceFlow::CurrentState() == GameState::Menu;
    // During a race that is not paused no key is handled here.
    if (!menu && !RaceFlow::Paused()) return;
    // Tab comes before the typing so that it can leave a field being edited; the typing step then
    // looks at the newly selected control.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Tab))
        StepSelection(Engine::Input::GetKey(Engine::KeyCode::LeftShift) ||
                      Engine::Input::GetKey(Engine::KeyCode::RightShift));
    if (TypeIntoFocusedField()) return;
    // The input module navigates by the frame's queued key events; keys that reach the game only as
    // key states (the platform's and a replay's) move and submit the selection here.
    const bool queued = !Engine::KeyEventQueue::frameEvents().empty();
    if (!queued) MoveSelection();
    // Return is pressed here only when no events are queued, since the input module acts on queued
    // ones and the control would be pressed twice. Space is handled here in both cases.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space) ||
        (!queued && Engine::Input::GetKeyDown(Engine::KeyCode::Return)))
        SubmitSelection();
}

// True means the press was used up, by a popup or by a step back. False means a main screen is
// showing with nothing to go back to, and the caller decides what follows.
bool UIManager::Back() {
    if (s_currentPopup != PopupType::None) {
        // The open popup's window is cancelled, as its cancel button would.
        Vantrel::UI::IUIService* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
        if (auto* popup = ui ? dynamic_cast<PopupWindow*>(ui->GetCurrentFocusedWindow()) : nullptr)
            popup->OnCancelClick();
        return true;
    }
    if (IsMainInterface(CurrentInterface())) return false;
    ShowLastInterface();
    return true;
}

// ---- popups and screens ----------------------------------------------------------------------------

void UIManager::SetCurrentPopup(PopupType popup) {
    // Setting the same popup again sends no event. The new value is stored first, so a listener
    // that reads the current popup sees the new one.
    if (popup == s_currentPopup) return;
    s_currentPopup = popup;
    OnPopupChange.Invoke(popup);
}

InterfaceType UIManager::CurrentInterface() {
    // An empty history stands for the main menu; SetInterface and ShowLastInterface rely on this.
    return s_history.empty() ? InterfaceType::MainMenu : s_history.back();
}

InterfaceType UIManager::LastInterface() {
    return s_history.size() < 2 ? InterfaceType::MainMenu : s_history[s_history.size() - 2];
}

bool UIManager::IsMainInterface(InterfaceType type) {
    const int value = static_cast<int>(type);
    // The mask has one bit per enum value: 0, 1, 2, 4, 5, 6, 8 and 14 are main screens. For value
    // 4, 0x4177 >> 4 is 0x417, whose lowest bit is 1; for 3 it is 0x82E, lowest bit 0. Reordering
    // the enum, or adding a main screen, means changing the mask and the limit of 14.
    return value >= 0 && value <= 14 && ((0x4177 >> value) & 1) != 0;
}

bool UIManager::IsPeculiarInterface(InterfaceType type) {
    // These screens are passed through: SetInterface takes one off the history when a further
    // screen follows, so going back does not return to it.
    return type == InterfaceType::Gameplay || type == InterfaceType::FullCarPreview ||
           type == InterfaceType::RaceSummary || type == InterfaceType::BattlePass;
}

void UIManager::SetInterface(InterfaceType type) {
    if (type == CurrentInterface()) return;
    // A main screen starts the history anew. Otherwise a passing screen on top is replaced: from
    // [page, Gameplay], a screen X that is not a main one leaves [page, X].
    if (IsMainInterface(type))
        s_history.clear();
    else if (!s_history.empty() && IsPeculiarInterface(CurrentInterface()))
        s_history.pop_back();
    // Checked again because the history has just changed. If the removal uncovered the wanted
    // screen it must not be pushed twice, and the main menu after a clear is already meant by the
    // empty history.
    if (type != CurrentInterface()) s_history.push_back(type);
    OnInterfaceShow.Invoke(type);
}

namespace {
std::optional<InterfaceType> Parse(const std::string& name) {
    std::optional<InterfaceType> type = ParseInterfaceType(name);
    // An unknown name is logged and yields nothing, so the callers taking strings leave the
    // current screen as it is.
    if (!type) Engine::Debug::LogError("Failure when tried to convert \"" + name + "\" to an InterfaceType.");
    return type;
}
} // namespace

void UIManager::SetInterface(const std::string& type) {
    if (std::optional<InterfaceType> parsed = Parse(type)) SetInterface(*parsed);
}

void UIManager::ShowInterface(const std::string& name) {
    if (std::optional<InterfaceType> parsed = Parse(name)) ShowInterface(*parsed, true);
}

void UIManager::ShowInterfaceWithoutTransition(const std::string& name) {
    if (std::optional<InterfaceType> parsed = Parse(name)) ShowInterface(*parsed, false);
}

void UIManager::ShowInterface(InterfaceType type, bool transition) {
    if (type == InterfaceType::None) return;
    UIManager* manager = Instance();
    MainMenu* menu = manager ? manager->mainMenu.get() : nullptr;
    // The main menu stands for its current page.
    if (type == InterfaceType::MainMenu && menu) {
        ShowInterface(MainMenu::CurrentWindow(), true);
        return;
    }
    if (type == InterfaceType::MainMenu) transition = true;
    // Read before any window is touched, because the callbacks below change the current screen.
    const InterfaceType previous = CurrentInterface();
    auto* ui = UIService();
    Vantrel::UI::IWindow* menuWindow = ui ? ui->GetWindow(WindowKey(InterfaceType::MainMenu)) : nullptr;
    Vantrel::UI::IWindow* target = ui ? ui->GetWindow(WindowKey(type)) : nullptr;
    // A screen without a window of its own is a page inside the menu's window, so that window is
    // the one to open.
    if (!target) target = menuWindow;
    if (ui) ui->DropWindowsFromGroup("Popups");
    if (IsMainInterface(type) && menu) menu->ShowSubWindow(std::string(InterfaceTypeName(type)), IsMainInterface(previous));
    if (!target) {
        // No window service or no menu: the screen is still the current one.
        SetInterface(type);
    } else if (target->IsVisible()) {
        SetInterface(type);
    } else if (transition) {
        // The history changes in the window's callback, not here, so a caller should not count on
        // CurrentInterface() being the new screen as soon as this returns.
        target->Show([type] { SetInterface(type); }, nullptr);
    } else {
        // The previous screen's window is taken off by hand on this path, unless both screens
        // share one window, which would then hide what is about to be shown.
        if (Vantrel::UI::IWindow* shown = ui->GetWindow(WindowKey(previous)); shown && shown != target)
            shown->HideWithoutTransition();
        target->ShowWithoutTransition([type] { SetInterface(type); }, nullptr);
    }
    // A main screen with its own window still needs the menu behind it. IsShowing is checked too,
    // so a menu already on its way in is not shown twice.
    if (IsMainInterface(type) && menuWindow && !menuWindow->IsVisible() && !menuWindow->IsShowing())
        menuWindow->Show();
}

void UIManager::ShowLastInterface() {
    if (s_history.size() < 2) {
        ShowInterface(InterfaceType::MainMenu, true);
        return;
    }
    // Both entries come off, and ShowInterface puts the target back. From [P, Q, R] with Q not a
    // main screen, R and Q are removed and SetInterface pushes Q, giving [P, Q]. Were Q left on
    // top, SetInterface would take it for the current screen and send no event.
    s_history.pop_back();
    const InterfaceType last = s_history.back();
    s_history.pop_back();
    ShowInterface(last, true);
}

// ---- shared services -------------------------------------------------------------------------------

void UIManager::ShowGeneralTip(const std::string& localeKey) {
    GenericTip::Show(localeKey, 2.0f);
}

void UIManager::ShowGeneralTipFormat(const std::string& localeKey, const std::vector<std::string>& values) {
    GenericTip::ShowFormat(localeKey, 2.0f, values);
}

void UIManager::ShowUpgradePopup(const std::string& message) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    const auto text = [localization](std::string_view key) {
        // Without a localization service the key itself is shown.
        return localization ? localization->GetString(key) : std::string(key);
    };
    std::string description = text("UPGRADE_REQUIRED_DESC");
    if (!message.empty()) description += "\n\n" + message;
    InfoPopup* popup = InfoPopup::Instance();
    // Leaving here keeps the current popup unset; otherwise Back() would use up presses for a
    // popup that is not there.
    if (!popup) return;
    popup->Show(text("UPGRADE_REQUIRED_TITLE"), description, [] {}, nullptr, true);
    SetCurrentPopup(PopupType::UpgradeRequired);
}

void UIManager::SetHighlight(Engine::GameObject* target, bool highlight) {
    if (!target) return;
    UIManager* manager = Instance();
    Highlighter* highlighter = manager && manager->highlighter ? manager->highlighter.get() : Highlighter::Instance();
    if (highlighter) highlight ? highlighter->Highlight(target) : highlighter->CancelHighlight(target);
    // The menu takes no input while something is highlighted, so each highlight needs a later call
    // with false. That call needs a live target too, as null returns at the top.
    if (manager && manager->mainMenu) manager->mainMenu->SetInteractable(!highlight);
}

void UIManager::ReportElementClick(const std::string& label, const std::string& category, const std::string& value) {
    OnElementClick.Invoke(label, category, value);
}

void UIManager::BounceElement(Engine::Transform* element, int times, float delay, float scale, bool relative) {
    UIManager* manager = Instance();
    // The routine runs on the manager, not on the element, so the manager must be active.
    if (!manager || !element || !manager->gameObject()->activeInHierarchy()) return;
    manager->StartRoutine(Bounce(Engine::Ref<Engine::Transform>(element), times, delay, scale, relative));
}

// The reference is taken by value because the routine outlives the call that started it, and it is
// tested after each wait since the element may be destroyed meanwhile.
Engine::Routine UIManager::Bounce(Engine::Ref<Engine::Transform> element, int times, float delay, float scale,
                                  bool relative) {
    if (!element) co_return;
    const Engine::Vector3 base = relative ? element->localScale() : Engine::Vector3(1.0f, 1.0f, 1.0f);
    float f = 1.0f;
    const auto step = [](float from, float to) {
        // Each frame covers 15 times its length of the remaining gap, and at most all of it. At 60
        // frames a second that is a quarter: towards 1.1 the factor goes 1, 1.025, 1.04375 and so
        // on. Unscaled time keeps it moving while the game's time is stopped.
        return from + (to - from) * std::clamp(Engine::Time::unscaledDeltaTime() * 15.0f, 0.0f, 1.0f);
    };
    if (delay > 0.0f) {
        co_yield Engine::Wait::SecondsRealtime(delay);
        if (!element) co_return;
    }
    while (--times >= 0) {
        // The grow ends near 1.1 whatever the scale asked for.
        while (1.1f - f > 0.01f) {
            f = step(f, scale);
            element->SetLocalScale(base * f);
            co_yield Engine::Wait::NextFrame();
            if (!element) co_return;
        }
        while (f - 1.0f > 0.01f) {
            f = step(f, 1.0f);
            element->SetLocalScale(base * f);
            co_yield Engine::Wait::NextFrame();
            if (!element) co_return;
        }
    }
    // The shrink stops up to 0.01 short, so the exact scale is set at the end.
    element->SetLocalScale(base);
}

void UIManager::OpenUrl(const std::string& url) {
    Engine::Device::OpenURL(url);
}

void UIManager::OpenDiscord() {
    OpenUrl(Links().discordUrl);
}

void UIManager::ShowRating() {
    // The query is appended as it stands, so the configured address must not already carry one.
    OpenUrl(Links().appStoreUrl + "?action=write-review");
}

const OutsideLinks& UIManager::Links() {
    return ConfigSection<OutsideLinks>::Active();
}

namespace {
LoadingWindow* GameLoadingWindow() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Loading() : nullptr;
}

// The race loader's view of the UI manager's loading window.
RaceLoadingWindow RaceLoading() {
    RaceLoadingWindow window;
    // Each function looks the window up anew and keeps no pointer, since the set is built before a
    // manager exists. Without a window the questions answer false and the commands do nothing.
    window.uiReady = [] { return UIManager::Instance() != nullptr; };
    window.showingOrVisible = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && (w->IsShowing() || w->IsVisible());
    };
    window.inTransition = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->IsInTransition();
    };
    window.showingMatching = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->ShowingMatching();
    };
    window.showingRaceInfo = [] {
        LoadingWindow* w = GameLoadingWindow();
        return w && w->ShowingRaceInfo();
    };
    window.show = [](const std::string& key, float progress) {
        if (LoadingWindow* w = GameLoadingWindow()) w->Show(key, progress);
    };
    window.hide = [](bool success) {
        if (LoadingWindow* w = GameLoadingWindow()) w->Hide(success);
    };
    window.showMatching = [](int count) {
        if (LoadingWindow* w = GameLoadingWindow()) w->ShowMatching(count);
    };
    return window;
}

// What the lower layers ask of this part: filled when the program starts.
[[maybe_unused]] const bool kUIManagerHooksFilled = [] {
    // This runs while the program's statics are initialised, with no scene loaded, so it only
    // stores functions and calls none of them.
    RaceHooks::Loading = RaceLoading();
    MatchSystem::ShowUpgradePopup = [] { UIManager::ShowUpgradePopup(""); };
    UIRequests::SetCurrentPopup = [](PopupType popup) { UIManager::SetCurrentPopup(popup); };
    UIRequests::BounceElement = [](Engine::Transform* element, int times, float delay, float scale, bool relative) {
        UIManager::BounceElement(element, times, delay, scale, relative);
    };
    UIRequests::ReportElementClick = [](const std::string& label, const std::string& category, const std::string& value) {
        UIManager::ReportElementClick(label, category, value);
    };
    UIRequests::CurrentInterface = []() -> std::optional<InterfaceType> {
        UIManager* ui = UIManager::Instance();
        // No manager gives no answer, whereas CurrentInterface() alone would report the main menu
        // from an empty history.
        if (!ui) return std::nullopt;
        return ui->CurrentInterface();
    };
    UIRequests::ShowInterface = [](InterfaceType type, bool transition) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowInterface(type, transition);
    };
    UIRequests::HudAwake = [](Engine::Component* hud) {
        // The cast is unchecked: the caller must pass a HUD.
        if (UIManager* manager = UIManager::Instance()) manager->hud = static_cast<HUD*>(hud);
    };
    UIRequests::ShowConfirmPopup = [](PopupRequest request) { return ConfirmPopup::Ask(std::move(request)); };
    UIRequests::ShowInfoPopup = [](PopupRequest request) { return InfoPopup::Tell(std::move(request)); };
    UIRequests::ShowCardPopup = [](OfferRequest request) {
        CardPopup* popup = CardPopup::Instance();
        if (!popup) return false;
        // Copied before the original is moved into Show, because the same callback also serves as
        // the popup's dismissCallback. The box popup below does likewise.
        std::function<void()> cancel = request.onCancel;
        popup->Show(request.card, request.amount, PricedPopup::Localized(request.title), "", request.payment,
                    request.price, "", std::move(request.onConfirm), std::move(request.onCancel));
        popup->dismissCallback = std::move(cancel);
        return true;
    };
    UIRequests::ShowBoxPopup = [](const BoxConfig& box, CurrencyType currency, int price,
                                  std::function<void()> onConfirm, std::function<void()> onCancel) {
        BoxPopup* popup = BoxPopup::Instance();
        if (!popup) return false;
        std::function<void()> cancel = onCancel;
        popup->Show(box, currency, price, std::move(onConfirm), std::move(onCancel));
        popup->dismissCallback = std::move(cancel);
        return true;
    };
    UIRequests::ConfirmPopupOpen = [] {
        ConfirmPopup* popup = ConfirmPopup::Instance();
        // A popup still on its way in counts as open.
        return popup && (popup->IsVisible() || popup->IsShowing());
    };
    UIRequests::ShowGeneralTip = [](const std::string& key, float duration) { GenericTip::Show(key, duration); };
    return true;
}();
} // namespace

} // namespace Game
