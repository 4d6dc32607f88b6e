#pragma once

#include "engine/core/Event.h"
#include "framework/localization/LocalizedTextComponent.h"

#include <string>

namespace Vantrel::Localization {

// Hands the current composed localized text to whatever listens to textChanged (a text field set up
// in the scene), again after every language change.
class LocalizedTextSetter : public LocalizedTextComponent {
public:
    ::Engine::Event<const std::string&> textChanged;
    // A key of the older data layout; moved into the composed text when that is still empty.
    std::string localizedStringKey;

    void Initialize() override;
    void TextUpdated() override;
};

// Older name of the setter.
class LocaleTextSetter : public LocalizedTextSetter {};

} // namespace Vantrel::Localization
