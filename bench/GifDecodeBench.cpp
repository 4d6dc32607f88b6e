// Decoding speed of the cross-promotion GIF decoder, in megabytes of GIF data per second ("MB" per s), on ten
// frames of random pixels and on ten flat frames, each written with 9-bit codes.
#include "framework/crosspromo/codecs/GifDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Vantrel::CrossPromo::Codecs::GifDecoder;
using Vantrel::CrossPromo::Codecs::GifImage;

// Frames of `size` x `size` pixels with 256 colours, written as LZW with uncompressed 9-bit codes
// (a clear code before the table would grow), `noise` picking random pixels or one colour per frame.
std::vector<std::uint8_t> MakeGif(int size, int frames, bool noise) {
    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    auto u16 = [&](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    u16(size);
    u16(size);
    out.insert(out.end(), {0xF7, 0, 0});
    for (int i = 0; i < 256; ++i)
        out.insert(out.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                               static_cast<std::uint8_t>(i * 7)});
    std::mt19937 random(1);
    for (int f = 0; f < frames; ++f) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0, 4, 0, 0, 0});
        out.push_back(0x2C);
        u16(0);
        u16(0);
        u16(size);
        u16(size);
        out.push_back(0);
        out.push_back(8);
        std::vector<std::uint8_t> data;
        std::uint32_t bits = 0;
        int count = 0;
        auto put = [&](std::uint32_t code) {
            bits |= code << count;
            count += 9;
            while (count >= 8) {
                data.push_back(static_cast<std::uint8_t>(bits));
                bits >>= 8;
                count -= 8;
            }
        };
        const int pixels = size * size;
        for (int i = 0; i < pixels; ++i) {
            if (i % 250 == 0) put(256);
            put(noise ? random() % 256 : static_cast<std::uint32_t>(f % 256));
        }
        put(257);
        if (count) data.push_back(static_cast<std::uint8_t>(bits));
        for (std::size_t i = 0; i < data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                       data.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

void DecodeAll(benchmark::State& state, bool noise) {
    const std::vector<std::uint8_t> bytes = MakeGif(static_cast<int>(state.range(0)), 10, noise);
    GifDecoder decoder;
    for (auto _ : state) {
        decoder.Load(bytes);
        int frames = 0;
        while (const GifImage* image = decoder.NextImage()) {
            benchmark::DoNotOptimize(image->rawImage->data());
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes.size()) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

void BM_GifDecodeNoise(benchmark::State& state) { DecodeAll(state, true); }
void BM_GifDecodeFlat(benchmark::State& state) { DecodeAll(state, false); }

} // namespace

BENCHMARK(BM_GifDecodeNoise)->Arg(128)->Arg(256);
BENCHMARK(BM_GifDecodeFlat)->Arg(128)->Arg(256);
BENCHMARK_MAIN();
