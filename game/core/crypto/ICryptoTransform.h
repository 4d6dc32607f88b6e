#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Tamsol::Crypto {

// A byte transform as cipher streams drive it: blocks through TransformBlock, the rest through
// TransformFinalBlock.
class ICryptoTransform {
public:
    virtual ~ICryptoTransform() = default;

    virtual int InputBlockSize() const = 0;
    virtual int OutputBlockSize() const = 0;
    virtual bool CanTransformMultipleBlocks() const = 0;
    // Transforms `inputCount` bytes of `inputBuffer` from `inputOffset` into `outputBuffer` from
    // `outputOffset`; returns the number of bytes written.
    virtual int TransformBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset, int inputCount,
                               std::span<std::uint8_t> outputBuffer, int outputOffset) = 0;
    virtual std::vector<std::uint8_t> TransformFinalBlock(std::span<const std::uint8_t> inputBuffer,
                                                          int inputOffset, int inputCount) = 0;
    virtual void Dispose() = 0;
    virtual bool CanReuseTransform() const = 0;
};

} // namespace Tamsol::Crypto
