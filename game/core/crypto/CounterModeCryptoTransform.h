#pragma once

#include "engine/crypto/Aes128.h"
#include "game/core/crypto/ICryptoTransform.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace Tamsol::Crypto {

// AES counter mode as a byte transform: keystream block i is AES(key, initial counter + i), the whole
// 16-byte block counting as one big-endian number. Any byte count is accepted per call; keystream left
// over from a partly used block waits for the next call, so the output depends only on each byte's
// position in the message. Enciphering and deciphering are the same operation.
class CounterModeCryptoTransform final : public ICryptoTransform {
public:
    static constexpr int BlockSizeBytes = static_cast<int>(Engine::Aes128::BlockSize);

    // The counter is copied: each transform counts on its own. Throws ArgumentNullException for a
    // null key or counter, ArgumentException for a counter that is not one block long, and
    // Engine::CryptoError for a key length that AES does not take.
    CounterModeCryptoTransform(std::span<const std::uint8_t> key, std::span<const std::uint8_t> counter);

    int InputBlockSize() const override { return BlockSizeBytes; }
    int OutputBlockSize() const override { return BlockSizeBytes; }
    bool CanTransformMultipleBlocks() const override { return true; }
    // Throws ArgumentException when a range lies outside its buffer.
    int TransformBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset, int inputCount,
                       std::span<std::uint8_t> outputBuffer, int outputOffset) override;
    std::vector<std::uint8_t> TransformFinalBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset,
                                                  int inputCount) override;
    void Dispose() override {}
    bool CanReuseTransform() const override { return false; }

    // The counter block that the next keystream refill enciphers.
    const std::array<std::uint8_t, Engine::Aes128::BlockSize>& Counter() const { return _counter; }

    // Adds 1 to the block read as one unsigned big-endian number; all 0xFF wraps to all zeros.
    static void IncrementCounter(std::span<std::uint8_t, Engine::Aes128::BlockSize> counter);

private:
    void EncryptCounterAndIncrement();

    std::unique_ptr<Engine::Aes128> _counterEncryptor;
    std::array<std::uint8_t, Engine::Aes128::BlockSize> _counter{};
    std::deque<std::uint8_t> _xorMask; // keystream bytes not used yet, oldest first
};

} // namespace Tamsol::Crypto
