#pragma once
// The "Core Module Versions" page: every framework module of the build with its version and stream,
// and a button that copies the whole list.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::ModuleInfo::TesterGUI {

class ModuleInfoFoldout final : public Vantrel::TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Core Module Versions"; }
    void FillContent(Vantrel::TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::ModuleInfo::TesterGUI
