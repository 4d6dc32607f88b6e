// The device and the network layer report one reachability type, so code may include both.
#include "engine/device/Device.h"
#include "engine/net/Network.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace {

using Engine::Device;
using Engine::Network;
using Engine::NetworkReachability;

// Checked while compiling, and decltype calls neither function; two separate enums with equal
// values would not pass.
static_assert(std::is_same_v<decltype(Device::internetReachability()), decltype(Network::reachability())>);

TEST(NetworkReachabilityType, DeviceAndNetworkValuesCompare) {
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::internetReachability(), Network::reachability());
    EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork), 1);
    EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork), 2);
    // Both values are set through static calls, so they are put back for later tests. The checks
    // above are EXPECT, which lets a mismatch still reach this cleanup.
    Network::SetReachabilityOverride(std::nullopt);
    Device::Reset();
}

} // namespace
