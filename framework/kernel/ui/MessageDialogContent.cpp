/*
 * Converts a dialog's older plain-text fields into localized texts. OnValidate passes title, text
 * and each button through FillLabelContent, which empties what it has moved, so running it again
 * changes nothing until the old fields are filled anew.
 */
#include "framework/kernel/ui/MessageDialogContent.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/ArgumentNullException.h"

namespace Vantrel::UI::PredefinedWindows {

ENGINE_REFLECT(MessageDialogContent, "Vantrel.UI.PredefinedWindows.MessageDialogContent", FIELD(titleContent),
               FIELD(textContent), FIELD(buttonsContent), FIELD(buttonToPressWhenHiding), FIELD(title),
               FIELD(titleParams), FIELD(text), FIELD(textParams), FIELD(buttons), FIELD(buttonParams));

void MessageDialogContent::OnValidate() {
    FillLabelContent(&titleContent, title, titleParams);
    FillLabelContent(&textContent, text, textParams);
    // Without old button labels, the existing buttonsContent must survive.
    if (buttons.empty()) return;
    // Old labels replace the whole list, including localized buttons already there.
    buttonsContent.assign(buttons.size(), Localization::LocalizedText());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Buttons and parameters are matched by index, and missing parameters count as none: with
        // two buttons and one parameter list, the second button gets no parameters.
        std::vector<std::string> parameters =
            i < buttonParams.size() ? buttonParams[i] : std::vector<std::string>();
        FillLabelContent(&buttonsContent[i], buttons[i], parameters);
    }
    buttons.clear();
    buttonParams.clear();
}

void MessageDialogContent::FillLabelContent(Localization::LocalizedText* content,
                                            std::string& localizedStringKey,
                                            std::vector<std::string>& localizedStringParams) {
    if (content == nullptr) throw ArgumentNullException("content");
    // Key and parameters are handled separately, so an empty one leaves its counterpart in the
    // content as it was.
    if (!localizedStringKey.empty()) {
        content->localizedEntry = Localization::LocalizedEntry(localizedStringKey, true);
        localizedStringKey.clear();
    }
    if (!localizedStringParams.empty()) {
        std::vector<Localization::LocalizedEntry> parameters;
        parameters.reserve(localizedStringParams.size());
        // The flag is false here and true for the key above: parameters are raw values, not keys
        // to look up.
        for (const std::string& parameter : localizedStringParams)
            parameters.emplace_back(parameter, false);
        content->localizedTextParams = std::move(parameters);
        localizedStringParams.clear();
    }
}

} // namespace Vantrel::UI::PredefinedWindows

namespace Vantrel::UI::DefinedWindows {
ENGINE_REFLECT_BASES(MessageDialogContent, "Vantrel.UI.DefinedWindows.MessageDialogContent",
                     BASES(PredefinedWindows::MessageDialogContent));
} // namespace Vantrel::UI::DefinedWindows
