/*
 * Checks how Network judges reachability and names. The interface cases feed made-up lists to
 * ReachabilityFrom, so they don't depend on the machine, while the other reachability tests ask
 * the real host or an override that replaces its answer. The override is set through static calls,
 * so a test that sets it has to clear it again.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/net/Network.h"

namespace Engine {
namespace {

using Info = Network::InterfaceInfo;

struct ReachabilityCase {
    const char* name;
    // The flags after the name are up, loopback and has an address, in that order; {"eth0", true,
    // false, true} is the shape that counts.
    std::vector<Info> interfaces;
    NetworkReachability expected;
};

class ReachabilityFromInterfaces : public ::testing::TestWithParam<ReachabilityCase> {};

TEST_P(ReachabilityFromInterfaces, NeedsAnUpNonLoopbackInterfaceWithAnAddress) {
    EXPECT_EQ(Network::ReachabilityFrom(GetParam().interfaces), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    , ReachabilityFromInterfaces,
    ::testing::Values(
        ReachabilityCase{"None", {}, NetworkReachability::NotReachable},
        ReachabilityCase{"LoopbackOnly", {{"lo", true, true, true}}, NetworkReachability::NotReachable},
        ReachabilityCase{"EthernetUp",
                         {{"lo", true, true, true}, {"eth0", true, false, true}},
                         NetworkReachability::ReachableViaLocalAreaNetwork},
        ReachabilityCase{"EthernetDown", {{"eth0", false, false, true}}, NetworkReachability::NotReachable},
        ReachabilityCase{
            "EthernetWithoutAddress", {{"eth0", true, false, false}}, NetworkReachability::NotReachable}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NetworkReachability, OverrideReplacesTheHostUntilCleared) {
    // Read before the override is set, as the last check needs the host's own answer to compare
    // with.
    NetworkReachability host = Network::reachability();
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Network::reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::reachability(), NetworkReachability::NotReachable);
    Network::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(Network::reachability(), host);
}

TEST(NetworkReachability, HostInterfacesIncludeLoopback) {
    auto interfaces = Network::HostInterfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(), [](const Info& i) { return i.loopback; }));
}

TEST(NeverResolvingNames, AreTheNamesUnderTheReservedInvalidLabel) {
    for (const char* name : {"invalid", "receiver.invalid", "0.time.INVALID", "a.b.invalid."})
        EXPECT_TRUE(Network::IsNeverResolvingName(name)) << name;
    // The whole last label has to match: notinvalid ends in the right letters but lacks the dot
    // before them, and invalid.example has the label in front.
    for (const char* name : {"", "localhost", "notinvalid", "invalid.example", "example.invalidx", "127.0.0.1"})
        EXPECT_FALSE(Network::IsNeverResolvingName(name)) << name;
}

} // namespace
} // namespace Engine
