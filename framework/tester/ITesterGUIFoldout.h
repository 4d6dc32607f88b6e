#pragma once

#include "framework/tester/IElementFactory.h"

#include <string>

namespace Vantrel::TesterGUI {

// A page of the hidden tester overlay; the overlay finds its pages through the type registry and
// creates each with no arguments.
class ITesterGUIFoldout {
public:
    virtual ~ITesterGUIFoldout() = default;
    // The page title.
    virtual std::string Name() const = 0;
    // Builds the page's content; called on every opening with a new factory over a new, empty section.
    virtual void FillContent(IElementFactory& factory) = 0;
};

// Implemented by pages that want to know when the overlay made them and when it goes away.
class IStartOnTesterGUIServiceInitialize {
public:
    virtual ~IStartOnTesterGUIServiceInitialize() = default;
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;
};

} // namespace Vantrel::TesterGUI
