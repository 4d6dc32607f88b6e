#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// Tracking addresses whose delivery was given up, kept to be sent again once the server answers.
// Holds at most Size addresses; newest first out. Main thread only.
class CachedRequests {
public:
    static constexpr std::size_t Size = 15;

    CachedRequests() { requests.reserve(Size); }

    // Keeps the address unless the store is full (then it is dropped).
    void AddRequest(std::string url);
    // The newest address, removed; none when empty.
    std::optional<std::string> ConsumeRequest();
    std::size_t Count() const { return requests.size(); }

private:
    std::vector<std::string> requests;
};

} // namespace Vantrel::CrossPromo
