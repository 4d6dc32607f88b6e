#pragma once
// The overlay's document on its persistent scene object "TesterGUI": loads the layout template and the
// panel settings once, shows and hides the document (while it shows, the canvas UI's event system is
// off, so touches do not reach the game, and the developer console is hidden), closes the overlay on
// the back key, and relays the immediate-mode GUI pass and the application's quit.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <string_view>

namespace Engine {
class EventSystem;
}
namespace Engine::UIElements {
class PanelSettings;
class UIDocument;
} // namespace Engine::UIElements

namespace Vantrel::TesterGUI {

class TesterGUIDocumentHandler final : public Engine::Component {
public:
    static constexpr std::string_view ObjectName = "TesterGUI";

    // The document, its layout template and its panel settings.
    struct AssetCollection {
        Engine::UIElements::UIDocument* doc = nullptr;
        std::string visualTreeAsset;
        std::shared_ptr<Engine::UIElements::PanelSettings> panelSettings;
        void ApplyCollection();
    };

    // The one handler, found among the loaded objects or made on its own persistent object.
    static TesterGUIDocumentHandler* Instance();
    // The handler when there is one; never makes one.
    static TesterGUIDocumentHandler* Existing();
    static void ShowStatic();
    static void HideStatic();

    bool ShowUIDocument();
    void HideUIDocument();
    Engine::UIElements::UIDocument* Doc() const { return _collection ? _collection->doc : nullptr; }
    bool isShowing() const { return _isShowing; }

    Engine::Event<> OnGUIEvent;
    Engine::Event<> OnApplicationQuitEvent;

    // Set on a handler placed in a scene: show the document when it starts.
    bool showOnStart = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    bool CheckDocument();
    void RaiseGUI() { OnGUIEvent.Invoke(); }

    std::unique_ptr<AssetCollection> _collection;
    bool _wasChecked = false;
    bool _isDocumentValid = false;
    bool _isShowing = false;
    bool _developerConsoleWasVisible = true;
    bool _guiHooked = false;
};

} // namespace Vantrel::TesterGUI
