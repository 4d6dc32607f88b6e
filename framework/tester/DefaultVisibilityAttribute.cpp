#include "framework/tester/DefaultVisibilityAttribute.h"

#include "engine/core/TypeInfo.h"

namespace Vantrel::TesterGUI {

bool DefaultVisibilityAttribute::EnabledByDefault(const Engine::TypeInfo& type) {
    const DefaultVisibilityAttribute* declared = type.GetAttribute<DefaultVisibilityAttribute>(true);
    return declared == nullptr || declared->enabledByDefault;
}

std::string DefaultVisibilityAttribute::SimpleName(std::string_view fullName) {
    // Generic arguments ("Page`1[...]") are not part of the simple name's search for dots.
    const size_t generic = fullName.find('[');
    const std::string_view head = fullName.substr(0, generic);
    const size_t dot = head.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

} // namespace Vantrel::TesterGUI
