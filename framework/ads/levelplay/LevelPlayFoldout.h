#pragma once
// The "LevelPlay" tester page: the mediation configuration, the SDK's test suite and integration
// check, and the packaged adapter versions.
#include "framework/tester/ITesterGUIFoldout.h"

namespace Vantrel::Advertisements::LevelPlay {

class LevelPlayFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "LevelPlay"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::Advertisements::LevelPlay
