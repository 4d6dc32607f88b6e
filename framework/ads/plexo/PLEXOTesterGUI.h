#pragma once
// Two tester pages over the facade's world: "Firebase" (a test event and a remote-configuration
// fetch) and "Advertisements PLEXO" (the facade's show, hide and readiness calls).
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::TesterGUI::PLEXO {

class FirebaseFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Firebase"; }
    void FillContent(IElementFactory& factory) override;
};

class PLEXOAdsTesterGUI final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Advertisements PLEXO"; }
    void FillContent(IElementFactory& factory) override;
};

} // namespace Vantrel::TesterGUI::PLEXO
