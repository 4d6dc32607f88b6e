/*
 * Answers whether the host seems online by folding the getifaddrs entries into one record per
 * interface and looking for one that is up, not loopback and holds an IP address. An override,
 * shared under a mutex, replaces that answer while set. A separate check spots host names that a
 * lookup can never find.
 */
#include "engine/net/Network.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {
namespace {

std::mutex gOverrideMutex;
std::optional<NetworkReachability> gOverride;

} // namespace

NetworkReachability Network::reachability() {
    {
        std::lock_guard lock(gOverrideMutex);
        if (gOverride) return *gOverride;
    }
    return ReachabilityFrom(HostInterfaces());
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> value) {
    std::lock_guard lock(gOverrideMutex);
    gOverride = value;
}

// One trailing dot is dropped and case is ignored. "foo.INVALID." becomes "foo.INVALID", ends in
// the reserved word after a dot and gives true; "notinvalid" has a "t" in place of that dot and
// gives false.
bool Network::IsNeverResolvingName(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    constexpr std::string_view reserved = "invalid";
    // Keeps the subtraction below from wrapping.
    if (host.size() < reserved.size()) return false;
    const std::string_view last = host.substr(host.size() - reserved.size());
    const bool matches = std::equal(last.begin(), last.end(), reserved.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return matches && (host.size() == reserved.size() || host[host.size() - reserved.size() - 1] == '.');
}

NetworkReachability Network::ReachabilityFrom(const std::vector<InterfaceInfo>& interfaces) {
    bool reachable = std::any_of(interfaces.begin(), interfaces.end(),
                                 [](const InterfaceInfo& i) { return i.up && !i.loopback && i.hasAddress; });
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<Network::InterfaceInfo> Network::HostInterfaces() {
    std::vector<InterfaceInfo> result;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which ReachabilityFrom reports as NotReachable.
    if (getifaddrs(&list) != 0) return result;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        // The list can hold several entries for one name, one per address, so they are merged.
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const InterfaceInfo& i) { return i.name == entry->ifa_name; });
        if (it == result.end()) {
            result.push_back({entry->ifa_name});
            it = result.end() - 1;
        }
        const unsigned flags = entry->ifa_flags;
        it->up = it->up || ((flags & IFF_UP) && (flags & IFF_RUNNING));
        it->loopback = it->loopback || (flags & IFF_LOOPBACK);
        // ifa_addr can be null, and link-layer entries do not count as an address.
        if (entry->ifa_addr &&
            (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6)) {
            it->hasAddress = true;
        }
    }
    freeifaddrs(list);
    return result;
}

} // namespace Engine
