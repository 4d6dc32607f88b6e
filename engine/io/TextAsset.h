#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A packaged text or binary file, readable both ways.
class TextAsset {
public:
    explicit TextAsset(std::string contents) : _contents(std::move(contents)) {}

    // The contents as UTF-8 text, without a leading byte-order mark.
    std::string_view text() const;
    // The contents exactly as stored.
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(_contents.data()), _contents.size()};
    }

private:
    std::string _contents;
};

} // namespace Engine
