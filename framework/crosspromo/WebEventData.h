#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::CrossPromo {

// What a web creative reports with one of its events: the app it is about and its tracking addresses.
struct WebEventData {
    std::vector<std::string> links;
    std::string platformId;

    // The record in a JSON text; none, with `error` saying why, for a text that is no JSON object.
    static std::optional<WebEventData> FromJson(std::string_view text, std::string* error = nullptr);
};

// An impression event of a web creative: one entry per app seen.
struct WebAppImpressEvent {
    std::vector<WebEventData> data;

    static std::optional<WebAppImpressEvent> FromJson(std::string_view text, std::string* error = nullptr);
};

} // namespace Vantrel::CrossPromo
