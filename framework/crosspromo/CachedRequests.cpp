/*
 * Works as a bounded stack on one vector whose room is reserved up front; addresses enter and
 * leave at its back.
 */
#include "framework/crosspromo/CachedRequests.h"

#include <utility>

namespace Vantrel::CrossPromo {

void CachedRequests::AddRequest(std::string url) {
    if (requests.size() >= Size) return;
    requests.push_back(std::move(url));
}

std::optional<std::string> CachedRequests::ConsumeRequest() {
    if (requests.empty()) return std::nullopt;
    std::string url = std::move(requests.back());
    requests.pop_back();
    return url;
}

} // namespace Vantrel::CrossPromo
