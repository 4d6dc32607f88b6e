#pragma once

#include "framework/kernel/localization/LocalizedText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vantrel::UI::PredefinedWindows {

// What the predefined message dialog shows: a title, a text and one label per button, as localized
// texts. The older plain-text fields are converted into them by OnValidate.
class MessageDialogContent {
public:
    Localization::LocalizedText titleContent;
    Localization::LocalizedText textContent;
    std::vector<Localization::LocalizedText> buttonsContent;
    std::int32_t buttonToPressWhenHiding = 0;
    std::string title;
    std::vector<std::string> titleParams;
    std::string text;
    std::vector<std::string> textParams;
    std::vector<std::string> buttons;
    std::vector<std::vector<std::string>> buttonParams;

    virtual ~MessageDialogContent() = default;

    // Moves the plain-text fields into the localized contents and empties them.
    void OnValidate();
    // Makes a non-empty key the content's main key entry and the parameters its raw parameter
    // entries, emptying what was moved. A null content is an argument error.
    static void FillLabelContent(Localization::LocalizedText* content, std::string& localizedStringKey,
                                 std::vector<std::string>& localizedStringParams);
};

} // namespace Vantrel::UI::PredefinedWindows

namespace Vantrel::UI::DefinedWindows {

// The record under its older namespace.
class MessageDialogContent : public PredefinedWindows::MessageDialogContent {};

} // namespace Vantrel::UI::DefinedWindows
