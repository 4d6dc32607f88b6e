/*
 * Gives tests of single tester parts a small overlay service with a real document in a test world,
 * without starting the whole overlay. The constructor builds screen, world, document and status
 * displayer in that order and then registers the service with the locator, and the destructor
 * undoes this in reverse. Tests put an element into the document with Show and press it with
 * Click, and both advance the world by one step. Since the locator holds one service of this type
 * and the screen is shared, two of these must not live at once.
 */
#pragma once
// Test support for the tester parts: a stand-in overlay service with a document holding a status bar,
// registered with the service locator while it lives, and clicks on elements of that document.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/output/StatusDisplayer.h"

#include <memory>

namespace Vantrel::Testing {

class FakeOverlayService final : public TesterGUI::ITesterGUIService {
public:
    FakeOverlayService() {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(480, 800);
        world = std::make_unique<Engine::Testing::TestWorld>();
        auto settings = std::make_shared<Engine::UIElements::PanelSettings>();
        settings->scaleMode = Engine::UIElements::PanelScaleMode::ConstantPixelSize;
        document = Engine::GameObject::Create("Overlay")->AddComponent<Engine::UIElements::UIDocument>();
        document->SetPanelSettings(settings);
        // The bar is added before the displayer is built over the same root.
        root().Add(std::make_shared<TesterGUI::VisualElement>("statusBar"));
        displayer = std::make_unique<TesterGUI::Output::StatusDisplayer>(root());
        // Registered last, so that code asking the locator never gets a service that is still
        // being built.
        CoreSeam::SetService<TesterGUI::ITesterGUIService>(this);
    }
    ~FakeOverlayService() override {
        // Taken out of the locator first. The displayer then goes before the world that holds the
        // document it was built on.
        CoreSeam::SetService<TesterGUI::ITesterGUIService>(nullptr);
        displayer.reset();
        world.reset();
        Engine::Screen::ResetToDefaults();
    }

    using ITesterGUIService::Show;
    bool IsVisible() const override { return visible; }
    bool IsInitialized() const override { return true; }
    void ShowFPSCounter() override {}
    void HideFPSCounter() override {}
    TesterGUI::Output::StatusDisplayer* statusDisplayer() override { return displayer.get(); }
    Engine::Event<bool>& OnVisibilityChanged() override { return visibilityChanged; }

    TesterGUI::VisualElement& root() { return *document->rootVisualElement(); }
    std::string status() const { return displayer->statusLabel()->text(); }
    // Adds the element under the document and lays it out.
    void Show(std::shared_ptr<TesterGUI::VisualElement> element) {
        root().Add(std::move(element));
        world->Step();
    }
    // Presses and releases the pointer over the element's centre.
    void Click(const TesterGUI::VisualElement& e) {
        Engine::UIElements::Panel& panel = *document->panel();
        // Brings the bounds up to date, since the centre is computed from them on the next lines.
        panel.Layout();
        const Engine::Rect& r = e.worldBound();
        // Bounds are in panel units while the input takes screen points. An element at x 100 with
        // width 40 is pressed at panel x 120, converted to the screen.
        const Engine::Vector2 at = panel.PanelToScreen({r.x + r.width / 2, r.y + r.height / 2});
        Engine::QueuedPointerInput input;
        input.Down(0, at);
        input.Up(0, at);
        Engine::UIElements::PanelSystem::Current().SetPointerSource(&input);
        // Press and release are both queued already, so this one step delivers the full click.
        world->Step();
        // The input is a local object, so the panel system must drop its pointer to it before this
        // function returns.
        Engine::UIElements::PanelSystem::Current().SetPointerSource(nullptr);
    }

    // Public so that a test can set what IsVisible reports. Changing it does not raise the event
    // below.
    bool visible = true;
    Engine::Event<bool> visibilityChanged;

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

public:
    std::unique_ptr<Engine::Testing::TestWorld> world;
    // Not owned here: the component belongs to its object in the world, so root() must not be used
    // once the world is gone.
    Engine::UIElements::UIDocument* document = nullptr;
    std::unique_ptr<TesterGUI::Output::StatusDisplayer> displayer;
};

} // namespace Vantrel::Testing
