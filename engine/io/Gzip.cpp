#include "engine/io/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

// zlib counts in 32-bit units; larger buffers are fed in pieces.
constexpr std::size_t MaxChunk = std::numeric_limits<uInt>::max();
constexpr int GzipWindowBits = 15 + 16; // the largest window, with the gzip wrapper

enum class InflateEnd { Complete, TooLarge, Damaged, NotStarted };

// Inflates the first member into `out` (room for `capacity` bytes, more than `maxOutputBytes`) or,
// with no buffer, into a small scratch buffer that is overwritten, only to count. Stops as soon as
// more than `maxOutputBytes` came out. `produced` receives how many bytes came out.
InflateEnd Inflate(std::span<const std::uint8_t> data, std::uint8_t* out, std::size_t capacity,
                   std::size_t maxOutputBytes, std::size_t& produced) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return InflateEnd::NotStarted;
    std::uint8_t scratch[64 * 1024];
    std::size_t consumed = 0;
    produced = 0;
    InflateEnd end = InflateEnd::Damaged;
    for (;;) {
        const std::size_t room = out ? capacity - produced : sizeof scratch;
        const std::size_t inputChunk = std::min(data.size() - consumed, MaxChunk);
        const std::size_t outputChunk = std::min(room, MaxChunk);
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inputChunk);
        stream.next_out = out ? out + produced : scratch;
        stream.avail_out = static_cast<uInt>(outputChunk);
        const int status = inflate(&stream, Z_NO_FLUSH);
        consumed += inputChunk - stream.avail_in;
        produced += outputChunk - stream.avail_out;
        if (produced > maxOutputBytes) {
            end = InflateEnd::TooLarge;
            break;
        }
        if (status == Z_STREAM_END) {
            end = InflateEnd::Complete;
            break;
        }
        // Z_BUF_ERROR with input left means only that the output was full.
        const bool outputFull = stream.avail_out == 0;
        if (status != Z_OK && !(status == Z_BUF_ERROR && outputFull)) break;
        if (consumed == data.size() && !outputFull) break; // the member ends before its trailer
    }
    inflateEnd(&stream);
    return end;
}

} // namespace

std::optional<std::vector<std::uint8_t>> Gzip::Decompress(std::span<const std::uint8_t> data,
                                                          std::size_t maxOutputBytes, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const auto failFor = [&](InflateEnd end) {
        switch (end) {
        case InflateEnd::NotStarted:
            return fail("the inflater could not start");
        case InflateEnd::TooLarge:
            return fail("the data inflates to more than " + std::to_string(maxOutputBytes) + " bytes");
        default:
            return fail("the data is not a complete gzip member");
        }
    };
    // The member is inflated twice: first only counted, through a small buffer, then into a buffer of
    // exactly its size. So the memory taken never exceeds the member's size, and a member larger than
    // the cap (a few bytes can inflate to gigabytes) is refused having taken none.
    std::size_t size = 0;
    const InflateEnd counted = Inflate(data, nullptr, 0, maxOutputBytes, size);
    if (counted != InflateEnd::Complete) return failFor(counted);
    // One byte of room past the size, so the buffer is never empty and a byte too many would show.
    std::vector<std::uint8_t> out(size + 1);
    std::size_t produced = 0;
    const InflateEnd filled = Inflate(data, out.data(), out.size(), size, produced);
    if (filled != InflateEnd::Complete || produced != size) return failFor(filled);
    out.resize(size);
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
