#pragma once

#include "framework/kernel/localization/LocalizedText.h"
#include "framework/kernel/ui/LabelText.h"

#include <optional>
#include <vector>

namespace Vantrel::UI {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// Older name of a localized text, with views of its entries under their older type.
class [[deprecated(
    "Vantrel.UI.LabelContent is obsolete. Use Vantrel.Localization.LocalizedText instead.")]] LabelContent
    : public Localization::LocalizedText {
public:
    using LocalizedText::LocalizedText;
    LabelContent() = default;

    // The main entry as a LabelText; none while the main entry is a plain localized entry.
    std::optional<LabelText> labelText() const;
    // Stores the entry as the main entry, without marking the text dirty.
    void SetLabelText(LabelText entry);
    // A new list of the parameter entries, each as a LabelText.
    std::vector<LabelText> labelTextParams() const;
    void SetLabelTextParams(std::vector<LabelText> entries);

private:
    bool _mainIsLabelText = false;
};

#pragma GCC diagnostic pop

} // namespace Vantrel::UI
