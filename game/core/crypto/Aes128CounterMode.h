#pragma once

#include "game/core/crypto/CounterModeCryptoTransform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Tamsol::Crypto {

// AES-128 in counter mode for the match client's message bodies: one object per message, handing
// out the transform that enciphers a request or deciphers a reply under that message's key.
class Aes128CounterMode {
public:
    // The initial counter block. Throws ArgumentNullException for a null counter and ArgumentException
    // when it is not 16 bytes.
    explicit Aes128CounterMode(std::span<const std::uint8_t> counter);

    // Both start at the initial counter with their own copy of it, so two transforms of one object
    // never advance each other's keystream. The second argument (an IV elsewhere) is ignored.
    std::unique_ptr<CounterModeCryptoTransform>
    CreateEncryptor(std::span<const std::uint8_t> rgbKey,
                    std::span<const std::uint8_t> ignoredParameter = {});
    std::unique_ptr<CounterModeCryptoTransform>
    CreateDecryptor(std::span<const std::uint8_t> rgbKey,
                    std::span<const std::uint8_t> ignoredParameter = {});

    // A fresh random 16-byte key; the object keeps none, keys always go to the factories.
    std::vector<std::uint8_t> GenerateKey();
    // The counter takes the place of an IV.
    void GenerateIV() {}

    int BlockSize() const { return CounterModeCryptoTransform::BlockSizeBytes * 8; }
    const std::array<std::uint8_t, Engine::Aes128::BlockSize>& Counter() const { return _counter; }

private:
    std::array<std::uint8_t, Engine::Aes128::BlockSize> _counter{};
};

} // namespace Tamsol::Crypto
