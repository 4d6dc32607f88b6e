#pragma once
// The "Custom Params" page (hidden by default): a slider for every scene component of the loaded
// scenes that offers a tunable number.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::TesterGUI {

class CustomParameters final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Custom Params"; }
    void FillContent(IElementFactory& factory) override;
};

} // namespace Vantrel::TesterGUI
