#include "framework/kernel/services/CoreSeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

namespace Vantrel {
namespace {

template <int N> struct Contract {
    int value = N;
};

template <int N> Contract<N>* Instance() {
    static Contract<N> instance;
    return &instance;
}

// Sets (or removes) the services of the contracts 1..Count.
template <int... N> void SetAll(bool set, std::integer_sequence<int, N...>) {
    (CoreSeam::SetService<Contract<N + 1>>(set ? Instance<N + 1>() : nullptr), ...);
}

// An SDK that raises an event on its own thread looks a service up there, while the main thread sets
// and removes services (a framework restart, a test's own services): the lookup finds the service or
// nothing, and the table never changes under it.
TEST(CoreSeamTests, ALookupFromAnotherThreadWhileServicesComeAndGoFindsTheServiceOrNothing) {
    Contract<0> kept;
    CoreSeam::SetService<Contract<0>>(&kept);
    std::atomic<bool> done = false;
    std::atomic<int> wrong = 0;
    std::thread sdk([&] {
        while (!done.load()) {
            Contract<0>* found = CoreSeam::GetService<Contract<0>>();
            if (found != &kept) ++wrong;
        }
    });
    // Enough contracts coming and going to make the table grow and shrink over and over.
    for (int round = 0; round < 200; ++round) {
        SetAll(true, std::make_integer_sequence<int, 63>());
        SetAll(false, std::make_integer_sequence<int, 63>());
    }
    done = true;
    sdk.join();
    EXPECT_EQ(wrong.load(), 0);
    CoreSeam::SetService<Contract<0>>(nullptr);
}

} // namespace
} // namespace Vantrel
