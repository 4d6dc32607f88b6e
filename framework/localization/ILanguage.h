#pragma once

#include "framework/kernel/metadata/CultureInfo.h"

#include <string>

namespace Vantrel::Localization {

// One of the configured languages, as the texts and labels see it.
class ILanguage {
public:
    virtual ~ILanguage() = default;

    // The identifier ("English", "ChineseSimplified"); compared without regard to case.
    virtual const std::string& Name() const = 0;
    // The language's own name for display.
    virtual const std::string& TranslatedName() const = 0;
    virtual bool RightToLeft() const = 0;
    // The culture numbers and dates of this language are formatted with.
    virtual const Metadata::CultureInfo& CultureInfo() const = 0;
};

} // namespace Vantrel::Localization
