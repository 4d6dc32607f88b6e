/*
 * Checks and copies the initial counter block once, then builds a new transform from it for each
 * factory call, leaving the key to the transform's constructor to check. No method changes the
 * stored counter, so an encryptor and a decryptor made with one key produce the same keystream and
 * undo each other.
 */
#include "game/core/crypto/Aes128CounterMode.h"

#include "engine/core/StringFormat.h"
#include "engine/crypto/SecureRandom.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"

#include <algorithm>

namespace Tamsol::Crypto {

Aes128CounterMode::Aes128CounterMode(std::span<const std::uint8_t> counter) {
    // Tested before the size, so that a default-constructed span, with its null pointer and size
    // 0, is reported as null.
    if (counter.data() == nullptr) throw Vantrel::ArgumentNullException("counter");
    if (counter.size() != Engine::Aes128::BlockSize) {
        throw Vantrel::ArgumentException(
            Engine::Format("Counter size must be same as block size (actual: {0}, expected: {1})",
                           counter.size(), Engine::Aes128::BlockSize),
            "counter");
    }
    std::copy(counter.begin(), counter.end(), _counter.begin());
}

std::unique_ptr<CounterModeCryptoTransform>
Aes128CounterMode::CreateEncryptor(std::span<const std::uint8_t> rgbKey, std::span<const std::uint8_t>) {
    return std::make_unique<CounterModeCryptoTransform>(rgbKey, _counter);
}

std::unique_ptr<CounterModeCryptoTransform>
Aes128CounterMode::CreateDecryptor(std::span<const std::uint8_t> rgbKey, std::span<const std::uint8_t>) {
    return std::make_unique<CounterModeCryptoTransform>(rgbKey, _counter);
}

std::vector<std::uint8_t> Aes128CounterMode::GenerateKey() {
    return Engine::SecureRandom::Bytes(Engine::Aes128::KeySize);
}

} // namespace Tamsol::Crypto
