#pragma once

#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::Firebase {

// The tester page "FirebaseCrashlytics": a button that crashes the game on purpose, so that the crash
// reporting can be seen to work.
class FirebaseCrashlyticsFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    static constexpr const char* TestCrashMessage = "This is a test crash, ignore.";

    std::string Name() const override { return "FirebaseCrashlytics"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::Firebase
