/*
 * Provides the per-kind tester template, the registry of its makers and the macro that fills the
 * registry. Setup stores the page and the display name; the first GetVisualElement call then takes
 * a sub-factory from the page and builds the buttons and panels. Button clicks write a sent line
 * to the log panel and call the controller, whose callbacks write the matching incoming lines. The
 * display name also decides the layout, since "Banner" gets different controls from the other
 * names.
 */
#pragma once
// One ad-unit kind's sub-page of the "Advertisements Tester" page: buttons that call the kind's
// controller, the log of calls and answers and, except for the banner, the controller's live status.
//
// A kind's tester is made from the kind found at run time, so every kind with a controller registers
// its tester instantiation once, in a .cpp of the module that defines the kind:
//
//   VANTREL_ADS_REGISTER_AD_UNIT_TESTER(IBannerAdResult, Banner);
#include "engine/core/Reflect.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"
#include "framework/ads/testergui/AdUnitTesterPanels.h"
#include "framework/ads/testergui/IVisualElement.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"

#include <memory>
#include <string>

namespace Vantrel::Advertisements {

// Forward-declared because the foldout's header includes this one; SourceFactory below is how the
// template reaches the page's factory without the full type.
class AdvertisementsFoldout;

// What the page needs of its testers beyond building their element.
class IAdUnitTester : public IVisualElement {
public:
    // Called once, right after the tester is made by reflection.
    virtual void Setup(AdvertisementsFoldout& source, std::string nameString) = 0;
};

// The page's factory; defined with the page.
std::shared_ptr<TesterGUI::IElementFactory> SourceFactory(const AdvertisementsFoldout& source);

// T is the ad result interface, and it selects the controller, the config entry and the panel
// types. The text shown to the user comes from nameString instead, which is passed in at run time.
template <class T> class TesterGUIAdUnitTester final : public IAdUnitTester {
public:
    // Passed to both Show and Prepare, and quoted in their log lines.
    static constexpr const char* placement = "default";

    // Keeps a plain pointer to the page, so the page must outlive the tester; it does, as it owns
    // the testers in subElements. A missing controller is logged here but doesn't stop the
    // sub-page from being built.
    void Setup(AdvertisementsFoldout& owner, std::string name) override {
        source = &owner;
        nameString = std::move(name);
        if (!TesterPanels::ControllerOf<T>()) Log::Error(Prefix() + " Controller was not returned");
    }

    // Builds on the first call and returns the stored foldout afterwards, so buttons and panels
    // aren't added twice. Without a source factory it logs and returns null, and a later call
    // tries again.
    std::shared_ptr<TesterGUI::VisualElement> GetVisualElement() override {
        if (foldout) return foldout;
        std::shared_ptr<TesterGUI::IElementFactory> sourceFactory = source ? SourceFactory(*source) : nullptr;
        if (!sourceFactory) {
            Log::Error("no source IElementFactory");
            return nullptr;
        }
        // The sub-factory carries the kind's name, and its content is the foldout that the page
        // receives.
        factory = sourceFactory->GetSubFactory(nameString);
        foldout = std::dynamic_pointer_cast<TesterGUI::Foldout>(factory->Content());
        logPanel = std::make_unique<AdUnitControllerLogFoldout<T>>(*factory, foldout, true);

        // Stays false when the config node is missing, so the label then reads "Auto prepare:
        // Disabled".
        bool autoPrepare = false;
        auto node = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
            Configuration::AdvertisementsConfigNode::ConfigKey);
        // A missing node leads to two error lines, this one and the one in the else branch below.
        if (!node) Log::Error(Prefix() + " Config node was not returned");
        if (node) {
            // A kind without an entry gets the default entry (logged by the node).
            autoPrepare = node->template GetConfigForAdUnit<T>().autoPrepare;
        } else {
            Log::Error(Prefix() + " Ad unit config was not returned");
        }

        AdUnitControllerLogFoldout<T>* log = logPanel.get();
        const std::string name = nameString;
        // The controller is looked up on each click, not captured, so a click uses whatever
        // controller exists at that moment. With none, the log shows the "Called:" line and no
        // answer follows.
        factory->AddButton("Show()", [log, name] {
            log->LogSent(std::string("Called: Show(OnShowResult,\"") + placement + "\");");
            if (AdUnitController<T>* controller = TesterPanels::ControllerOf<T>())
                controller->Show(typename IAdUnitController<T>::ResultCallback(
                                     [log, name](std::shared_ptr<T> result) { OnShowResult(*log, name, result); }),
                                 placement);
        });
        // Same pattern as Show, but the callback gets a ready flag, which is logged with the
        // kind's name and the time.
        auto prepare = factory->AddButton("Prepare()", [log, name] {
            log->LogSent(std::string("Called: .Prepare(OnPrepare,\"") + placement + "\");");
            if (AdUnitController<T>* controller = TesterPanels::ControllerOf<T>())
                controller->Prepare(typename IAdUnitController<T>::PrepareCallback([log, name](bool ready) {
                                        log->LogIncoming(Engine::Format("PrepareResult Callback for {0} Ready : {1} {2}",
                                                                        name, ready, TesterPanels::TimeText()));
                                    }),
                                    placement);
        });
        // Dims the button as a hint that preparing happens by itself; the click handler stays in
        // place.
        if (autoPrepare) prepare->style().SetFloat(Engine::UIElements::StyleProperty::Opacity, 0.8f);
        factory->AddLabel(std::string("Auto prepare: ") + (autoPrepare ? "Enabled" : "Disabled"));

        // Compares the display name, not T. The name comes from AdUnitNameAttribute or else the
        // type's name, so changing the banner's attribute text would drop Hide and Destroy and add
        // a status panel.
        if (nameString == "Banner") {
            factory->AddLabel("Hide:");
            factory->AddButton("Hide()", [log] {
                log->LogSent("Called: Hide();");
                // dynamic_cast of a null pointer gives null, so this one test covers both a
                // missing controller and one that isn't a banner controller.
                if (auto* banner = dynamic_cast<IBannerController*>(TesterPanels::ControllerOf<T>())) banner->Hide();
            });
            factory->AddButton("Destroy()", [log] {
                log->LogSent("Called: Destroy()");
                if (auto* banner = dynamic_cast<IBannerController*>(TesterPanels::ControllerOf<T>())) banner->Destroy();
            });
        }
        // Added after the buttons, although the panel was created before them because their
        // handlers need its pointer.
        factory->Add(logPanel->root);
        // For example, "Rewarded" gets a status panel below its log, while "Banner" leaves
        // statusPanel null.
        if (nameString != "Banner") {
            statusPanel = std::make_unique<AdUnitControllerStatus<T>>(*factory, foldout, false);
            factory->Add(statusPanel->content);
        }
        return foldout;
    }

    std::string nameString;
    // Also marks whether the element was built: GetVisualElement returns it as soon as it is set.
    std::shared_ptr<TesterGUI::Foldout> foldout;
    std::shared_ptr<TesterGUI::IElementFactory> factory;
    // Not owned; null until Setup has run.
    AdvertisementsFoldout* source = nullptr;
    std::unique_ptr<AdUnitControllerLogFoldout<T>> logPanel;
    // Stays null for the name "Banner".
    std::unique_ptr<AdUnitControllerStatus<T>> statusPanel;

private:
    // Tells the kinds apart in the log, where every instantiation writes the same messages.
    static std::string Prefix() { return "[TesterGUIAdUnitTester`1:" + TesterPanels::KindName<T>() + "]"; }

    // Accepts a null result: the text is then empty and the cast gives null, so the general line
    // is written. With the name "Interstitial" and no result it reads "ShowResult Callback for
    // Interstitial Result:", followed by the time.
    static void OnShowResult(AdUnitControllerLogFoldout<T>& log, const std::string& name, const std::shared_ptr<T>& result) {
        const std::string text = result ? ResultText(*result) : std::string();
        // Tests the object itself rather than T, so a result that also implements
        // IRewardedAdResult reports its reward under another kind too.
        if (auto* rewarded = dynamic_cast<const IRewardedAdResult*>(result.get())) {
            log.LogIncoming(Engine::Format("ShowResult Callback: {0} WasRewarded:{1} Result: {2} {3}", name,
                                           rewarded->WasRewarded(), text, TesterPanels::TimeText()));
        } else {
            log.LogIncoming(
                Engine::Format("ShowResult Callback for {0} Result: {1} {2}", name, text, TesterPanels::TimeText()));
        }
    }

    // The result's class name, as the result's own text.
    static std::string ResultText(const T& result) {
        // typeid on a reference to a polymorphic object gives its run-time class, so the log names
        // the concrete result and not T. A class unknown to the type registry gives an empty text.
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Get(std::type_index(typeid(result)));
        return type ? type->FullName() : std::string();
    }
};

// The registered tester makers, in registration order.
struct AdUnitTesterRegistry {
    using Maker = std::unique_ptr<IAdUnitTester> (*)();
    // Holds plain function pointers, which captureless lambdas convert to. The type is fetched
    // through a function so that the lookup waits until Create runs, instead of happening during
    // static initialisation.
    struct Entry {
        const Engine::TypeInfo* (*kind)();
        Maker make;
    };
    static std::vector<Entry>& Entries();
    // Returns true so that a namespace-scope constant can be initialised with the call, which is
    // how the macro runs it before main or on library load.
    static bool Register(const Engine::TypeInfo* (*kind)(), Maker make);
    // The tester of the kind; null when none registered.
    static std::unique_ptr<IAdUnitTester> Create(const Engine::TypeInfo& kind);
};

} // namespace Vantrel::Advertisements

// Alias becomes part of the variable's name, so it must be unique within a .cpp: Banner gives
// adUnitTesterRegisteredBanner. It has no effect on the name shown on the page. The caller
// supplies the closing semicolon.
#define VANTREL_ADS_REGISTER_AD_UNIT_TESTER(Kind, Alias)                                                          \
    [[maybe_unused]] static const bool adUnitTesterRegistered##Alias =                                           \
        ::Vantrel::Advertisements::AdUnitTesterRegistry::Register(                                               \
            [] { return ::Engine::TypeOf<Kind>(); },                                                             \
            []() -> std::unique_ptr<::Vantrel::Advertisements::IAdUnitTester> {                                  \
                return std::make_unique<::Vantrel::Advertisements::TesterGUIAdUnitTester<Kind>>();               \
            })
