#pragma once

#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::Firebase {

// The tester page "FirebaseSDK": a button that sends a test event with one parameter of each common kind.
class FirebaseSDKFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "FirebaseSDK"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::Firebase
