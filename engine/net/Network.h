#pragma once

#include <optional>
#include <string>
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

    static NetworkReachability ReachabilityFrom(const std::vector<InterfaceInfo>& interfaces);
    static std::vector<InterfaceInfo> HostInterfaces();
};

} // namespace Engine
