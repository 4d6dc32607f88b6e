#pragma once
// JSON from outside the program (command lines, recorded input, stored text): nesting is bounded
// before the document is built, so a deep document cannot exhaust the stack of the reader, of the
// writer or of the destructor.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class OutsideJson {
public:
    // Arrays and objects nested deeper than this are refused.
    static constexpr std::size_t MaxDepth = 512;

    // The document; none, with the reason in `error`, for text that is not JSON or nests too deep.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                               std::size_t maxDepth = MaxDepth);
    // How deep arrays and objects nest in the text (0 for a scalar); strings are skipped, so their
    // brackets do not count. The text need not be valid JSON.
    static std::size_t Depth(std::string_view text);
};

} // namespace Engine
