#pragma once

#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::Metadata {

// The tester page "Application Metadata": the application's identifiers.
class ApplicationMetadataFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Application Metadata"; }
    void FillContent(TesterGUI::IElementFactory& content) override;
};

} // namespace Vantrel::Metadata
