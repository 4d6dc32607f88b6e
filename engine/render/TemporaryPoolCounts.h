#pragma once
// What the pool of temporary render textures has lent: the textures out now, and counts over the
// program's run of the loans, the returns, and the returns of a pooled texture that was not out
// (given back twice). Code that borrows textures is checked with these.
namespace Engine {

struct TemporaryPoolCounts {
    long long lent = 0;
    long long returned = 0;
    long long returnedUnlent = 0;
    int inUse = 0;

    // The counts now.
    static TemporaryPoolCounts Now();
};

} // namespace Engine
