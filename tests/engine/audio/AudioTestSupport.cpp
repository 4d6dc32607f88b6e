/*
 * Builds complete WAV and Ogg Vorbis files in memory and returns their bytes, which tests then
 * write to disk for the engine to load. The WAV is put together by hand from small little-endian
 * writers, header first and samples after. The Ogg goes through libvorbis: header packets, then
 * the samples, then encoded packets gathered into pages that are appended to the result.
 */
#include "engine/audio/AudioTestSupport.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

namespace EngineTests {

namespace {
// Writes the lowest byte first, as RIFF requires, whatever the byte order of the machine: 22050,
// or 0x5622, becomes 22 56 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, so a shorter name needs padding, as in "fmt "
// with its space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}
} // namespace

std::vector<std::uint8_t> MakeWav(int frames, int channels, int frequency, int bitsPerSample) {
    const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(bitsPerSample / 8);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels) * bytesPerSample;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 of the 44 header bytes.
    // For 2205 mono frames of 16 bits the data is 4410 bytes, this field 4446 and the whole file
    // 4454.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    Put32(out, static_cast<std::uint32_t>(frequency * channels) * bytesPerSample);
    Put16(out, static_cast<std::uint16_t>(channels * static_cast<int>(bytesPerSample)));
    Put16(out, static_cast<std::uint16_t>(bitsPerSample));
    PutTag(out, "data");
    Put32(out, dataSize);
    for (int i = 0; i < frames * channels; ++i) {
        // Dividing by the channel count first gives the frame number, so the channels of a frame
        // get the same value. The wave is high for 50 frames and low for 50. 8-bit samples are
        // unsigned around 128, hence 192 and 64, while 16-bit ones are signed.
        const bool high = (i / channels / 50) % 2 == 0;
        if (bitsPerSample == 8)
            out.push_back(high ? 192 : 64);
        else
            Put16(out, static_cast<std::uint16_t>(high ? 8000 : -8000));
    }
    return out;
}

std::vector<std::uint8_t> MakeOgg(int frames, int channels, int frequency) {
    std::vector<std::uint8_t> out;
    // Copies the page at once, since its header and body point into memory owned by the stream
    // that later calls reuse.
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses give an empty result, so a caller can tell failure by the size.
    if (vorbis_encode_init_vbr(&info, channels, frequency, 0.1f) != 0) return {};
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three headers out now, because Vorbis requires the audio to begin on a
    // fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);

    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer[c][i] = 0.3f * std::sin(static_cast<float>(i) * 2.0f * 3.14159265f * 440.0f /
                                           static_cast<float>(frequency));
    vorbis_analysis_wrote(&dsp, frames);
    // A write of zero samples marks the end of the input. Without it the encoder would hold back
    // the last samples while waiting for more.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0)
                append(page);
        }
    }
    // Collects whatever is left in a page that was not yet full enough for the loop above to hand
    // out.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);
    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace EngineTests
