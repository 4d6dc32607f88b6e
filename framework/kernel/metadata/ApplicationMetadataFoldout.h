#pragma once

#include "framework/tester/ITesterGUIFoldout.h"

#include <string>

namespace Vantrel::Metadata {

// The tester page "Application Metadata": the application's identifiers.
class ApplicationMetadataFoldout final : public Tester::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Application Metadata"; }
    void FillContent(Tester::IElementFactory& content) override;
};

} // namespace Vantrel::Metadata
