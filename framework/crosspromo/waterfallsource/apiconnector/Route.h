#pragma once

#include "framework/kernel/collections/OrderedMap.h"

#include <string>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

// A route pattern such as "api/Whitelists/{productId}" and the values of its placeholders, keyed by the
// placeholder with its braces ("{productId}").
class Route {
public:
    explicit Route(std::string pattern);
    Route(std::string pattern, OrderedMap<std::string> parameters);

    // The pattern with every placeholder replaced by its value; a placeholder without a value throws
    // KeyNotFoundException.
    std::string Build() const;
    std::string ToString() const { return Build(); }

    std::string Pattern;
    OrderedMap<std::string> Parameters;
};

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
