/*
 * Returns the text as a view into the stored contents, past any byte-order mark.
 */
#include "engine/io/TextAsset.h"

namespace Engine {

std::string_view TextAsset::text() const {
    std::string_view text = _contents;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

} // namespace Engine
