/*
 * Gives code that looks up windows through the core seam a UI service under the control of a test.
 * The object registers itself on construction and clears the registration on destruction, so it
 * has to live as long as that code runs.
 */
#pragma once
// Test support: a window service whose only window is the reward popup, installed while it lives.
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/ui/IUIService.h"
#include "game/progression/RewardPopup.h"

#include <string_view>

namespace GameTesting {

class PopupUI final : public Vantrel::CoreService, public Vantrel::UI::IUIService {
public:
    PopupUI() { Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(this); }
    ~PopupUI() override { Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(nullptr); }
    // A copy would clear the registration when it is destroyed, while the original is still in
    // use.
    PopupUI(const PopupUI&) = delete;
    PopupUI& operator=(const PopupUI&) = delete;

    Vantrel::UI::IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    Vantrel::UI::IWindow* GetWindow(std::string_view key) override {
        return key == Game::RewardPopup::WindowKey ? popup : nullptr;
    }
    Vantrel::UI::IWindow* GetWindow(const Engine::TypeInfo&) override { return nullptr; }

    // Set by the test and not owned; while it is null the reward popup is not found either.
    Vantrel::UI::IWindow* popup = nullptr;

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

} // namespace GameTesting
