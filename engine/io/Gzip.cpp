#include "engine/io/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

// zlib counts in 32-bit units; larger buffers are fed in pieces.
constexpr std::size_t MaxChunk = std::numeric_limits<uInt>::max();
constexpr int GzipWindowBits = 15 + 16; // the largest window, with the gzip wrapper

} // namespace

std::optional<std::vector<std::uint8_t>> Gzip::Decompress(std::span<const std::uint8_t> data,
                                                          std::size_t maxOutputBytes, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return fail("the inflater could not start");

    std::vector<std::uint8_t> out;
    // The first guess, grown by doubling, never past one byte over the cap (that byte tells the
    // member is larger than allowed).
    const std::size_t limit =
        maxOutputBytes == std::numeric_limits<std::size_t>::max() ? maxOutputBytes : maxOutputBytes + 1;
    out.resize(std::min(std::max<std::size_t>(data.size() * 4, 256), limit));
    std::size_t consumed = 0;
    std::size_t produced = 0;
    int status = Z_OK;
    bool tooLarge = false;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) {
            if (out.size() >= limit) {
                tooLarge = true;
                break;
            }
            out.resize(out.size() > limit / 2 ? limit : out.size() * 2);
        }
        const std::size_t inputChunk = std::min(data.size() - consumed, MaxChunk);
        const std::size_t outputChunk = std::min(out.size() - produced, MaxChunk);
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inputChunk);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(outputChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        consumed += inputChunk - stream.avail_in;
        produced += outputChunk - stream.avail_out;
        if (status == Z_STREAM_END) break;
        // Z_BUF_ERROR with input left means only that the output was full.
        const bool outputFull = stream.avail_out == 0;
        if (status != Z_OK && !(status == Z_BUF_ERROR && outputFull)) break;
        if (consumed == data.size() && !outputFull) {
            status = Z_DATA_ERROR; // the member ends before its trailer
            break;
        }
    }
    inflateEnd(&stream);
    if (tooLarge || (status == Z_STREAM_END && produced > maxOutputBytes)) {
        return fail("the data inflates to more than " + std::to_string(maxOutputBytes) + " bytes");
    }
    if (status != Z_STREAM_END) return fail("the data is not a complete gzip member");
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> Gzip::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    std::size_t consumed = 0;
    std::size_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) out.resize(out.size() * 2);
        const std::size_t inputChunk = std::min(data.size() - consumed, MaxChunk);
        const std::size_t outputChunk = std::min(out.size() - produced, MaxChunk);
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inputChunk);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(outputChunk);
        const bool last = consumed + inputChunk == data.size();
        status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        consumed += inputChunk - stream.avail_in;
        produced += outputChunk - stream.avail_out;
        if (status == Z_STREAM_ERROR) break;
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return {};
    out.resize(produced);
    return out;
}

} // namespace Engine
