/*
 * Checks AES-128 counter mode against published answers, against the bare block cipher and for its
 * argument errors, then the decoding of scrambled text. The algorithm object keeps the initial
 * counter and makes transforms for a key, and a transform advances a counter of its own as it
 * works through a message. Enciphering and deciphering are the same XOR with enciphered counter
 * blocks, so zero input lays the keystream bare. The small helpers turn hex into bytes and run a
 * message through a transform in a single final call.
 */
#include "game/core/crypto/Aes128CounterMode.h"
#include "game/core/crypto/LiteralXor.h"

#include "engine/crypto/Aes128.h"
#include "engine/crypto/CryptoError.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Tamsol::Crypto::Aes128CounterMode;
using Tamsol::Crypto::CounterModeCryptoTransform;
using Tamsol::Crypto::LiteralXor;

// Reads two digits per byte, so "ff00" gives 255 and 0. A last unpaired digit is dropped by the
// loop's bound.
Bytes Hex(std::string_view text) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// The caller's counter for every message: 15 zero bytes, then 1.
Bytes MessageCounter() {
    Bytes counter(16, 0);
    counter[15] = 1;
    return counter;
}

// Passes the whole input as the final block. The transform stays with the caller, who can still
// read the counter it reached.
Bytes Transform(CounterModeCryptoTransform& transform, const Bytes& input) {
    return transform.TransformFinalBlock(input, 0, static_cast<int>(input.size()));
}

// CTR-AES128 of NIST SP 800-38A, F.5.1 (encrypt) and F.5.2 (decrypt): the counter's last two bytes go
// from FE FF to FF 00, so the carry into the byte before is part of the known answer.
const char* const kNistKey = "2b7e151628aed2a6abf7158809cf4f3c";
const char* const kNistCounter = "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff";
const char* const kNistPlain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* const kNistCipher = "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
                                "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee";

TEST(Aes128CounterMode, EnciphersThePublishedKnownAnswer) {
    Aes128CounterMode algorithm(Hex(kNistCounter));
    auto encryptor = algorithm.CreateEncryptor(Hex(kNistKey));
    EXPECT_EQ(Transform(*encryptor, Hex(kNistPlain)), Hex(kNistCipher));
    // The 64 bytes use four counters, ending in fe ff, ff 00, ff 01 and ff 02, which leaves ff 03
    // as the next one.
    EXPECT_EQ(Bytes(encryptor->Counter().begin(), encryptor->Counter().end()),
              Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdff03"));
}

TEST(Aes128CounterMode, DeciphersThePublishedKnownAnswer) {
    Aes128CounterMode algorithm(Hex(kNistCounter));
    // The second argument has nothing to do with the counter given above, yet the known plaintext
    // must come out, so it may not influence the result.
    auto decryptor = algorithm.CreateDecryptor(Hex(kNistKey), Hex("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(Transform(*decryptor, Hex(kNistCipher)), Hex(kNistPlain));
}

TEST(Aes128CounterMode, KeystreamBlocksAreTheEncipheredCounterAndItsSuccessor) {
    const Bytes key = Hex(kNistKey);
    // The bare block cipher supplies the expected keystream, independent of the counter mode code.
    Engine::Aes128 aes(key);
    Engine::Aes128::Block first{};
    first[15] = 1;
    Engine::Aes128::Block second{};
    second[15] = 2;
    const auto k1 = aes.EncryptBlock(first);
    const auto k2 = aes.EncryptBlock(second);

    Aes128CounterMode algorithm(MessageCounter());
    auto encryptor = algorithm.CreateEncryptor(key);
    // XOR with zero changes nothing, so the output is the keystream itself: two blocks for 32
    // bytes.
    const Bytes zeros(32, 0);
    const Bytes out = Transform(*encryptor, zeros);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), Bytes(k1.begin(), k1.end()));
    EXPECT_EQ(Bytes(out.begin() + 16, out.end()), Bytes(k2.begin(), k2.end()));
}

// However a message is split across calls, each byte meets the keystream byte of its position.
struct SplitCase {
    // Lengths given to TransformBlock in turn. Their sum may not exceed the 53-byte message; what
    // is left goes to TransformFinalBlock.
    std::vector<int> pieces;
};
class SplitInput : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitInput, EnciphersLikeTheWholeMessage) {
    const Bytes key = Hex(kNistKey);
    // Three full blocks and 5 bytes, so the last keystream block is only partly used.
    Bytes message(53);
    // The factor 37 is odd, so no two of the 53 values are equal modulo 256 and a misplaced byte
    // shows. Byte 7, for instance, is 270 - 256 = 14.
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<std::uint8_t>(i * 37 + 11);

    Aes128CounterMode whole(MessageCounter());
    const Bytes expected = Transform(*whole.CreateEncryptor(key), message);

    Aes128CounterMode split(MessageCounter());
    auto encryptor = split.CreateEncryptor(key);
    Bytes out(message.size(), 0);
    int at = 0;
    for (int piece : GetParam().pieces) {
        // Input and output offsets move together, and the full piece must be reported as written
        // even when it is no multiple of 16.
        EXPECT_EQ(encryptor->TransformBlock(message, at, piece, out, at), piece);
        at += piece;
    }
    // With pieces 16 and 16 this handles the last 21 bytes; with no pieces it handles all 53.
    const Bytes rest = encryptor->TransformFinalBlock(message, at, static_cast<int>(message.size()) - at);
    std::copy(rest.begin(), rest.end(), out.begin() + at);
    EXPECT_EQ(out, expected);
}

// The splits cover a piece crossing a block boundary (7 to 20), single bytes, whole blocks, a
// boundary crossed by two bytes with an empty piece after it, and no split at all.
INSTANTIATE_TEST_SUITE_P(, SplitInput,
                         ::testing::Values(SplitCase{{7, 13}}, SplitCase{{1, 1, 1}}, SplitCase{{16, 16}},
                                           SplitCase{{15, 2, 0, 30}}, SplitCase{{}}));

struct CounterCase {
    const char* before;
    const char* after;
};
class CounterIncrement : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterIncrement, AddsOneToTheWholeBigEndianBlock) {
    Bytes counter = Hex(GetParam().before);
    // Increments in place through a fixed view of 16 bytes, so a case must supply exactly 32 hex
    // digits.
    CounterModeCryptoTransform::IncrementCounter(std::span<std::uint8_t, 16>(counter.data(), 16));
    EXPECT_EQ(counter, Hex(GetParam().after));
}

// The carry passes through no byte, one, two and then fifteen bytes; in the last case it runs off
// the front and the block becomes zero without an error.
INSTANTIATE_TEST_SUITE_P(
    , CounterIncrement,
    ::testing::Values(CounterCase{"00000000000000000000000000000001", "00000000000000000000000000000002"},
                      CounterCase{"000000000000000000000000000000ff", "00000000000000000000000000000100"},
                      CounterCase{"0000000000000000000000000000ffff", "00000000000000000000000000010000"},
                      CounterCase{"00ffffffffffffffffffffffffffffff", "01000000000000000000000000000000"},
                      CounterCase{"ffffffffffffffffffffffffffffffff", "00000000000000000000000000000000"}));

TEST(Aes128CounterMode, WrappingCounterKeepsEnciphering) {
    const Bytes key = Hex(kNistKey);
    const Bytes allOnes(16, 0xff);
    Aes128CounterMode algorithm(allOnes);
    auto encryptor = algorithm.CreateEncryptor(key);
    // The first block uses the all-ones counter and the second the wrapped, all-zero one, so only
    // the second half is compared below.
    const Bytes out = Transform(*encryptor, Bytes(32, 0));

    Engine::Aes128 aes(key);
    Engine::Aes128::Block zero{};
    const auto afterWrap = aes.EncryptBlock(zero);
    EXPECT_EQ(Bytes(out.begin() + 16, out.end()), Bytes(afterWrap.begin(), afterWrap.end()));
    // Two blocks were used, so the counter went from all ones to zero and then to 1.
    Bytes expectedCounter(16, 0);
    expectedCounter[15] = 1;
    EXPECT_EQ(Bytes(encryptor->Counter().begin(), encryptor->Counter().end()), expectedCounter);
}

TEST(Aes128CounterMode, RoundTripsWithAFreshKey) {
    Aes128CounterMode sender(MessageCounter());
    const Bytes key = sender.GenerateKey();
    ASSERT_EQ(key.size(), 16u);
    // Two random 128-bit keys are too unlikely to match by chance, so equality would mean a fixed
    // key.
    EXPECT_NE(key, sender.GenerateKey());
    const std::string body = R"({"user":"q\"b","score":1234567,"ghost":[1,2,3]})";
    const Bytes plain(body.begin(), body.end());

    const Bytes cipher = Transform(*sender.CreateEncryptor(key), plain);
    // Counter mode works as a stream and adds no padding, so the length is kept.
    EXPECT_EQ(cipher.size(), plain.size());
    EXPECT_NE(cipher, plain);
    // The receiver shares only the key and the starting counter with the sender, which is all that
    // deciphering needs.
    Aes128CounterMode receiver(MessageCounter());
    EXPECT_EQ(Transform(*receiver.CreateDecryptor(key), cipher), plain);
}

TEST(Aes128CounterMode, EmptyInputGivesEmptyOutputAndLeavesTheCounter) {
    Aes128CounterMode algorithm(MessageCounter());
    auto encryptor = algorithm.CreateEncryptor(Hex(kNistKey));
    EXPECT_TRUE(encryptor->TransformFinalBlock(Bytes{}, 0, 0).empty());
    Bytes none;
    EXPECT_EQ(encryptor->TransformBlock(none, 0, 0, none, 0), 0);
    // Had an empty call used up a keystream block, all later bytes would meet the wrong keystream.
    EXPECT_EQ(Bytes(encryptor->Counter().begin(), encryptor->Counter().end()), MessageCounter());
}

// Each transform counts from the initial counter, whatever another transform of the object used.
TEST(Aes128CounterMode, TwoTransformsOfOneObjectDoNotShareTheCounter) {
    const Bytes key = Hex(kNistKey);
    Aes128CounterMode algorithm(MessageCounter());
    auto first = algorithm.CreateEncryptor(key);
    // These 32 bytes move the first transform's counter from 1 to 3; the second must still begin
    // at 1 to give the same output.
    const Bytes firstOut = Transform(*first, Bytes(32, 0));
    auto second = algorithm.CreateEncryptor(key);
    EXPECT_EQ(Transform(*second, Bytes(32, 0)), firstOut);
    EXPECT_EQ(Bytes(algorithm.Counter().begin(), algorithm.Counter().end()), MessageCounter());
}

TEST(Aes128CounterMode, DescribesItselfAsAStreamTransform) {
    Aes128CounterMode algorithm(MessageCounter());
    auto transform = algorithm.CreateEncryptor(Hex(kNistKey));
    // The algorithm states its block size in bits, the transform in bytes: 128 bits are the same
    // 16 bytes.
    EXPECT_EQ(algorithm.BlockSize(), 128);
    EXPECT_EQ(transform->InputBlockSize(), 16);
    EXPECT_EQ(transform->OutputBlockSize(), 16);
    EXPECT_TRUE(transform->CanTransformMultipleBlocks());
    EXPECT_FALSE(transform->CanReuseTransform());
}

TEST(Aes128CounterMode, RefusesAMissingOrWrongSizedCounter) {
    try {
        // A default span has a null pointer and counts as missing, not as too short. The braces
        // matter too: with parentheses this line would declare a function.
        Aes128CounterMode algorithm{std::span<const std::uint8_t>()};
        FAIL() << "a null counter was accepted";
    } catch (const Vantrel::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "counter");
    }
    try {
        Aes128CounterMode algorithm(Bytes(15, 0));
        FAIL() << "a short counter was accepted";
    } catch (const Vantrel::ArgumentException& error) {
        // Looks for the sentence inside the message, so text around it does not matter.
        EXPECT_NE(std::string(error.what())
                      .find("Counter size must be same as block size (actual: 15, expected: 16)"),
                  std::string::npos)
            << error.what();
    }
}

TEST(Aes128CounterMode, TransformRefusesAMissingKeyOrCounterAndABadKeyLength) {
    const Bytes counter = MessageCounter();
    try {
        CounterModeCryptoTransform transform({}, counter);
        FAIL() << "a null key was accepted";
    } catch (const Vantrel::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "key");
    }
    try {
        CounterModeCryptoTransform transform(Hex(kNistKey), {});
        FAIL() << "a null counter was accepted";
    } catch (const Vantrel::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "counter");
    }
    EXPECT_THROW(CounterModeCryptoTransform(Hex(kNistKey), Bytes(17, 0)), Vantrel::ArgumentException);
    // A key of the wrong length raises a different exception type from a counter of the wrong
    // length.
    EXPECT_THROW(CounterModeCryptoTransform(Bytes(5, 1), counter), Engine::CryptoError);
}

TEST(Aes128CounterMode, RefusesRangesOutsideTheBuffers) {
    Aes128CounterMode algorithm(MessageCounter());
    auto transform = algorithm.CreateEncryptor(Hex(kNistKey));
    Bytes input(8, 1);
    Bytes output(4, 0);
    // Eight bytes do not fit into the 4-byte output.
    EXPECT_THROW(transform->TransformBlock(input, 0, 8, output, 0), Vantrel::ArgumentException);
    // Bytes 6 to 9 are asked of an 8-byte input. The output has room here, so the input range
    // alone is at fault.
    EXPECT_THROW(transform->TransformBlock(input, 6, 4, input, 0), Vantrel::ArgumentException);
    EXPECT_THROW(transform->TransformFinalBlock(input, -1, 2), Vantrel::ArgumentException);
}

TEST(LiteralXor, RebuildsTextFromScrambledCodes) {
    const int number = 0x5A3C;
    const int min = 32;
    std::vector<int> data;
    // Scrambling subtracts min and then applies XOR; decoding undoes this in reverse. For K, 75 -
    // 32 = 43 and 43 ^ 0x5A3C = 0x5A17; back again, 0x5A17 ^ 0x5A3C = 43 and 43 + 32 = 75.
    for (char16_t c : std::u16string(u"Key\u00e9\u65e5"))
        data.push_back((static_cast<int>(c) - min) ^ number);
    // The codes are UTF-16 units but the result is UTF-8, so the last two characters take two and
    // three bytes.
    EXPECT_EQ(LiteralXor::Decode(number, min, data), "Key\xc3\xa9\xe6\x97\xa5");
    EXPECT_EQ(LiteralXor::Decode(number, min, {}), "");
}

TEST(LiteralXor, ACodeOutsideSixteenBitsOverflows) {
    // With number 0 the XOR leaves 65535, and adding min 1 gives 65536, one more than 16 bits
    // hold; it must throw and not wrap to 0.
    const std::vector<int> data{0xFFFF};
    EXPECT_THROW(LiteralXor::Decode(0, 1, data), std::overflow_error);
}

} // namespace
