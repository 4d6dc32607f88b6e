/*
 * Runs the tester overlay between framework start and shutdown. Initialize builds the console,
 * then either acts on a framework that has already started or subscribes to its start;
 * OnCoreInitialized opens the overlay if the configuration node says so. Show asks the document
 * handler for the document, while the visible state itself is set in AttachToDocument, which also
 * makes the pages on the first opening and binds them. Hide undoes the visible state but keeps the
 * pages, so a later opening binds the same page objects again. Both directions end by raising the
 * visibility event.
 */
#include "framework/tester/TesterGUIService.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/tester/DefaultVisibilityAttribute.h"
#include "framework/tester/DocumentBinding.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/fpscounter/FpsCounterService.h"
#include "framework/tester/foldouts/ElementFactory.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_BASES(TesterGUIService, "Vantrel.TesterGUI.TesterGUIService", BASES(CoreService, ITesterGUIService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()})));

namespace {

// Orders simple class names as the invariant culture's linguistic comparison does (ICU's root
// collation); ordinal order where the collator cannot be made.
void SortByName(std::vector<std::pair<std::string, const Engine::TypeInfo*>>& types) {
    // ICU calls do nothing when handed a status that already holds a failure, so it has to start
    // as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !collator) {
        std::stable_sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return;
    }
    // The collation puts "apple" before "Banana", whereas ordinal order puts 'B' (66) before 'a'
    // (97). The sort is stable, so types with equal simple names keep the order in which the
    // registry gave them.
    std::stable_sort(types.begin(), types.end(), [&](const auto& a, const auto& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compare(icu::UnicodeString::fromUTF8(a.first), icu::UnicodeString::fromUTF8(b.first),
                                 compareStatus) == UCOL_LESS;
    });
}

// Looked up anew on each call and possibly null, so callers test the result; without the counter
// service their requests do nothing.
FpsCounter::FpsCounterService* FpsService() {
    return CoreSeam::GetService<FpsCounter::FpsCounterService>();
}

} // namespace

TesterGUIService::TesterGUIService() = default;

// The service registered itself by raw pointer, so it must leave both events before it goes. A
// null pointer means there is no subscription to undo.
TesterGUIService::~TesterGUIService() {
    if (_coreInitialized) _coreInitialized->Remove({this, &TesterGUIService::OnCoreInitialized});
    if (_coreDeinitialized) _coreDeinitialized->Remove({this, &TesterGUIService::OnCoreDeinitialized});
}

std::shared_ptr<Configuration::TesterGUIConfigNode> TesterGUIService::SharedConfigNode() {
    if (!_configNode) {
        // The node is cached, so later calls return the same object. When the configuration yields
        // none, a default-constructed node takes its place, which is why ConfigNode can
        // dereference the result without a test.
        _configNode = CoreSeam::GetConfig().GetConfigNode<Configuration::TesterGUIConfigNode>(
            Configuration::TesterGUIConfigNode::ConfigKey);
        if (!_configNode) _configNode = std::make_shared<Configuration::TesterGUIConfigNode>();
    }
    return _configNode;
}

void TesterGUIService::Initialize() {
    const Configuration::TesterGUIConfigNode& node = ConfigNode();
    Output::OutputPanel::Options options;
    options.showAutoScrollOnMain = node.displayConfiguration.showAutoScrollOnMain;
    options.disableTesterGUI = node.generalConfiguration.disableTesterGUI;
    _console = std::make_unique<Output::OutputPanel>(std::make_shared<Foldouts::ElementFactory>(), node.console, options);
    _console->Setup(this);
    // Without the framework (a test or a tool) whoever started the service says when it is ready.
    if (!CoreSeam::IsLinkedToCore()) return;
    // A service started after the framework would wait for an event that has already been raised,
    // so that case runs the handler directly.
    if (Core::IsInitialized()) {
        OnCoreInitialized();
    } else {
        _coreInitialized = &Core::InitializationSucceeded();
        _coreInitialized->Add({this, &TesterGUIService::OnCoreInitialized});
    }
    // Deinitialize leaves this subscription in place, so the guard keeps a second Initialize from
    // adding the handler twice.
    if (!_coreDeinitialized) {
        _coreDeinitialized = &Core::Deinitialized();
        _coreDeinitialized->Add({this, &TesterGUIService::OnCoreDeinitialized});
    }
}

void TesterGUIService::OnCoreInitialized() {
    // Leaves the event so that the handler runs once per subscription. On the direct call from
    // Initialize the pointer is null and there is nothing to leave.
    if (_coreInitialized) _coreInitialized->Remove({this, &TesterGUIService::OnCoreInitialized});
    _coreInitialized = nullptr;
    _frameworkInitialized = true;
    if (ConfigNode().ShouldShowOnStart()) Show();
}

// Tells the pages that have the lifecycle hook, then tears down the console. It neither hides the
// overlay nor destroys the pages; hiding comes with the framework's deinitialized event, whose
// subscription survives this call.
void TesterGUIService::Deinitialize() {
    for (const std::unique_ptr<ITesterGUIFoldout>& page : _toolFoldouts)
        if (auto* hooks = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(page.get())) hooks->OnDeinitialize();
    if (_console) _console->Teardown();
    if (_coreInitialized) _coreInitialized->Remove({this, &TesterGUIService::OnCoreInitialized});
    _coreInitialized = nullptr;
    _frameworkInitialized = false;
}

void TesterGUIService::Show() {
    if (!_isVisible) TesterGUIDocumentHandler::ShowStatic();
}

// With savePreference false the stored value stays 1 from the last opening, so a framework
// shutdown does not count as the user closing the overlay. A hidden overlay returns early, leaving
// the preference untouched and raising no event.
void TesterGUIService::Hide(bool savePreference) {
    if (!_isVisible) return;
    if (savePreference) {
        Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
        store.SetInt(Configuration::TesterGUIConfigNode::VisibilityPrefsKey, 0);
        store.Save();
    }
    // Cleared before the document is hidden, so a Hide call made from there or from a visibility
    // listener returns at once.
    _isVisible = false;
    TesterGUIDocumentHandler::HideStatic();
    _onVisibilityChanged.Invoke(false);
}

void TesterGUIService::AttachToDocument(Engine::UIElements::UIDocument& document) {
    // The status display and the factories belong to the previous binding and are dropped before
    // the new one fills them again. Without a root element the status display stays null.
    _statusDisplayHandler.reset();
    _boundFactories.clear();
    if (Engine::UIElements::VisualElement* root = document.rootVisualElement())
        _statusDisplayHandler = std::make_unique<Output::StatusDisplayer>(*root);
    // Pages must exist before the binding below is constructed, since it works from this service.
    if (!_pagesMade) CreateToolInstances();
    DocumentBinding binding(document, *this);
    _isVisible = true;
    Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
    store.SetInt(Configuration::TesterGUIConfigNode::VisibilityPrefsKey, 1);
    store.Save();
    _onVisibilityChanged.Invoke(true);
    DisplayStatus(Engine::Format("TesterGUI started with {0} foldouts.", static_cast<int>(_toolFoldouts.size())));
}

void TesterGUIService::CreateToolInstances() {
    // Set before any work, so pages that fail to be created are not tried again at the next
    // opening.
    _pagesMade = true;
    _toolFoldouts.clear();
    const Engine::TypeInfo* contract = Engine::TypeOf<ITesterGUIFoldout>();
    if (!contract) return;
    std::vector<std::pair<std::string, const Engine::TypeInfo*>> types;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().Implementing(*contract)) {
        // The contract itself, interfaces and abstract classes cannot be instantiated.
        if (type == contract || type->IsInterface() || type->IsAbstract()) continue;
        types.emplace_back(DefaultVisibilityAttribute::SimpleName(type->FullName()), type);
    }
    SortByName(types);
    std::vector<std::string> hidden;
    const Configuration::FoldoutVisibility& visibility = ConfigNode().enabledStatusConfiguration;
    for (const auto& [name, type] : types) {
        // A disabled type is never constructed, so its constructor and OnInitialize do not run;
        // its name is kept for the summary log.
        if (!visibility.ShouldDisplayFoldout(*type)) {
            hidden.push_back(name);
            continue;
        }
        // Each page has its own try block, so one that throws is logged and the rest are still
        // made. A page joins the list after its OnInitialize returns; if that throws, the page is
        // destroyed here.
        try {
            std::unique_ptr<ITesterGUIFoldout> page = type->CreateAs<ITesterGUIFoldout>();
            if (!page) continue;
            if (auto* hooks = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(page.get())) hooks->OnInitialize();
            _toolFoldouts.push_back(std::move(page));
        } catch (const std::exception& failure) {
            Log::ErrorFormat("[{0}] Error while  creating foldout of type {1}: {2}.", "TesterGUIService",
                             type->FullName(), std::string(failure.what()));
        }
    }
    if (!hidden.empty()) {
        std::string names;
        for (size_t i = 0; i < hidden.size(); ++i) {
            if (i) names += ",  ";
            names += hidden[i];
        }
        Log::Info(Engine::Format("[TesterGUI] not displaying {0} foldouts ({1}) as they were disabled in ConfigNode.",
                                 static_cast<int>(hidden.size()), names));
    }
}

void TesterGUIService::ShowFPSCounter() {
    if (FpsCounter::FpsCounterService* fps = FpsService()) fps->SetVisbile(true);
}

void TesterGUIService::HideFPSCounter() {
    if (FpsCounter::FpsCounterService* fps = FpsService()) fps->SetVisbile(false);
}

void TesterGUIService::PlaceFPSMarker(std::string_view description) {
    if (FpsCounter::FpsCounterService* fps = FpsService()) fps->PlaceFPSMarker(description);
}

void TesterGUIService::SetFPSPosition(const Engine::Rect& r) {
    FpsCounter::FpsCounterService* fps = FpsService();
    if (!fps || !fps->displayer()) return;
    FpsCounter::FpsGraphDisplayer& graph = *fps->displayer();
    graph.SetXStart(r.x);
    graph.SetYStart(r.y);
    graph.SetXEnd(r.x + r.width);
    graph.SetYEnd(r.y + r.height);
}

} // namespace Vantrel::TesterGUI
