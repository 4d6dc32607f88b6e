/*
 * Builds the ads tester page by asking the service for its result types and making one tester per
 * type through a registry of makers. The registry is filled during static initialisation, by the
 * macro lines below and by those in other modules. Filling the page sets up the testers first,
 * then publishes the factory, and then asks each tester for its element, which reads that factory
 * back through SourceFactory.
 */
#include "framework/ads/testergui/AdvertisementsFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdUnitNameAttribute.h"
#include "framework/ads/AdvertisementsService.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_BASES(AdvertisementsFoldout, "Vantrel.Advertisements.AdvertisementsFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

VANTREL_ADS_REGISTER_AD_UNIT_TESTER(IInterstitialAdResult, Interstitial);
VANTREL_ADS_REGISTER_AD_UNIT_TESTER(IRewardedAdResult, Rewarded);
VANTREL_ADS_REGISTER_AD_UNIT_TESTER(IBannerAdResult, Banner);

// Defined here because the tester header only forward-declares the foldout and can't read its
// members.
std::shared_ptr<TesterGUI::IElementFactory> SourceFactory(const AdvertisementsFoldout& source) {
    return source.factory;
}

// A function-local static, so registrations from other .cpp files find the vector built whatever
// the initialisation order.
std::vector<AdUnitTesterRegistry::Entry>& AdUnitTesterRegistry::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool AdUnitTesterRegistry::Register(const Engine::TypeInfo* (*kind)(), Maker make) {
    Entries().push_back({kind, make});
    return true;
}

// Kinds match by TypeInfo address, and the first entry wins if a kind is registered twice.
std::unique_ptr<IAdUnitTester> AdUnitTesterRegistry::Create(const Engine::TypeInfo& kind) {
    for (const Entry& entry : Entries())
        if (entry.kind() == &kind) return entry.make();
    return nullptr;
}

namespace {

// A non-owning handle to the factory the overlay keeps for this page's section.
std::shared_ptr<TesterGUI::IElementFactory> Unowned(TesterGUI::IElementFactory& factory) {
    // Aliasing an empty shared_ptr gives a non-null pointer with no owner, so dropping it never
    // deletes the factory.
    return std::shared_ptr<TesterGUI::IElementFactory>(std::shared_ptr<void>(), &factory);
}

} // namespace

void AdvertisementsFoldout::FillContent(TesterGUI::IElementFactory& content) {
    // The old testers' elements have left the document with the old section.
    std::vector<std::unique_ptr<IAdUnitTester>> testers;
    for (const Engine::TypeInfo* kind : AdvertisementsService::GetAdResultTypes()) {
        const auto* named = kind->GetAttribute<AdUnitNameAttribute>();
        std::string name = named ? named->adUnitName : std::string(kind->Name());
        std::unique_ptr<IAdUnitTester> tester = AdUnitTesterRegistry::Create(*kind);
        // A kind with no registered maker gets no sub-page.
        if (!tester) continue;
        tester->Setup(*this, std::move(name));
        testers.push_back(std::move(tester));
    }
    subElements = std::move(testers);
    // Must come before the loop below: GetVisualElement returns null while the page's factory is
    // unset.
    factory = Unowned(content);
    content.AddLabel("Available ad units:");
    for (const std::unique_ptr<IAdUnitTester>& tester : subElements) {
        if (!content.Content()) continue;
        if (std::shared_ptr<TesterGUI::VisualElement> element = tester->GetVisualElement())
            content.Content()->Add(element);
    }
}

} // namespace Vantrel::Advertisements
