/*
 * Keeps one handler in charge of showing and hiding the overlay's document. The static calls find
 * or create that handler; showing first prepares the document from the config node's layout and
 * panel settings, then enables it, switches the canvas event system off and lets the overlay
 * service bind its content. Hiding disables the document and puts the event system and the
 * developer console back. The saved console state has meaning only from the start of a show until
 * the matching hide, so the restoring paths outside the show call test _isShowing first.
 */
#include "framework/tester/TesterGUIDocumentHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImmediateGUI.h"
#include "engine/ui/documents/LayoutTemplate.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_BASES(TesterGUIDocumentHandler, "Vantrel.TesterGUI.TesterGUIDocumentHandler",
                     BASES(Engine::Component), FIELD(showOnStart));

namespace {
Engine::Ref<TesterGUIDocumentHandler> instance;
// The canvas UI's event system, taken the first time the overlay switches it off.
Engine::Ref<Engine::EventSystem> eventSystem;

// The running service's node comes first, then the one from the config, then a new node with its
// default values.
std::shared_ptr<Configuration::TesterGUIConfigNode> ReadConfigNode() {
    if (auto* service = dynamic_cast<TesterGUIService*>(CoreSeam::GetService<ITesterGUIService>()))
        return service->SharedConfigNode();
    auto node = CoreSeam::GetConfig().GetConfigNode<Configuration::TesterGUIConfigNode>(
        Configuration::TesterGUIConfigNode::ConfigKey);
    return node ? node : std::make_shared<Configuration::TesterGUIConfigNode>();
}
} // namespace

void TesterGUIDocumentHandler::AssetCollection::ApplyCollection() {
    if (!doc) return;
    doc->SetVisualTreeAsset(visualTreeAsset);
    doc->SetPanelSettings(panelSettings);
}

// Unlike Instance, this neither searches nor creates, so the result may be null.
TesterGUIDocumentHandler* TesterGUIDocumentHandler::Existing() {
    return instance.get();
}

TesterGUIDocumentHandler* TesterGUIDocumentHandler::Instance() {
    if (TesterGUIDocumentHandler* handler = instance.get()) return handler;
    // A handler that already exists is taken over before a new object is made.
    if (auto* found = Engine::FindObjectOfType<TesterGUIDocumentHandler>(true)) {
        instance = found;
        return found;
    }
    Engine::GameObject* object = Engine::GameObject::Create(std::string(ObjectName));
    Engine::Object::DontDestroyOnLoad(object);
    instance = object->AddComponent<TesterGUIDocumentHandler>();
    return instance.get();
}

void TesterGUIDocumentHandler::ShowStatic() {
    if (!Instance()->ShowUIDocument()) Log::Error("[TesterGUI] Could not show UI Document.");
}

void TesterGUIDocumentHandler::HideStatic() {
    Instance()->HideUIDocument();
}

void TesterGUIDocumentHandler::Awake() {
    // The first handler to wake claims the role; Start removes the object of a later one.
    if (!instance) instance = this;
    if (!_guiHooked) {
        Engine::ImmediateGUI::Current().OnGUI.Add({this, &TesterGUIDocumentHandler::RaiseGUI});
        _guiHooked = true;
    }
}

void TesterGUIDocumentHandler::Start() {
    if (instance.get() != this) {
        // Another handler runs the overlay already.
        Engine::Object::Destroy(gameObject());
        return;
    }
    if (showOnStart) ShowUIDocument();
}

void TesterGUIDocumentHandler::OnDestroy() {
    // At teardown the world or its GUI may already be gone, so both are checked before the hook is
    // removed.
    if (_guiHooked && Engine::World::HasCurrent())
        if (auto* gui = Engine::World::Current().FindExtension<Engine::ImmediateGUI>())
            gui->OnGUI.Remove({this, &TesterGUIDocumentHandler::RaiseGUI});
    _guiHooked = false;
    if (_isShowing && eventSystem) eventSystem->SetEnabled(true);
    if (_isShowing) Engine::Debug::SetDeveloperConsoleVisible(_developerConsoleWasVisible);
    _isShowing = false;
    // A surplus handler being destroyed must not clear the reference to the one in use.
    if (instance.get() == this) instance.Reset();
}

void TesterGUIDocumentHandler::OnApplicationQuit() {
    OnApplicationQuitEvent.Invoke();
}

void TesterGUIDocumentHandler::Update() {
    if (!_isShowing || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    ITesterGUIService* service = CoreSeam::GetService<ITesterGUIService>();
    // Hiding through the service also raises its visibility event; the direct call covers a
    // document shown without a visible service.
    if (service && service->IsVisible()) service->Hide();
    else HideUIDocument();
}

bool TesterGUIDocumentHandler::ShowUIDocument() {
    // A second show must not save the console state again: the first has hidden the console, so it
    // would store false and hiding could not bring the console back.
    if (_isShowing) return true;
    _developerConsoleWasVisible = Engine::Debug::developerConsoleVisible();
    Engine::Debug::SetDeveloperConsoleVisible(false);
    if (!_collection || !_collection->doc) _isDocumentValid = CheckDocument();
    if (!_isDocumentValid) {
        // _isShowing is still false here, so HideUIDocument would not restore the console; it is
        // done at once.
        Engine::Debug::SetDeveloperConsoleVisible(_developerConsoleWasVisible);
        return false;
    }
    Engine::UIElements::UIDocument* document = _collection->doc;
    document->SetEnabled(true);
    _isShowing = true;
    // Held beyond this call so that HideUIDocument and OnDestroy switch the same event system back
    // on.
    if (!eventSystem) eventSystem = Engine::EventSystem::current();
    if (eventSystem) eventSystem->SetEnabled(false);
    if (!document->rootVisualElement()) {
        Log::Error("[TesterGUI] Could not find root visual element, loading document failed?");
        return false;
    }
    if (ITesterGUIService* service = CoreSeam::GetService<ITesterGUIService>()) service->AttachToDocument(*document);
    return true;
}

void TesterGUIDocumentHandler::HideUIDocument() {
    if (Engine::UIElements::UIDocument* document = Doc()) document->SetEnabled(false);
    const bool wasShowing = _isShowing;
    _isShowing = false;
    if (eventSystem) eventSystem->SetEnabled(true);
    if (wasShowing) Engine::Debug::SetDeveloperConsoleVisible(_developerConsoleWasVisible);
}

// ShowUIDocument stores the result in _isDocumentValid, which later calls return once a complete
// pass has set _wasChecked.
bool TesterGUIDocumentHandler::CheckDocument() {
    if (_wasChecked) return _isDocumentValid;
    if (!_collection) _collection = std::make_unique<AssetCollection>();
    if (!_collection->doc) {
        _collection->doc = gameObject()->GetComponent<Engine::UIElements::UIDocument>();
        if (!_collection->doc) {
            _collection->doc = gameObject()->AddComponent<Engine::UIElements::UIDocument>();
            // A newly added document stays disabled until ShowUIDocument turns it on.
            _collection->doc->SetEnabled(false);
        }
    }
    const std::shared_ptr<Configuration::TesterGUIConfigNode> node = ReadConfigNode();
    const Configuration::DisplayConfiguration& display = node->displayConfiguration;
    // A layout already in the collection wins over the configured one; the path is stored only
    // after a trial load succeeds.
    if (_collection->visualTreeAsset.empty()) {
        const std::string path = std::string(Configuration::TesterGUIConfigNode::ResourceFolder) + display.uxmlFileName;
        if (!Engine::UIElements::LayoutTemplate::Load(path)) {
            Log::ErrorFormat("[{0}:{1}] Failed to load UXML Layout.", "TesterGUIDocumentHandler", "CheckDocument");
            return false;
        }
        _collection->visualTreeAsset = path;
    }
    if (!_collection->panelSettings) {
        const std::string path =
            std::string(Configuration::TesterGUIConfigNode::ResourceFolder) + display.panelSettingsFileName;
        std::shared_ptr<Engine::UIElements::PanelSettings> settings = Engine::UIElements::PanelSettings::Load(path);
        if (!settings) {
            Log::InfoFormat("[{0}:{1}] Failed to load panel settings.", "TesterGUIDocumentHandler", "CheckDocument");
            return false;
        }
        // The sorting order, and later the DPI slider, change this copy and leave the loaded
        // settings as they are.
        std::shared_ptr<Engine::UIElements::PanelSettings> copy = settings->CloneAs("TesterGUI");
        copy->sortingOrder = static_cast<float>(display.sortingOrder);
        _collection->panelSettings = std::move(copy);
    }
    _collection->ApplyCollection();
    _wasChecked = true;
    return true;
}

} // namespace Vantrel::TesterGUI
