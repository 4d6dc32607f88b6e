#pragma once

#include "framework/kernel/localization/LocalizedEntry.h"

namespace Vantrel::UI {

// Older name of a localized entry, kept for content that still names it.
class [[deprecated(
    "Vantrel.UI.LabelText is obsolete. Use Vantrel.Localization.LocalizedEntry instead.")]] LabelText
    : public Localization::LocalizedEntry {
public:
    using LocalizedEntry::LocalizedEntry;
    LabelText() = default;
    explicit LabelText(const LocalizedEntry& entry) : LocalizedEntry(entry) {}
};

} // namespace Vantrel::UI
