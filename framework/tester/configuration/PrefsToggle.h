#pragma once
// A toggle whose value is remembered under its label (a BoolParam): shown as stored when made, and
// stored at every change.
#include "framework/tester/VisualElement.h"
#include "framework/tester/configuration/PrefsParam.h"

#include <string>

namespace Vantrel::TesterGUI::Configuration {

class PrefsToggle final : public Engine::UIElements::Toggle {
public:
    PrefsToggle(std::string name, bool defaultValue);

private:
    BoolParam _param;
};

} // namespace Vantrel::TesterGUI::Configuration
