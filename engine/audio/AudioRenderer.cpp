/*
 * Mixes voices into interleaved 16-bit stereo. Submit matches voices to playing entries by id and
 * updates their gain, pitch and loop flag; Render moves each entry's own position and adds its
 * samples to a float buffer. Both hold the same mutex, so a Submit cannot change the list in the
 * middle of a Render.
 */
#include "engine/audio/AudioRenderer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioRenderer::AudioRenderer(int frequency) : _frequency(frequency) {
    _playing.reserve(kMaxVoices);
    _mix.resize(kBlockFrames * 2);
}

void AudioRenderer::Submit(std::span<const AudioVoice> voices) {
    std::lock_guard lock(_mutex);
    for (Playing& p : _playing)
        p.submitted = false;
    for (const AudioVoice& voice : voices) {
        // A known id keeps its own position and voice.time is ignored; only a new id takes the
        // submitted time.
        auto it = std::find_if(_playing.begin(), _playing.end(),
                               [&](const Playing& p) { return p.id == voice.id; });
        Playing* p = nullptr;
        if (it != _playing.end()) {
            p = &*it;
        } else {
            // A voice that finds the list full is skipped and tried again if a later Submit
            // contains it.
            if (_playing.size() >= kMaxVoices || !voice.clip) continue;
            p = &_playing.emplace_back();
            p->id = voice.id;
            p->clip = voice.clip;
            // Seconds become frames: 0.5 at 48000 Hz is frame 24000.
            p->position = voice.time * _frequency;
        }
        p->submitted = true;
        p->step = voice.pitch;
        p->loop = voice.loop;
        const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
        // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre
        // leaves both at full gain.
        p->gainLeft = voice.gain * std::min(1.0f, 1.0f - pan);
        p->gainRight = voice.gain * std::min(1.0f, 1.0f + pan);
    }
    // Ended entries stay while still submitted; erasing them earlier would make the next Submit
    // start the same id again.
    std::erase_if(_playing, [](const Playing& p) { return !p.submitted; });
}

void AudioRenderer::Render(std::int16_t* out, int frames) {
    std::lock_guard lock(_mutex);
    for (int done = 0; done < frames;) {
        // Longer requests are split to fit the mix buffer, which the constructor sized for one
        // block.
        const int n = std::min(frames - done, kBlockFrames);
        std::fill(_mix.begin(), _mix.begin() + n * 2, 0.0f);
        for (Playing& p : _playing)
            if (!p.ended) RenderVoice(p, _mix.data(), n);
        // Several loud voices can add up beyond the 16-bit range, so the sum is clamped before the
        // conversion.
        for (int i = 0; i < n * 2; ++i)
            out[done * 2 + i] = static_cast<std::int16_t>(
                std::lrint(std::clamp(_mix[static_cast<size_t>(i)], -32768.0f, 32767.0f)));
        done += n;
    }
}

void AudioRenderer::RenderVoice(Playing& voice, float* mix, int frames) {
    const std::span<const std::int16_t> pcm = voice.clip->deviceSamples();
    const size_t total = pcm.size() / 2;
    if (total == 0) {
        voice.ended = true;
        return;
    }
    const double length = static_cast<double>(total);
    for (int i = 0; i < frames; ++i) {
        if (voice.position < 0.0 || voice.position >= length) {
            if (!voice.loop) {
                voice.ended = true;
                return;
            }
            // Wraps in either direction, so loops with negative pitch work too.
            voice.position = std::fmod(voice.position, length);
            if (voice.position < 0.0) voice.position += length;
            if (voice.position >= length) voice.position = 0.0;
        }
        const size_t i0 = static_cast<size_t>(voice.position);
        size_t i1 = i0 + 1;
        // On the last frame a loop blends into frame 0 for a smooth seam; otherwise the last frame
        // is held.
        if (i1 >= total) i1 = voice.loop ? 0 : i0;
        // Position 10.25 gives three quarters of frame 10 and one quarter of frame 11.
        const float frac = static_cast<float>(voice.position - static_cast<double>(i0));
        const float left = pcm[i0 * 2] + (pcm[i1 * 2] - pcm[i0 * 2]) * frac;
        const float right = pcm[i0 * 2 + 1] + (pcm[i1 * 2 + 1] - pcm[i0 * 2 + 1]) * frac;
        mix[i * 2] += left * voice.gainLeft;
        mix[i * 2 + 1] += right * voice.gainRight;
        voice.position += voice.step;
    }
}

int AudioRenderer::activeVoices() const {
    std::lock_guard lock(_mutex);
    // Entries that have ended but are still listed are not counted.
    return static_cast<int>(
        std::count_if(_playing.begin(), _playing.end(), [](const Playing& p) { return !p.ended; }));
}

} // namespace Engine
