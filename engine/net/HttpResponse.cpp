/*
 * Maps an HttpError to its name through a table whose order must follow the enumerators, since the
 * value is the index.
 */
#include "engine/net/HttpResponse.h"

#include <array>

namespace Engine {

std::string_view HttpErrorName(HttpError error) {
    static constexpr std::array<std::string_view, 7> Names = {"None",    "Connect", "Resolve", "Tls",
                                                              "Timeout", "Aborted", "Other"};
    return Names[static_cast<std::size_t>(error)];
}

} // namespace Engine
