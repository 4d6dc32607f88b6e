#include "framework/tester/configuration/PrefsToggle.h"

namespace Vantrel::TesterGUI::Configuration {

PrefsToggle::PrefsToggle(std::string name, bool defaultValue) : Toggle(name), _param(name, defaultValue) {
    SetValueWithoutNotify(_param.Value());
    valueChanged.Add([this](const Engine::UIElements::ChangeEvent<bool>& change) { _param.SetValue(change.newValue); });
}

} // namespace Vantrel::TesterGUI::Configuration
