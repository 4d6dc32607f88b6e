// The window service: start-up with a missing preloaded template, registration by key, history pushes,
// scene window groups, and button clicks relayed.
#include "UITestSupport.h"

#include "engine/core/SceneManager.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/ui/ActivityWindow.h"
#include "framework/ui/LoadingWindow.h"
#include "framework/ui/PurgeableUIHierarchy.h"
#include "framework/ui/WindowGroup.h"

namespace Vantrel::UI::Testing {
namespace {

using WindowService = UIServiceTest;

// A null template does not stop the loading: LoadingWindow comes after the missing path in the
// list and is still registered. The failure is counted and raised once at the end, so
// PredefinedWindows() stays usable while IsInitialized() is false.
TEST_F(WindowService, AMissingPreloadedTemplateIsReportedTheOthersRegisterAndTheStartFails) {
    node->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths = {
        "UI/PredefinedWindows/ActivityWindow", "UI/Missing/NoSuchWindow",
        "UI/PredefinedWindows/LoadingWindow"};
    // Created before Start(), because the messages checked below are logged during start-up.
    Vantrel::Testing::LogCapture log;
    int succeeded = 0, failed = 0;
    ICoreService& s = service;
    service.InitializationSucceeded().Add([&] { ++succeeded; });
    service.InitializationFailed().Add([&] { ++failed; });
    Start();
    EXPECT_TRUE(log.Contains("[ui] Prefab loaded from path \"UI/Missing/NoSuchWindow\" is null."));
    EXPECT_TRUE(log.Contains("[ui] UI service failed to start: 1 of its preloaded windows could not be registered."));
    EXPECT_FALSE(s.IsInitialized());
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
    // The ASSERT checks here and below guard pointers that the later lines dereference, so a
    // failed one ends the test instead of crashing it.
    ASSERT_NE(service.PredefinedWindows(), nullptr);
    IActivityWindow* activity = service.PredefinedWindows()->ActivityWindow();
    ILoadingWindow* loading = service.PredefinedWindows()->LoadingWindow();
    ASSERT_NE(activity, nullptr);
    ASSERT_NE(loading, nullptr);
    // The predefined slot and the lookup by key must lead to one and the same object, which is why
    // both sides are compared as IWindow pointers.
    EXPECT_EQ(service.GetWindow("ActivityWindow"), static_cast<IWindow*>(activity));
    EXPECT_EQ(service.GetWindow("LoadingWindow"), static_cast<IWindow*>(loading));
    // MessageDialog is not among the preloaded paths, so its slot stays null; that is no failure
    // and is not part of the count of 1 in the log.
    EXPECT_EQ(service.PredefinedWindows()->MessageDialog(), nullptr);
    EXPECT_TRUE(activity->SourceScene().empty()) << "a template window belongs to no scene";
}

TEST_F(WindowService, AStartWithEveryPreloadedTemplateSucceeds) {
    node->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths = {
        "UI/PredefinedWindows/ActivityWindow", "UI/PredefinedWindows/LoadingWindow"};
    Start();
    ICoreService& s = service;
    EXPECT_TRUE(s.IsInitialized());
}

// The modal is shown first and the activity window second, each settled on its own, so both are
// fully visible when their order is compared.
TEST_F(WindowService, TheActivityWindowIsDrawnAboveEveryOtherWindow) {
    node->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths = {
        "UI/PredefinedWindows/ActivityWindow"};
    Start();
    auto* modal = Add<TestModal>("M");
    auto* activity = service.GetWindow<ActivityWindow>();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->RenderLayer(), 1073741823);
    modal->Show();
    // Show() only begins a transition, so the modal has to finish before the next window is shown
    // and the visible list is read.
    Settle();
    activity->Show();
    Settle();
    const auto& visible = service.Hierarchy()->VisibleWindows();
    ASSERT_EQ(visible.size(), 2u);
    // The front window is the last entry of the visible list, and the line after next checks that
    // the transforms agree with that list through the larger sibling index.
    EXPECT_EQ(visible.back(), static_cast<Window*>(activity));
    EXPECT_GT(activity->transform()->GetSiblingIndex(), modal->transform()->GetSiblingIndex());
}

// With throwing switched off, a refused load returns null and hands its exception to the
// WouldThrow handlers. The test can therefore go on and load the same template under a key of its
// own.
TEST_F(WindowService, LoadingOneTemplateTwiceNeedsAnotherKey) {
    PropertyTree diagnostics;
    diagnostics.AddProperty("throwExceptions", "false");
    Exceptions::Initialize(&diagnostics);
    Start();
    // No key is passed, so the window takes the key LoadingWindow, which the second load then
    // collides with.
    ASSERT_NE(service.LoadAndRegisterWindow("UI/PredefinedWindows/LoadingWindow"), nullptr);
    std::vector<std::string> reported;
    // The value returned by += is kept because -= needs it to remove this handler again; the
    // lambda refers to a local vector and must not stay subscribed after the test.
    const auto handler = Exceptions::WouldThrow +=
        [&](const std::exception& e) { reported.push_back(e.what()); };
    EXPECT_EQ(service.LoadAndRegisterWindow("UI/PredefinedWindows/LoadingWindow"), nullptr);
    Exceptions::WouldThrow -= handler;
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "Window with key 'LoadingWindow' is already registered in the hierarchy"}));
    // The explicit key replaces the one used before, so two windows from one template can be
    // registered side by side.
    IWindow* second = service.LoadAndRegisterWindow("UI/PredefinedWindows/LoadingWindow", "SecondLoading");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Key(), "SecondLoading");
    EXPECT_EQ(service.GetWindow("SecondLoading"), second);
    // The policy is reached through static calls and was given a pointer to a local tree, so it is
    // reset before that tree is destroyed.
    Exceptions::Initialize(nullptr);
}

// The first registration wins. Add() hands back the second window even though the service refused
// it, so its return value says nothing about success and is ignored here.
TEST_F(WindowService, ADuplicateKeyIsNotRegistered) {
    Start();
    auto* a = Add<TestStandard>("A");
    // Opened after the first Add(), so that only the output of the duplicate registration is
    // captured.
    Vantrel::Testing::LogCapture log;
    Add<TestStandard>("A");
    EXPECT_EQ(service.GetWindow("A"), static_cast<IWindow*>(a));
    EXPECT_TRUE(log.Contains("[ui] A window with key A is already registered in hierarchy."));
}

// ShowWindow() returns the window at once, before its transition of 0.05 has run, and returns null
// for an unknown key. Visibility and focus are therefore read only after Settle().
TEST_F(WindowService, ShowWindowByKeyAndHideTheFocusedOne) {
    Start();
    auto* a = Add<TestStandard>("A");
    EXPECT_EQ(service.ShowWindow("A"), static_cast<IWindow*>(a));
    EXPECT_EQ(service.ShowWindow("Nope"), nullptr);
    Settle();
    ASSERT_TRUE(a->IsVisible());
    EXPECT_EQ(service.GetCurrentFocusedWindow(), static_cast<IWindow*>(a));
    // Takes no key: it acts on whichever window has the focus, which is A since nothing else was
    // shown.
    service.HideCurrentFocusedWindow();
    Settle();
    EXPECT_TRUE(a->IsHidden());
}

// Two different refusals are told apart by their messages: Nope is not registered at all, while M
// is registered but is a modal window and so no valid history trigger. Neither leaves an entry
// behind.
TEST_F(WindowService, PushWindowToHistoryTakesOnlyKnownHistoryWindows) {
    Start();
    auto* a = Add<TestStandard>("A");
    Add<TestModal>("M");
    Vantrel::Testing::LogCapture log;
    service.PushWindowToHistory("Nope");
    service.PushWindowToHistory("M");
    EXPECT_TRUE(log.Contains("Can't push window 'Nope' to the history, because it can't be found in Core!"));
    EXPECT_TRUE(log.Contains("Can't push window 'M' to the history, because it's not valid history trigger"));
    EXPECT_TRUE(service.GetWindowsHistory().empty());
    // A was never shown, so a push by key puts a window in the history without making it visible
    // first.
    service.PushWindowToHistory("A");
    EXPECT_EQ(service.GetWindowsHistory(), (std::vector<IWindow*>{a}));
    EXPECT_EQ(service.GetTopHistoryWindow(), static_cast<IHistoryTrigger*>(a));
}

// Builds Group with First, Holder/Nested and Duplicate below it, then lets the service scan for
// it. Two windows are taken over, and the third is left out because its key is in use.
TEST_F(WindowService, SceneWindowGroupsAreTakenOverAndTheMarkedObjectsPurged) {
    Start();
    Add<TestStandard>("Taken");
    auto* groupObject = Engine::GameObject::Create("Group");
    auto* first = Engine::RectTransform::Create("First", groupObject->transform());
    auto* holder = Engine::GameObject::Create("Holder");
    // Holder carries no window, which puts Nested two levels below the group; the takeover has to
    // search deeper than the direct children.
    holder->transform()->SetParent(groupObject->transform(), false);
    auto* nested = Engine::RectTransform::Create("Nested", holder->transform());
    auto* duplicate = Engine::RectTransform::Create("Duplicate", groupObject->transform());
    auto* a = first->gameObject()->AddComponent<TestStandard>();
    a->key = "SceneA";
    auto* b = nested->gameObject()->AddComponent<TestModal>();
    b->key = "SceneB";
    auto* d = duplicate->gameObject()->AddComponent<TestStandard>();
    // Collides on purpose with the window registered at the start of the test.
    d->key = "Taken";
    // Added after the windows are in place, because the group deactivates the windows it finds
    // beneath it when it wakes.
    groupObject->AddComponent<Internal::WindowGroup>();
    auto* purged = Engine::GameObject::Create("Leftovers");
    purged->AddComponent<Internal::PurgeableUIHierarchy>();
    // A Ref can still be tested after its object is destroyed, whereas the raw pointer would
    // dangle.
    Engine::Ref<Engine::GameObject> purgedRef(purged);
    Step();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "a group puts its windows away when it wakes";

    Vantrel::Testing::LogCapture log;
    service.LookForNewWindows();
    // Gives the engine a frame to carry out the removals before the group component and the purged
    // object are checked.
    Step();
    EXPECT_EQ(service.GetWindow("SceneA"), static_cast<IWindow*>(a));
    EXPECT_EQ(service.GetWindow("SceneB"), static_cast<IWindow*>(b));
    // The key still leads to the window that had it first, not to the one from the scene.
    EXPECT_NE(service.GetWindow("Taken"), static_cast<IWindow*>(d));
    EXPECT_TRUE(d->IsInitialized()) << "a window left out for its key is still initialized";
    EXPECT_FALSE(a->SourceScene().empty());
    EXPECT_EQ(groupObject->GetComponent<Internal::WindowGroup>(), nullptr);
    EXPECT_FALSE(purgedRef) << "the marked object is destroyed";
}

// A window taken from a scene is bound to it: a request to unload it by key is refused, and only
// the unloading of its scene takes it out of the service.
TEST_F(WindowService, ASceneWindowIsNotUnloadedButLeavesWithItsScene) {
    Start();
    Engine::Scene menu = Engine::World::Current().CreateScene("Menu");
    auto* groupObject = Engine::GameObject::Create("Group");
    // Moved before the scan, so that the window is recorded as coming from Menu and not from the
    // scene the group was created in.
    Engine::World::Current().MoveToScene(groupObject, menu);
    auto* rect = Engine::RectTransform::Create("Panel", groupObject->transform());
    auto* window = rect->gameObject()->AddComponent<TestStandard>();
    window->key = "Panel";
    groupObject->AddComponent<Internal::WindowGroup>();
    Step();
    service.LookForNewWindows();
    ASSERT_EQ(service.GetWindow("Panel"), static_cast<IWindow*>(window));
    EXPECT_EQ(window->SourceScene(), "Menu");
    service.UnloadAndUnregisterWindow("Panel");
    EXPECT_EQ(service.GetWindow("Panel"), static_cast<IWindow*>(window)) << "refused: it is bound to a scene";
    // Only the event is raised and the scene itself is left alone, so the window object still
    // exists and its cleared source scene can be read below.
    Engine::SceneManager::sceneUnloaded.Invoke(menu);
    EXPECT_EQ(service.GetWindow("Panel"), nullptr);
    EXPECT_TRUE(window->SourceScene().empty());
}

// The lookup goes by base type: F is a TestFree and is found under FreeWindow. A type without a
// registered window gives an empty list or null.
TEST_F(WindowService, WindowsAreFoundByTheirType) {
    Start();
    Add<TestStandard>("A");
    auto* free = Add<TestFree>("F");
    const ::Engine::TypeInfo* freeType = ::Engine::TypeOf<FreeWindow>();
    const ::Engine::TypeInfo* modalType = ::Engine::TypeOf<ModalWindow>();
    ASSERT_NE(freeType, nullptr);
    ASSERT_NE(modalType, nullptr);
    EXPECT_EQ(service.GetWindows(*freeType), (std::vector<IWindow*>{free}));
    EXPECT_EQ(service.GetWindow(*freeType), static_cast<IWindow*>(free));
    EXPECT_TRUE(service.GetWindows(*modalType).empty());
    EXPECT_EQ(service.GetWindow(*modalType), nullptr);
}

TEST_F(WindowService, ButtonWasClickedRaisesButtonClickedOnce) {
    Start();
    // Collecting the ids in a list checks value and count together: a second raise would give two
    // entries and fail the comparison.
    std::vector<std::string> clicks;
    service.ButtonClicked.Add([&](const std::string& id) { clicks.push_back(id); });
    service.ButtonWasClicked("id");
    EXPECT_EQ(clicks, (std::vector<std::string>{"id"}));
}

} // namespace
} // namespace Vantrel::UI::Testing
