#pragma once

#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::BusinessLogic::TesterGUIFoldouts {

// The tester page "Business Logic": the event histories of the running service's trackers, buttons
// that track dummy ad events and an impression, and the additional data the attribution service is
// given.
class BusinessLogicFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Business Logic"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::BusinessLogic::TesterGUIFoldouts
