#include "game/menus/MainMenu.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/IWindow.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/menus/LevelUpPopup.h"
#include "game/menus/TabHighlighter.h"
#include "game/menus/UIManager.h"
#include "game/progression/ChapterSystem.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"
#include "game/race/story/Highlighter.h"


namespace Game {

ENGINE_REFLECT_BASES(MainMenu, "Game.MainMenu", BASES(Vantrel::UI::StandardWindow), FIELD(slider), FIELD(tab));

namespace {
// The window of a page's screen where the screen is a window of its own (the shop page); null for a
// page that is all there is of its screen.
Vantrel::UI::IWindow* PageWindow(InterfaceType type, const MainMenu* menu) {
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    Vantrel::UI::IWindow* window = ui ? ui->GetWindow(InterfaceTypeName(type)) : nullptr;
    if (!window || window == dynamic_cast<const Vantrel::UI::IWindow*>(menu)) return nullptr;
    return window;
}
} // namespace

MainMenu* MainMenu::Instance() {
    UIManager* manager = UIManager::Instance();
    return manager ? manager->mainMenu.get() : nullptr;
}

void MainMenu::ResetStaticState() {
    s_currentWindow = InterfaceType::Lobby;
    s_willShowWindow.reset();
    s_stepSize = 0.0f;
    s_scrollValue = 0.0f;
}

bool MainMenu::Idle() {
    // The level-up popup stands over the menu until it is collected.
    const LevelUpPopup* levelUp = LevelUpPopup::Instance();
    return RaceFlow::CurrentState() == GameState::Menu && RaceFlow::CurrentMode() == GameMode::None &&
           !RaceFlow::RaceLoading() && !ChapterSystem::CurrentChapter() && !(levelUp && levelUp->IsVisible());
}

void MainMenu::Awake() {
    StandardWindow::Awake();
    UIManager::SetInterface(s_currentWindow);
    if (slider) {
        // The pages are the slider content's children that are pages, in their order, unless the
        // slider lists its own.
        if (slider->items.empty() && slider->content)
            for (int i = 0, n = slider->content->transform()->childCount(); i < n; ++i)
                if (auto* page = slider->content->transform()->GetChild(i)->GetComponent<ContentSliderItem>())
                    slider->items.emplace_back(page);
        slider->OnScroll.Add(Engine::Delegate<void()>(this, &MainMenu::OnSliderScroll));
        slider->OnDragStart.Add(Engine::Delegate<void()>(this, &MainMenu::OnSliderDragStart));
        slider->OnDragEnd.Add(Engine::Delegate<void()>(this, &MainMenu::OnSliderDragEnd));
        slider->OnItemWillShow.Add(Engine::Delegate<void(ContentSliderItem*)>(this, &MainMenu::OnItemWillShow));
        slider->OnItemShown.Add(Engine::Delegate<void(ContentSliderItem*)>(this, &MainMenu::OnItemShown));
        slider->OnItemWillHide.Add(Engine::Delegate<void(ContentSliderItem*)>(this, &MainMenu::OnItemWillHide));
        // The menu comes in on the page it was last on, as if it had never gone.
        for (std::size_t i = 0; i < slider->items.size(); ++i)
            if (ContentSliderItem* page = slider->items[i].get(); page && PageType(page) == s_currentWindow)
                slider->defaultIndex = static_cast<int>(i);
    }
    if (tab) {
        tab->OnChange.Add(Engine::Delegate<void(int)>(this, &MainMenu::OnTabChange));
        tab->OnElementClick.Add(Engine::Delegate<void(int)>(this, &MainMenu::OnTabElementClick));
        if (slider) tab->defaultIndex = slider->defaultIndex;
    }
    _subscribed = true;
}

void MainMenu::OnDestroy() {
    if (_subscribed) {
        if (slider) {
            slider->OnScroll.Remove(Engine::Delegate<void()>(this, &MainMenu::OnSliderScroll));
            slider->OnDragStart.Remove(Engine::Delegate<void()>(this, &MainMenu::OnSliderDragStart));
            slider->OnDragEnd.Remove(Engine::Delegate<void()>(this, &MainMenu::OnSliderDragEnd));
            slider->OnItemWillShow.Remove(Engine::Delegate<void(ContentSliderItem*)>(this, &MainMenu::OnItemWillShow));
            slider->OnItemShown.Remove(Engine::Delegate<void(ContentSliderItem*)>(this, &MainMenu::OnItemShown));
            slider->OnItemWillHide.Remove(Engine::Delegate<void(ContentSliderItem*)>(this, &MainMenu::OnItemWillHide));
        }
        if (tab) {
            tab->OnChange.Remove(Engine::Delegate<void(int)>(this, &MainMenu::OnTabChange));
            tab->OnElementClick.Remove(Engine::Delegate<void(int)>(this, &MainMenu::OnTabElementClick));
        }
        _subscribed = false;
    }
    StandardWindow::OnDestroy();
}

void MainMenu::OnEnable() {
    StandardWindow::OnEnable();
    SetInteractable(!Highlighter::Highlighting());
}

void MainMenu::ProcessBackRequest() {
    UIManager::Back();
}

void MainMenu::ShowSubWindow(const std::string& name, bool animate) {
    if (slider) slider->ShowItem(name, animate);
}

void MainMenu::ShowSubWindow(int index, bool animate) {
    if (slider) slider->ShowItem(index, animate);
}

void MainMenu::SetInteractable(bool active) {
    if (slider) slider->interactable = active;
}

bool MainMenu::Interactable() const {
    return slider && slider->interactable;
}

std::optional<InterfaceType> MainMenu::PageType(ContentSliderItem* page) {
    if (!page) return std::nullopt;
    const std::string& name = page->gameObject()->name();
    std::optional<InterfaceType> type = ParseInterfaceType(name);
    if (type && *type != InterfaceType::MainMenu) return type;
    // The menu stands for its page, so a page can never be the menu itself.
    if (_unnamedPages.insert(name).second)
        Engine::Debug::LogError("The main menu's page \"" + name + "\" is named after no screen: it is skipped.");
    return std::nullopt;
}

void MainMenu::OnSliderScroll() {
    s_stepSize = slider->StepSize();
    s_scrollValue = slider->ScrollValue();
    OnScroll.Invoke();
}

void MainMenu::OnSliderDragStart() {
    OnDragStart.Invoke();
}

void MainMenu::OnSliderDragEnd() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Tap, 1.0f, 1.0f, 0.0f);
    VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
    OnDragEnd.Invoke();
}

void MainMenu::OnItemWillShow(ContentSliderItem* page) {
    // The highlight follows the pages without counting as a tab change.
    if (tab) tab->SetActiveIndex(slider->CurrentIndex(), false);
    const std::optional<InterfaceType> type = PageType(page);
    if (!type) return;
    s_willShowWindow = type;
    OnWindowWillShow.Invoke();
}

void MainMenu::OnItemShown(ContentSliderItem* page) {
    const std::optional<InterfaceType> type = PageType(page);
    if (!type) return;
    UIManager::SetInterface(*type);
    s_willShowWindow.reset();
    s_currentWindow = *type;
    // A screen that is a window of its own comes in on its page while the menu is on the screen.
    if (Vantrel::UI::IWindow* window = PageWindow(*type, this);
        window && IsVisible() && !window->IsVisible() && !window->IsShowing())
        window->Show();
}

void MainMenu::OnItemWillHide(ContentSliderItem* page) {
    const std::optional<InterfaceType> type = PageType(page);
    if (!type) return;
    if (Vantrel::UI::IWindow* window = PageWindow(*type, this); window && (window->IsVisible() || window->IsShowing()))
        window->Hide();
}

void MainMenu::OnTabChange(int index) {
    _tabMovedFrame = Engine::Time::frameCount();
    ShowSubWindow(index, true);
}

void MainMenu::OnTabElementClick(int) {
    // A tab raises its change (when it moves the page) just before its click.
    const bool moved = _tabMovedFrame == Engine::Time::frameCount();
    OnTabClick.Invoke();
    // The tab of the page already shown moves no page: a board the tap closed (the tournament's) leaves
    // that page's screen current again.
    if (!moved && UIManager::CurrentInterface() != s_currentWindow &&
        UIManager::IsMainInterface(UIManager::CurrentInterface()))
        UIManager::ShowInterface(s_currentWindow, true);
}

} // namespace Game
