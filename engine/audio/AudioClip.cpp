/*
 * Builds clips from WAV or OGG bytes, telling the formats apart by their leading tags and not by
 * file name. Decode first reads frame count, channels and rate, then, if a 16-bit stereo device is
 * open, adds samples converted for it. Only the first step decides success: if the second fails,
 * the clip still has its length but no samples. A static registration connects this to Resources.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/io/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <climits>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

ENGINE_REFLECT(AudioClip, "Engine.AudioClip");

namespace {

struct Header {
    int samples = 0;
    int channels = 0;
    int frequency = 0;
};

bool StartsWith(std::span<const std::uint8_t> bytes, size_t offset, const char* tag) {
    const size_t n = std::strlen(tag);
    // The size test comes first so that a short file is not read past its end.
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, tag, n) == 0;
}

bool IsWav(std::span<const std::uint8_t> bytes) {
    // Bytes 4 to 7 hold the RIFF size and are skipped. Both tags are needed because other formats
    // are also stored in RIFF containers.
    return StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE");
}
bool IsOgg(std::span<const std::uint8_t> bytes) {
    return StartsWith(bytes, 0, "OggS");
}

bool ReadWavHeader(std::span<const std::uint8_t> bytes, Header& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too. The samples are loaded only to learn their byte
    // length and are freed at once.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    // One frame holds a sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes are
    // 44100 frames.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) return false;
    out.samples = static_cast<int>(length / static_cast<Uint32>(frameBytes));
    out.channels = spec.channels;
    out.frequency = spec.freq;
    return true;
}

bool ReadOggHeader(std::span<const std::uint8_t> bytes, Header& out) {
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const unsigned int samples = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    // A sample count of 0 is what stb_vorbis gives when it cannot tell the length. The upper bound
    // keeps the cast to int in range.
    if (info.sample_rate == 0 || info.channels <= 0 || samples == 0 || samples > INT_MAX) return false;
    out.samples = static_cast<int>(samples);
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    return true;
}

// With a sound device open, SDL_mixer decodes the file (WAV or OGG) straight into the device's format.
void DecodeForDevice(std::span<const std::uint8_t> bytes, AudioClip& clip) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec gives 0 when no device is open, and the clip then stays without samples.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    // Device samples are stored as interleaved 16-bit pairs, so a device with another layout gets
    // none.
    if (format != AUDIO_S16SYS || channels != 2) return;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Debug::LogWarning(std::string("Cannot decode audio clip ") + clip.name() + ": " + Mix_GetError());
        return;
    }
    // alen counts bytes: 400 bytes make 200 values, or 100 stereo frames. They are copied because
    // the chunk is freed right after.
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    clip.SetDeviceSamples(std::move(samples), frequency);
}

} // namespace

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : _name(std::move(name)), _samples(samples < 0 ? 0 : samples), _channels(channels),
      _frequency(frequency) {}

float AudioClip::length() const {
    // Divides in double and narrows last, to keep precision on long clips: 66150 frames at 44100
    // Hz give 1.5 seconds.
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_samples) / _frequency) : 0.0f;
}

int AudioClip::DeviceFrequency() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
    // Same condition as in DecodeForDevice, so an open mono device also reports 0.
    return format == AUDIO_S16SYS && channels == 2 ? frequency : 0;
}

void AudioClip::SetDeviceSamples(std::vector<std::int16_t> interleavedStereo, int frequency) {
    _deviceSamples = std::move(interleavedStereo);
    _deviceFrequency = frequency;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes) {
    // SDL and stb_vorbis take the size as an int; this keeps the casts in both header readers and
    // in DecodeForDevice in range.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    Header header;
    if (IsWav(bytes)) {
        if (!ReadWavHeader(bytes, header)) return nullptr;
    } else if (IsOgg(bytes)) {
        if (!ReadOggHeader(bytes, header)) return nullptr;
    } else {
        return nullptr;
    }
    // The clip keeps the file's own frame count and rate, so its length does not depend on the
    // device. A 22050 Hz file on a 44100 Hz device has about twice as many device frames as
    // samples().
    auto clip =
        std::make_shared<AudioClip>(std::move(name), header.samples, header.channels, header.frequency);
    DecodeForDevice(bytes, *clip);
    return clip;
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>(ResourceKind::AudioClip, [](const ResourceFile& file) {
        const size_t slash = file.path.find_last_of('/');
        // "sounds/Engine" is named "Engine"; a path without a slash is used whole.
        std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
        auto clip = Decode(std::move(name), file.bytes);
        if (!clip) Debug::LogWarning("Unreadable audio clip: " + file.path);
        return clip;
    });
}

namespace {
[[maybe_unused]] const bool loaderRegistered = (AudioClip::RegisterLoader(), true);
} // namespace

} // namespace Engine
