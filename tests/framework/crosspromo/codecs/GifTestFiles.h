#pragma once
// Test support: the GIF files made by tools/fixtures/make-gif-fixtures.sh with ImageMagick's coalesced
// frames beside them, a small encoder for hand-made files, and the frames a decoder gives.

#include "framework/crosspromo/codecs/GifDecoder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::Codecs::Testing {

inline std::string GifFixturePath(const std::string& name) {
    return std::string(RACER_SOURCE_DIR) + "/tests/framework/crosspromo/codecs/gif/" + name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every frame the decoder gives (cloned) and the message of the error that stopped it, if any.
struct Decoded {
    std::vector<GifImage> frames;
    std::string error;
};

inline Decoded DecodeAll(std::vector<std::uint8_t> bytes) {
    Decoded decoded;
    GifDecoder decoder(std::move(bytes));
    try {
        while (const GifImage* image = decoder.NextImage())
            decoded.frames.push_back(image->Clone());
    } catch (const GifDecodingException& e) {
        decoded.error = e.what();
    }
    return decoded;
}

// Writes one image's pixel indices as LZW data of minimum code size 2 that clears the table after every
// second code, so that the codes stay 3 bits wide.
inline std::vector<std::uint8_t> EncodeImageData(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> data;
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0) put(4);
        put(pixels[i]);
    }
    put(5);
    if (count > 0) data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    std::vector<std::uint8_t> out{2};
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                   data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    out.push_back(0);
    return out;
}

// A hand-made file: header, a four-colour global table, then the blocks appended by the test.
struct GifWriter {
    std::vector<std::uint8_t> bytes;

    GifWriter(int width, int height, const char* signature = "GIF89a") {
        bytes.assign(signature, signature + 6);
        U16(width);
        U16(height);
        bytes.insert(bytes.end(), {0x81, 0, 0});
        // black, red, green, blue
        bytes.insert(bytes.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    }
    void U16(int value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    GifWriter& Control(int delayHundredths, int transparent = -1, int disposal = 0) {
        bytes.insert(bytes.end(), {0x21, 0xF9, 4});
        bytes.push_back(static_cast<std::uint8_t>((transparent >= 0 ? 1 : 0) | disposal));
        U16(delayHundredths);
        bytes.push_back(static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0));
        bytes.push_back(0);
        return *this;
    }
    GifWriter& Image(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
                     std::uint8_t flags = 0) {
        bytes.push_back(0x2C);
        U16(left);
        U16(top);
        U16(width);
        U16(height);
        bytes.push_back(flags);
        const std::vector<std::uint8_t> data = EncodeImageData(pixels);
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    GifWriter& Raw(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    std::vector<std::uint8_t> End() {
        bytes.push_back(0x3B);
        return bytes;
    }
};

} // namespace Vantrel::CrossPromo::Codecs::Testing
