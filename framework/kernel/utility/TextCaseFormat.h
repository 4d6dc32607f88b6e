#pragma once

#include <cstdint>

namespace Vantrel::Utility {

// How display text is cased.
enum class TextCaseFormat : std::int32_t {
    Raw = 0, // unchanged
    UpperCase = 1,
    LowerCase = 2,
    SentenceCase = 3, // first letter of each sentence upper case, the rest lower case
    TitleCase = 4,    // first letter of each word upper case, the rest lower case
};

} // namespace Vantrel::Utility
