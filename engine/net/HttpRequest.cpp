/*
 * Converts between HttpMethod values and their wire names through one table, read in both
 * directions.
 */
#include "engine/net/HttpRequest.h"

#include <array>

namespace Engine {
namespace {

// Indexed by the enum value, so the order must follow the HttpMethod enumerators.
constexpr std::array<std::string_view, 5> MethodNames = {"GET", "POST", "PUT", "DELETE", "HEAD"};

} // namespace

std::string_view HttpMethodName(HttpMethod method) {
    return MethodNames[static_cast<std::size_t>(method)];
}

std::optional<HttpMethod> ParseHttpMethod(std::string_view name) {
    for (std::size_t i = 0; i < MethodNames.size(); ++i) {
        if (MethodNames[i] == name) return static_cast<HttpMethod>(i);
    }
    return std::nullopt;
}

} // namespace Engine
