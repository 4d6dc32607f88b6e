#pragma once

#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::Facebook {

// The tester page "Facebook": starting the social SDK by hand, logging in and out.
class FacebookFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Facebook"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

} // namespace Vantrel::Facebook
