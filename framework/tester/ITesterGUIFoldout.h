#pragma once

#include "framework/tester/IElementFactory.h"

#include <string>

namespace Vantrel::TesterGUI {

// A page of the hidden tester overlay; the overlay finds its pages through the type registry.
class ITesterGUIFoldout {
public:
    virtual ~ITesterGUIFoldout() = default;
    // The page title.
    virtual std::string Name() const = 0;
    // Adds the page's elements when it is opened.
    virtual void FillContent(IElementFactory& content) = 0;
};

} // namespace Vantrel::TesterGUI
