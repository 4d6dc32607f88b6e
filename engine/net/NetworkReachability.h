#pragma once
// How the device can reach the internet, as the network layer and the device report it.
namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

} // namespace Engine
