#pragma once
// Tiny sound files made at test time, so no binary clips live in the repository.
#include <cstdint>
#include <vector>

namespace EngineTests {

// A PCM WAV file of `frames` sample frames: a square wave, 8 or 16 bits per sample.
std::vector<std::uint8_t> MakeWav(int frames, int channels, int frequency, int bitsPerSample = 16);
// An Ogg Vorbis file of `frames` sample frames of a sine tone.
std::vector<std::uint8_t> MakeOgg(int frames, int channels, int frequency);

} // namespace EngineTests
