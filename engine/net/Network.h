#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetworkReachability.h"

namespace Engine {

// What the host's network interfaces say about reaching the internet.
class Network {
public:
    struct InterfaceInfo {
        std::string name;
        bool up = false; // administratively up and running
        bool loopback = false;
        bool hasAddress = false; // an IPv4 or IPv6 address is assigned
    };

    // The host's reachability: ReachableViaLocalAreaNetwork when a non-loopback interface is up with an address (a
    // desktop has no carrier link), NotReachable otherwise; or the override when one is set.
    static NetworkReachability reachability();

    // Replaces what the host reports (tests, offline play); none returns to the host's value.
    static void SetReachabilityOverride(std::optional<NetworkReachability> value);

    // Whether `host` lies under the reserved "invalid" top-level name, which never resolves: the clients
    // fail such a name at once, as a resolver is meant to, rather than wait out a lookup that cannot succeed.
    static bool IsNeverResolvingName(std::string_view host);

    static NetworkReachability ReachabilityFrom(const std::vector<InterfaceInfo>& interfaces);
    static std::vector<InterfaceInfo> HostInterfaces();
};

} // namespace Engine
