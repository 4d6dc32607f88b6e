#pragma once
// Right-to-left text for display: reorders text from the order it is written in (logical) to the order
// its characters are shown from left to right (visual) by the Unicode bidirectional algorithm, giving
// Arabic letters their joined forms (presentation forms, with lam-alef ligatures) and mirroring
// brackets in right-to-left runs. Each line is a paragraph of its own whose direction follows its first
// strong character. Texts then lay out left to right as given; callers decide when to reorder.
#include <string>
#include <string_view>

namespace Engine {

class Bidi {
public:
    static std::string LogicalToVisual(std::string_view text);

    // Whether the character is of bidirectional category R (Hebrew and others) or AL (Arabic letters).
    static bool IsRightToLeft(char32_t character);
    // Whether any character of the text is.
    static bool HasRightToLeft(std::string_view text);
};

} // namespace Engine
