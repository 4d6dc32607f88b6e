/*
 * Produces a keystream by enciphering a running counter and XORs it byte by byte onto the input.
 * TransformFinalBlock runs through TransformBlock, which draws mask bytes from a queue and has it
 * refilled when it runs dry. The counter and the queue together are the position in the message,
 * so calls must come in message order.
 */
#include "game/core/crypto/CounterModeCryptoTransform.h"

#include "engine/core/StringFormat.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"

#include <algorithm>

namespace Tamsol::Crypto {

namespace {

void CheckRange(std::size_t bufferSize, int offset, int count, const char* bufferName) {
    // The offset is compared with the size first, so the unsigned subtraction cannot wrap. With 10
    // bytes and offset 8, a count of 3 exceeds the 2 left and throws; offset 10 with count 0
    // passes.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) > bufferSize ||
        static_cast<std::size_t>(count) > bufferSize - static_cast<std::size_t>(offset)) {
        throw Vantrel::ArgumentException("Offset and length were out of bounds for the array.", bufferName);
    }
}

} // namespace

CounterModeCryptoTransform::CounterModeCryptoTransform(std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> counter) {
    if (key.data() == nullptr) throw Vantrel::ArgumentNullException("key");
    if (counter.data() == nullptr) throw Vantrel::ArgumentNullException("counter");
    if (counter.size() != Engine::Aes128::BlockSize) {
        throw Vantrel::ArgumentException(
            Engine::Format("Counter size must be same as block size (actual: {0}, expected: {1})",
                           counter.size(), Engine::Aes128::BlockSize),
            "counter");
    }
    _counterEncryptor = std::make_unique<Engine::Aes128>(key);
    std::copy(counter.begin(), counter.end(), _counter.begin());
}

int CounterModeCryptoTransform::TransformBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset,
                                               int inputCount, std::span<std::uint8_t> outputBuffer,
                                               int outputOffset) {
    CheckRange(inputBuffer.size(), inputOffset, inputCount, "inputBuffer");
    // Both ranges are checked before a mask byte is taken, so a rejected call leaves the keystream
    // position unchanged.
    CheckRange(outputBuffer.size(), outputOffset, inputCount, "outputBuffer");
    for (int i = 0; i < inputCount; ++i) {
        // Refilled only on demand: a first call of 20 bytes enciphers two counter blocks and
        // leaves 12 mask bytes for the next call.
        if (_xorMask.empty()) EncryptCounterAndIncrement();
        const std::uint8_t mask = _xorMask.front();
        _xorMask.pop_front();
        outputBuffer[static_cast<std::size_t>(outputOffset + i)] =
            static_cast<std::uint8_t>(inputBuffer[static_cast<std::size_t>(inputOffset + i)] ^ mask);
    }
    return inputCount;
}

std::vector<std::uint8_t>
CounterModeCryptoTransform::TransformFinalBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset,
                                                int inputCount) {
    CheckRange(inputBuffer.size(), inputOffset, inputCount, "inputBuffer");
    std::vector<std::uint8_t> output(static_cast<std::size_t>(inputCount));
    TransformBlock(inputBuffer, inputOffset, inputCount, output, 0);
    return output;
}

void CounterModeCryptoTransform::IncrementCounter(
    std::span<std::uint8_t, Engine::Aes128::BlockSize> counter) {
    // Starts at the last, least significant byte: an ending of 00 FF becomes 01 00, and the loop
    // stops at the 01.
    for (std::size_t i = counter.size(); i-- > 0;) {
        if (++counter[i] != 0) break; // no carry into the byte before
    }
}

void CounterModeCryptoTransform::EncryptCounterAndIncrement() {
    // Enciphered before the increment, so the first keystream block comes from the initial counter
    // itself.
    const Engine::Aes128::Block keystream = _counterEncryptor->EncryptBlock(_counter);
    IncrementCounter(_counter);
    _xorMask.insert(_xorMask.end(), keystream.begin(), keystream.end());
}

} // namespace Tamsol::Crypto
