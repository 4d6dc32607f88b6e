#pragma once
// The "Cleanup" page: deletes the persistent data or the preferences, tries out crash reporting,
// quits, or takes the framework down and starts it again. The destructive actions wait for the
// section's Confirm.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::TesterGUI {

class CleanupFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Cleanup"; }
    void FillContent(IElementFactory& factory) override;
};

} // namespace Vantrel::TesterGUI
