#pragma once

#include "framework/kernel/events/EventParameterComponent.h"

#include <string>

namespace Vantrel::Localization {

// The argument of the language-switch event commands: a language name.
class LanguageParam : public Events::EventParameterComponent {
public:
    std::string language;
};

} // namespace Vantrel::Localization
