#pragma once
// The "Basic App Info" page: the device's region, language and platform, the application's identity
// and version, and where it keeps its data and its log.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::TesterGUI {

class BasicAppInfoFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Basic App Info"; }
    void FillContent(IElementFactory& factory) override;
};

} // namespace Vantrel::TesterGUI
