#pragma once
// The "User Journey" tester page: the user identifier the ads stack reports, from the user-journey
// service or else the attribution service.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::Advertisements::UserJourney {

class UserJourneyFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "User Journey"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::Advertisements::UserJourney
