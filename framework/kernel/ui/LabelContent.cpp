/*
 * Gives access to the inherited localized entries under their older type, converting by copy in
 * both directions.
 */
#include "framework/kernel/ui/LabelContent.h"

#include "engine/core/Reflect.h"

namespace Vantrel::UI {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

ENGINE_REFLECT_BASES(LabelText, "Vantrel.UI.LabelText", BASES(Localization::LocalizedEntry));
ENGINE_REFLECT_BASES(LabelContent, "Vantrel.UI.LabelContent", BASES(Localization::LocalizedText));

std::optional<LabelText> LabelContent::labelText() const {
    if (!_mainIsLabelText) return std::nullopt;
    // The result is a copy, so a change to it takes effect only through SetLabelText.
    return LabelText(localizedEntry);
}

void LabelContent::SetLabelText(LabelText entry) {
    // The base member keeps just the LocalizedEntry part, so the flag records that a LabelText was
    // given.
    localizedEntry = std::move(entry);
    _mainIsLabelText = true;
}

std::vector<LabelText> LabelContent::labelTextParams() const {
    std::vector<LabelText> entries;
    entries.reserve(localizedTextParams.size());
    for (const Localization::LocalizedEntry& entry : localizedTextParams)
        entries.emplace_back(entry);
    return entries;
}

void LabelContent::SetLabelTextParams(std::vector<LabelText> entries) {
    // Replaces the whole list, storing each element as a plain LocalizedEntry.
    localizedTextParams.assign(entries.begin(), entries.end());
}

#pragma GCC diagnostic pop

} // namespace Vantrel::UI
