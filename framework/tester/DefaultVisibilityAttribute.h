#pragma once
// Declares whether the overlay shows a page class before the tester chooses; derived page classes
// inherit the declaration. Pages without one are shown.
#include "engine/core/Attribute.h"

#include <string>
#include <string_view>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::TesterGUI {

class DefaultVisibilityAttribute final : public Engine::Attribute {
public:
    explicit DefaultVisibilityAttribute(bool enabledByDefault) : enabledByDefault(enabledByDefault) {}
    bool enabledByDefault;

    // The declaration on the type or its nearest declaring base; true without one.
    static bool EnabledByDefault(const Engine::TypeInfo& type);
    // The class name without its namespace ("Vantrel.TesterGUI.TimeFoldout" gives "TimeFoldout"): what
    // the overlay keys a page's remembered visibility by, so moving a page between namespaces keeps it.
    static std::string SimpleName(std::string_view fullName);
};

} // namespace Vantrel::TesterGUI
