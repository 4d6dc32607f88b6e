/*
 * Lets a test drive window transitions by hand. A call that takes callbacks is logged in calls and
 * its callbacks are parked; FinishShow or FinishHide later settles the state and fires one of
 * them. The fake service finds windows through plain pointers that the test fills in and owns, and
 * it registers itself with CoreSeam for its own lifetime.
 */
#pragma once
// Test support: windows whose shows and hides end when the test says so, and a window service that
// holds them, set as the kernel's while it lives.

#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/ui/IActivityWindow.h"
#include "framework/ui/IUIService.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Testing {

class FakeWindow : public virtual UI::IActivityWindow {
public:
    std::vector<std::string> calls;
    // Public so that a test can set a state directly; the queue flags change only that way, as no
    // method here writes them.
    bool visible = false, showing = false, showQueued = false, hiding = false, hideQueued = false;

    // Marks the window as showing but not visible; it becomes visible when FinishShow is called,
    // which works without any parked callbacks.
    void Show() override {
        calls.push_back("Show");
        showing = true;
    }
    void Hide() override {
        calls.push_back("Hide");
        hiding = true;
    }
    void Show(Callback success, Callback fail) override {
        Begin("Show", std::move(success), std::move(fail));
    }
    void Hide(Callback success, Callback fail) override {
        Begin("Hide", std::move(success), std::move(fail));
    }
    void ShowWithoutTransition() override {
        calls.push_back("ShowWithoutTransition");
        visible = true;
    }
    void HideWithoutTransition() override {
        calls.push_back("HideWithoutTransition");
        visible = false;
    }
    // Unlike the overload without callbacks, this one leaves visible alone until FinishShow.
    void ShowWithoutTransition(Callback success, Callback fail) override {
        Begin("ShowWithoutTransition", std::move(success), std::move(fail));
    }
    void HideWithoutTransition(Callback success, Callback fail) override {
        Begin("HideWithoutTransition", std::move(success), std::move(fail));
    }

    bool IsVisible() const override { return visible; }
    // A window that is on its way in counts as neither visible nor hidden.
    bool IsHidden() const override { return !visible && !showing; }
    bool IsShowing() const override { return showing; }
    bool IsHiding() const override { return hiding; }
    bool IsRegisteredInShowQueue() const override { return showQueued; }
    bool IsRegisteredInHideQueue() const override { return hideQueued; }
    bool IsEnabled() const override { return visible; }
    const std::string& Key() const override { return fakeKey; }
    const std::string& SourceScene() const override { return fakeScene; }
    int RenderLayer() const override { return 0; }
    int RenderOffset() const override { return 0; }
    const std::string& Group() const override { return fakeScene; }
    void Drop(std::function<void()> callback) override {
        if (callback) callback();
    }
    ::Engine::Event<const std::string&, const std::string&>& KeyChanged() override { return fakeKeyChanged; }
    std::string fakeKey = "FakeWindow";
    std::string fakeScene;
    ::Engine::Event<const std::string&, const std::string&> fakeKeyChanged;

    // Ends the pending show, or the pending hide.
    void FinishShow(bool succeeded = true) { End(_show, succeeded, true); }
    void FinishHide(bool succeeded = true) { End(_hide, succeeded, false); }

private:
    struct Pending {
        Callback success;
        Callback fail;
    };

    // Does not touch the state flags. There is one slot per direction, chosen by the call's name,
    // so "ShowWithoutTransition" shares the slot of "Show". A second show before FinishShow
    // replaces the first, whose callbacks then never fire.
    void Begin(const char* call, Callback success, Callback fail) {
        calls.push_back(call);
        Pending& pending = std::string(call).starts_with("Show") ? _show : _hide;
        pending = {std::move(success), std::move(fail)};
    }
    void End(Pending& pending, bool succeeded, bool showed) {
        // The slot is emptied before a callback runs, so a callback may start another show or hide
        // and its new callbacks are not wiped afterwards.
        Pending taken = std::exchange(pending, {});
        showing = hiding = false;
        // On failure visible keeps its old value: a failed hide of a visible window leaves it
        // visible. The flags are settled first, so a callback that queries the window sees the
        // final state.
        if (succeeded) {
            visible = showed;
            if (taken.success) taken.success();
        } else if (taken.fail) {
            taken.fail();
        }
    }

    Pending _show;
    Pending _hide;
};

class FakeUI : public CoreService, public UI::IUIService {
public:
    // The transparent std::less<> lets GetWindow search with a string_view without building a
    // string.
    std::map<std::string, FakeWindow*, std::less<>> windows;
    FakeWindow* activityWindow = nullptr;

    FakeUI() { CoreSeam::SetService<UI::IUIService>(this); }
    // Registers null, not whatever was set before, so two of these should not overlap in one test.
    ~FakeUI() override { CoreSeam::SetService<UI::IUIService>(nullptr); }
    FakeUI(const FakeUI&) = delete;
    FakeUI& operator=(const FakeUI&) = delete;

    UI::IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    UI::IWindow* GetWindow(std::string_view key) override {
        auto found = windows.find(key);
        return found == windows.end() ? nullptr : found->second;
    }
    UI::IWindow* GetWindow(const ::Engine::TypeInfo& windowType) override {
        // Matches the type by its full name; asking for another window type gives null even when
        // activityWindow is set.
        return windowType.FullName() == "Vantrel.UI.IActivityWindow" ? activityWindow : nullptr;
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

} // namespace Vantrel::Testing
