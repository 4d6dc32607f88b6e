#pragma once
// A window service that only answers what the debug tools ask of it: whether the interface was fitted
// into the safe area, and its camera.
#include "framework/ui/IUIService.h"

namespace Game::DebugTesting {

class StubUIService final : public Vantrel::UI::IUIService {
public:
    bool shrank = false;
    Engine::Camera* camera = nullptr;

    bool IsShrankToSafeArea() const override { return shrank; }
    Engine::Camera* Camera() const override { return camera; }
    Vantrel::UI::IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    Vantrel::UI::IWindow* GetWindow(std::string_view) override { return nullptr; }
    Vantrel::UI::IWindow* GetWindow(const Engine::TypeInfo&) override { return nullptr; }
    bool IsInitialized() const override { return true; }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}
};

} // namespace Game::DebugTesting
