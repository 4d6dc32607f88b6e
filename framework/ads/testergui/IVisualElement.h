#pragma once
// A part of an ads tester page that builds its element once and hands it out.
#include "framework/tester/VisualElement.h"

#include <memory>

namespace Vantrel::Advertisements {

class IVisualElement {
public:
    virtual ~IVisualElement() = default;
    virtual std::shared_ptr<TesterGUI::VisualElement> GetVisualElement() = 0;
};

} // namespace Vantrel::Advertisements
