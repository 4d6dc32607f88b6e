#pragma once
// The tester overlay service: owns the log console, the overlay's pages (made once, at the first
// opening) and its visibility, remembers across runs whether the overlay was open, and forwards the
// frame-time graph's controls to the FPS counter service. The overlay's document lives on the
// persistent scene object "TesterGUI" (TesterGUIDocumentHandler); each opening binds it anew.
#include "framework/kernel/services/CoreService.h"
#include "framework/tester/ITesterGUIFoldout.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/output/OutputPanel.h"
#include "framework/tester/output/StatusDisplayer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Vantrel::TesterGUI {

class TesterGUIService final : public CoreService, public ITesterGUIService {
public:
    TesterGUIService();
    ~TesterGUIService() override;

    void AttachToDocument(Engine::UIElements::UIDocument& document) override;
    // Opens the overlay unless it shows already.
    void Show() override;
    // Closes it and remembers it closed.
    void Hide() override { Hide(true); }
    void Hide(bool savePreference);
    Engine::Event<bool>& OnVisibilityChanged() override { return _onVisibilityChanged; }
    bool IsVisible() const override { return _isVisible; }
    void ShowFPSCounter() override;
    void HideFPSCounter() override;
    void PlaceFPSMarker(std::string_view description) override;
    void SetFPSPosition(const Engine::Rect& normalizedRect) override;
    Output::StatusDisplayer* statusDisplayer() override { return _statusDisplayHandler.get(); }

    // The configuration node, read on first use and kept.
    const Configuration::TesterGUIConfigNode& ConfigNode() { return *SharedConfigNode(); }
    std::shared_ptr<Configuration::TesterGUIConfigNode> SharedConfigNode();
    // The console; made at initialization.
    Output::OutputPanel* console() const { return _console.get(); }
    const std::vector<std::unique_ptr<ITesterGUIFoldout>>& toolFoldouts() const { return _toolFoldouts; }
    // Whether the framework has finished starting since this service started (false after it stops).
    bool IsFrameworkInitialized() const { return _frameworkInitialized; }

    // The framework has started: opens the overlay when configured or remembered open.
    void OnCoreInitialized();
    // The framework has finished deinitializing: hides the overlay, remembering it open.
    void OnCoreDeinitialized() { Hide(false); }
    // Keeps a page's factory (which the page's controls may call back into) until the next binding.
    void KeepFactory(std::shared_ptr<IElementFactory> factory) { _boundFactories.push_back(std::move(factory)); }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void CreateToolInstances();

    Engine::Event<bool> _onVisibilityChanged;
    std::unique_ptr<Output::OutputPanel> _console;
    std::vector<std::unique_ptr<ITesterGUIFoldout>> _toolFoldouts;
    std::vector<std::shared_ptr<IElementFactory>> _boundFactories;
    bool _pagesMade = false;
    std::shared_ptr<Configuration::TesterGUIConfigNode> _configNode;
    std::unique_ptr<Output::StatusDisplayer> _statusDisplayHandler;
    bool _frameworkInitialized = false;
    bool _isVisible = false;
    // The framework's events subscribed to, left without asking the framework (it may be going away).
    Engine::Event<>* _coreInitialized = nullptr;
    Engine::Event<>* _coreDeinitialized = nullptr;
};

} // namespace Vantrel::TesterGUI
