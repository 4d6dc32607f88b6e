/*
 * Parses the JSON that web creatives send into reflected records, with one shared template behind
 * both FromJson functions.
 */
#include "framework/crosspromo/WebEventData.h"

#include "engine/core/JsonFields.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Reflect.h"

#include <nlohmann/json.hpp>

namespace Vantrel::CrossPromo {

ENGINE_REFLECT(WebEventData, "Vantrel.CrossPromo.WebEventData", FIELD(links), FIELD(platformId));
ENGINE_REFLECT(WebAppImpressEvent, "Vantrel.CrossPromo.WebAppImpressEvent", FIELD(data));

namespace {

// Fills the fields listed in the reflection entries above, so a new member also needs a FIELD
// there to be read.
template <class T> std::optional<T> Read(std::string_view text, std::string* error) {
    // The last argument turns exceptions off: malformed text yields a discarded value, which must
    // be tested before the fields are read. "{" is reported as not JSON, "[1]" as not an object.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const Engine::TypeInfo* type = Engine::TypeOf<T>();
    T value;
    Engine::ReadContext context;
    if (json.is_discarded() || !type || !Engine::ReadFields(*type, &value, json, context)) {
        if (error) *error = json.is_discarded() ? "The text is not JSON." : "The text is not a JSON object.";
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<WebEventData> WebEventData::FromJson(std::string_view text, std::string* error) {
    return Read<WebEventData>(text, error);
}

std::optional<WebAppImpressEvent> WebAppImpressEvent::FromJson(std::string_view text, std::string* error) {
    return Read<WebAppImpressEvent>(text, error);
}

} // namespace Vantrel::CrossPromo
