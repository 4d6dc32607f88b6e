#pragma once
// The "Advertisements Tester" page: one sub-page per ad-unit kind of the ads service, in the order
// the service finds the kinds.
#include "framework/ads/testergui/TesterGUIAdUnitTester.h"
#include "framework/tester/ITesterGUIFoldout.h"

#include <memory>
#include <vector>

namespace Vantrel::Advertisements {

class AdvertisementsFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Advertisements Tester"; }
    void FillContent(TesterGUI::IElementFactory& content) override;

    // The factory of the last fill (the page's own, kept by the overlay until its next opening).
    std::shared_ptr<TesterGUI::IElementFactory> factory;
    std::vector<std::unique_ptr<IAdUnitTester>> subElements;
};

} // namespace Vantrel::Advertisements
