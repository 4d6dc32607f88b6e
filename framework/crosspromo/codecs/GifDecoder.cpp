/*
 * Decodes GIF data one image at a time onto a single canvas that lasts for the whole file. Loading
 * resets the state, the first request for an image reads the header, and each request then walks
 * the blocks until an image has been drawn. A graphic control block leaves its delay, transparency
 * and disposal in members that the following image uses. Drawing undoes the previous image as its
 * disposal asks, then expands the LZW codes straight into the canvas. The read position moves
 * forward through bounds-checked reads, and damage is reported by an exception.
 */
#include "framework/crosspromo/codecs/GifDecoder.h"

#include <algorithm>
#include <cstring>

namespace Vantrel::CrossPromo::Codecs {

namespace {

// LZW codes in a GIF are at most 12 bits wide, which gives 4096 of them.
constexpr int MaxCodes = 4096;
constexpr std::size_t InitialCodesSize = 131072;
constexpr Engine::Color32 Transparent{0, 0, 0, 0};

[[noreturn]] void Fail(const char* message) { throw GifDecodingException(message); }

[[noreturn]] void FailPastEnd() { Fail("Read past the end of the data"); }

// The image row that decoded row `n` of an interlaced image of `height` rows lands on; -1 past the
// last row.
int InterlacedRow(int n, int height) {
    static constexpr int Starts[4] = {0, 4, 2, 1};
    static constexpr int Steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > Starts[pass] ? (height - Starts[pass] + Steps[pass] - 1) / Steps[pass] : 0;
        if (n < rows) return Starts[pass] + n * Steps[pass];
        n -= rows;
    }
    return -1;
}

} // namespace

// The powers run from 1 to 4096, enough for the widest code of 12 bits.
GifDecoder::GifDecoder() : indices(MaxCodes, 0), codes(InitialCodesSize, 0) {
    for (std::size_t i = 0; i < pow2.size(); ++i)
        pow2[i] = 1 << i;
}

GifDecoder::GifDecoder(std::vector<std::uint8_t> bytes) : GifDecoder() { Load(std::move(bytes)); }

void GifDecoder::Load(std::vector<std::uint8_t> bytes) {
    input = std::move(bytes);
    pointer = 0;
    headerRead = false;
    version.clear();
    width = height = 0;
    // A file's table may hold fewer than 256 colours; global entries it doesn't fill stay
    // transparent.
    globalColorTable.fill(Transparent);
    localColorTable.fill(Transparent);
    activeColorTable = &globalColorTable;
    transparentIndex = NoTransparency;
    delayInMilliseconds = 0;
    disposal = previousDisposal = Disposal::None;
    // Lets go of the old canvas instead of clearing it, so a caller still holding its pointer
    // keeps the last picture of the earlier file.
    output.reset();
    previousImage.clear();
    hasPreviousImage = false;
    gifImage = GifImage{};
}

std::uint8_t GifDecoder::ReadByte() {
    if (pointer >= input.size()) FailPastEnd();
    return input[pointer++];
}

// Low byte first: the bytes 64 and 1 give 64 + 256 = 320.
std::uint16_t GifDecoder::ReadUInt16() {
    const std::uint8_t low = ReadByte();
    const std::uint8_t high = ReadByte();
    return static_cast<std::uint16_t>(low | (high << 8));
}

void GifDecoder::Skip(std::size_t count) {
    // Compares with what is left rather than adding to the position, so a large count can't wrap
    // around. The position never exceeds the input size, which keeps the subtraction valid.
    if (count > input.size() - pointer) FailPastEnd();
    pointer += count;
}

// Each sub-block is a length byte followed by that many bytes, and a zero length closes the chain.
void GifDecoder::SkipSubBlocks() {
    for (;;) {
        const std::uint8_t length = ReadByte();
        if (length == 0) return;
        Skip(length);
    }
}

void GifDecoder::ReadHeader() {
    // The signature, screen size and three further bytes take 13 bytes, so anything shorter is
    // refused before the signature is copied.
    if (input.size() <= 12) Fail("Invalid data");
    version.assign(reinterpret_cast<const char*>(input.data()), 6);
    pointer = 6;
    if (version != "GIF87a" && version != "GIF89a") Fail("Unsupported GIF version");
    width = ReadUInt16();
    height = ReadUInt16();
    // Checked before any canvas is allocated, so a damaged header can't ask for a huge one.
    if (width > MaxSide || height > MaxSide || static_cast<std::int64_t>(width) * height > MaxPixels)
        Fail("Unsupported GIF size");
    gifImage.width = width;
    gifImage.height = height;
    const std::uint8_t flags = ReadByte();
    const std::uint8_t backgroundIndex = ReadByte();
    Skip(1); // pixel aspect ratio
    if (flags & ColorTable) ReadColorTable(globalColorTable, flags);
    backgroundColor = globalColorTable[backgroundIndex];
    // Set last, so a header that failed is parsed again, and fails again, on the next call.
    headerRead = true;
}

void GifDecoder::ReadColorTable(ColorTableEntries& table, int flags) {
    // The low three bits give the size as a power of two: 0 means 2 entries, 1 means 4 and 7 means
    // 256. The whole table is checked against the remaining input once, so the loop can read
    // without checks.
    const int entries = 1 << ((flags & TableSizeMask) + 1);
    if (static_cast<std::size_t>(entries) * 3 > input.size() - pointer) FailPastEnd();
    for (int i = 0; i < entries; ++i) {
        const std::uint8_t* rgb = input.data() + pointer + static_cast<std::size_t>(i) * 3;
        table[static_cast<std::size_t>(i)] = Engine::Color32{rgb[0], rgb[1], rgb[2], 255};
    }
    pointer += static_cast<std::size_t>(entries) * 3;
}

const GifImage* GifDecoder::NextImage() {
    if (!headerRead) ReadHeader();
    for (;;) {
        const std::uint8_t block = ReadByte();
        switch (static_cast<Block>(block)) {
        case Block::Extension:
            if (ReadByte() == static_cast<std::uint8_t>(Extension::GraphicControl))
                ReadGraphicControl();
            else
                SkipSubBlocks();
            break;
        case Block::Image:
            if (ReadImage()) return &gifImage;
            break;
        case Block::End:
            return nullptr;
        default:
            Fail("Unexpected block type");
        }
    }
}

void GifDecoder::ReadGraphicControl() {
    Skip(1); // block size, always 4
    const std::uint8_t flags = ReadByte();
    // The file counts hundredths of a second, so 5 becomes 50 milliseconds.
    delayInMilliseconds = ReadUInt16() * 10;
    const std::uint8_t index = ReadByte();
    Skip(1); // terminator
    transparentIndex = (flags & HasTransparency) ? index : NoTransparency;
    // The masked bits are not shifted down, which is why the Disposal values are 0, 4, 8 and 12.
    // Flags of 9 give RestoreBackground (8) with transparency on (1).
    disposal = static_cast<Disposal>(flags & DisposalMask);
}

bool GifDecoder::ReadImage() {
    imageLeft = ReadUInt16();
    imageTop = ReadUInt16();
    imageWidth = ReadUInt16();
    imageHeight = ReadUInt16();
    const std::uint8_t flags = ReadByte();
    if (imageWidth == 0 || imageHeight == 0) return false;
    if (flags & ColorTable) {
        ReadColorTable(localColorTable, flags);
        activeColorTable = &localColorTable;
    } else {
        activeColorTable = &globalColorTable;
    }

    // The first image creates the canvas; later ones draw over what the earlier images left, once
    // the last one's disposal has been applied.
    if (!output)
        output = std::make_shared<GifCanvas>(static_cast<std::size_t>(width) * height, Transparent);
    else
        DisposePreviousFrame();
    // The copy must be taken after the previous disposal and before drawing, or it would hold
    // pixels that are not meant to come back.
    if (disposal == Disposal::ReturnToPrevious) {
        previousImage.assign(output->begin(), output->end());
        hasPreviousImage = true;
    }

    DecodeImageData((flags & Interlaced) != 0);

    // Kept for the next call, because disposal happens only when another image follows. The caller
    // therefore sees this frame before it is undone.
    previousDisposal = disposal;
    previousLeft = imageLeft;
    previousTop = imageTop;
    previousWidth = imageWidth;
    previousHeight = imageHeight;
    // A control block's disposal belongs to the one image after it.
    disposal = Disposal::None;

    gifImage.rawImage = output;
    gifImage.delayInMilliseconds = delayInMilliseconds;
    return true;
}

void GifDecoder::DisposePreviousFrame() {
    GifCanvas& canvas = *output;
    if (previousDisposal == Disposal::RestoreBackground) {
        // An image may reach past the screen, so its rectangle is cut to the canvas. Rows are
        // stored bottom first: on a screen 10 high, row 0 starts at 9 * width.
        const int right = std::min<int>(previousLeft + previousWidth, width);
        const int bottom = std::min<int>(previousTop + previousHeight, height);
        for (int row = previousTop; row < bottom; ++row) {
            const std::size_t offset = static_cast<std::size_t>(height - row - 1) * width;
            for (int x = previousLeft; x < right; ++x)
                canvas[offset + static_cast<std::size_t>(x)] = Transparent;
        }
    } else if (previousDisposal == Disposal::ReturnToPrevious && hasPreviousImage) {
        std::copy(previousImage.begin(), previousImage.end(), canvas.begin());
    }
}

// Collects bits, lowest first, until a whole code is available. Bits left from one sub-block stay
// in the accumulator, so a code may span two. At most 11 bits are pending when a 32-bit word is
// added, so 64 bits are ample.
std::optional<std::uint16_t> GifDecoder::ReadCode(int size) {
    while (bitCount < size) {
        if (blockBytesLeft == 0) {
            const std::uint8_t length = ReadByte();
            if (length == 0) {
                dataEnded = true;
                return std::nullopt;
            }
            if (length > input.size() - pointer) FailPastEnd();
            const std::uint8_t* bytes = input.data() + pointer;
            curBlock[static_cast<std::size_t>((length - 1) / 4)] = 0;
            for (int i = 0; i < length; i += 4) {
                std::uint32_t word = 0;
                for (int b = 0; b < 4 && i + b < length; ++b)
                    word |= static_cast<std::uint32_t>(bytes[i + b]) << (8 * b);
                curBlock[static_cast<std::size_t>(i / 4)] = word;
            }
            // The position jumps over the whole sub-block at once, so it always stands at a length
            // byte when the decoder stops early.
            pointer += length;
            wordIndex = 0;
            blockBytesLeft = length;
        }
        // The last word of a sub-block may be partly filled: 5 bytes arrive as words of 4 and 1,
        // and only the real bytes count as bits.
        const int wordBytes = std::min(4, blockBytesLeft);
        bitAccumulator |= static_cast<std::uint64_t>(curBlock[static_cast<std::size_t>(wordIndex++)]) << bitCount;
        bitCount += 8 * wordBytes;
        blockBytesLeft -= wordBytes;
    }
    const auto code = static_cast<std::uint16_t>(bitAccumulator & ((1u << size) - 1u));
    bitAccumulator >>= size;
    bitCount -= size;
    return code;
}

// Expands the image's LZW codes into canvas pixels. Each string lies in `codes` as its length
// followed by its symbols, and `indices` maps a code to that place. Offsets are used instead of
// pointers because `codes` may grow.
void GifDecoder::DecodeImageData(bool interlaced) {
    // The cap of 11 keeps the first code size within 12 bits and the table within its 4096
    // entries.
    const int minimumCodeSize = std::min<int>(ReadByte(), 11);
    const int clear = pow2[static_cast<std::size_t>(minimumCodeSize)];
    const int end = clear + 1;

    // The initial strings: one symbol each.
    std::size_t initialEnd = 0;
    // The clear and end codes get entries too, which keeps numbering aligned. With a minimum size
    // of 8, codes 0 to 257 take two slots each and the first new string starts at slot 516.
    for (int code = 0; code < clear + 2; ++code) {
        indices[static_cast<std::size_t>(code)] = static_cast<int>(initialEnd);
        codes[initialEnd] = 1;
        codes[initialEnd + 1] = static_cast<std::uint16_t>(code);
        initialEnd += 2;
    }
    std::size_t tableEnd = initialEnd;
    int nextFree = clear + 2;
    int codeSize = minimumCodeSize + 1;
    std::uint16_t previous = NoCode;

    bitAccumulator = 0;
    bitCount = 0;
    wordIndex = 0;
    blockBytesLeft = 0;
    dataEnded = false;

    GifCanvas& canvas = *output;
    const ColorTableEntries& colors = *activeColorTable;
    const int right = imageLeft + imageWidth;
    int x = imageLeft;
    int decodedRow = 0;
    std::int64_t rowOffset = -1;
    // Places the drawing position at the start of decoded row `decodedRow`; false past the canvas
    // bottom or, for an interlaced image, past its last row.
    auto placeRow = [&]() {
        const int imageRow = interlaced ? InterlacedRow(decodedRow, imageHeight) : decodedRow;
        if (imageRow < 0) return false;
        const int screenRow = imageTop + imageRow;
        if (screenRow >= height) return false;
        rowOffset = static_cast<std::int64_t>(height - screenRow - 1) * width;
        return true;
    };
    bool drawing = placeRow();

    auto emit = [&](std::uint16_t symbol) {
        // Symbols index a 256-colour table, while large minimum sizes allow higher ones. The "no
        // transparency" value lies above this limit and so never matches a symbol.
        if (symbol >= colors.size()) Fail("Invalid data");
        if (symbol != transparentIndex && x < width)
            canvas[static_cast<std::size_t>(rowOffset + x)] = colors[symbol];
        // Counting goes on past the right edge of the canvas, where pixels are dropped, so that
        // the next row still starts at the right symbol.
        if (++x == right) {
            x = imageLeft;
            ++decodedRow;
            drawing = placeRow();
        }
    };

    while (drawing) {
        const std::optional<std::uint16_t> read = ReadCode(codeSize);
        // Data that stops without an end code is accepted, and the frame keeps what was drawn so
        // far.
        if (!read) break;
        const int code = *read;
        // Forgets the added strings by moving the ends back; the initial ones stay in place.
        if (code == clear) {
            nextFree = clear + 2;
            codeSize = minimumCodeSize + 1;
            tableEnd = initialEnd;
            previous = NoCode;
            continue;
        }
        if (code == end) break;

        std::uint16_t firstSymbol = 0;
        const bool known = code < nextFree;
        if (known) {
            const std::size_t start = static_cast<std::size_t>(indices[static_cast<std::size_t>(code)]);
            const int length = codes[start];
            firstSymbol = codes[start + 1];
            // `drawing` is tested for each symbol, because a string can run beyond the last row
            // and there would be no valid row to write to.
            for (int i = 0; i < length && drawing; ++i)
                emit(codes[start + 1 + static_cast<std::size_t>(i)]);
        } else if (previous != NoCode) {
            // The code names the string about to be added, which is the previous string plus its
            // own first symbol. If the previous one was 1 2, this draws 1 2 1.
            const std::size_t start = static_cast<std::size_t>(indices[previous]);
            const int length = codes[start];
            firstSymbol = codes[start + 1];
            for (int i = 0; i < length && drawing; ++i)
                emit(codes[start + 1 + static_cast<std::size_t>(i)]);
            if (drawing) emit(firstSymbol);
        } else {
            continue;
        }

        // Adds the previous string plus the first symbol of the current one. With a minimum size
        // of 8, codes 65 then 66 store 2, 65, 66 at slot 516 as code 258, and the table end moves
        // to 519. A full table takes no more strings until a clear code.
        if (previous != NoCode && nextFree < MaxCodes) {
            const std::size_t start = static_cast<std::size_t>(indices[previous]);
            const std::size_t length = codes[start];
            while (tableEnd + length + 2 > codes.size())
                codes.resize(codes.size() * 2);
            indices[static_cast<std::size_t>(nextFree)] = static_cast<int>(tableEnd);
            codes[tableEnd] = static_cast<std::uint16_t>(length + 1);
            std::copy_n(codes.begin() + static_cast<std::ptrdiff_t>(start + 1), length,
                        codes.begin() + static_cast<std::ptrdiff_t>(tableEnd + 1));
            codes[tableEnd + 1 + length] = firstSymbol;
            tableEnd += length + 2;
            ++nextFree;
        }
        // A code not yet in the table stands for the string just added.
        previous = static_cast<std::uint16_t>(known ? code : nextFree - 1);
        // Codes widen as soon as the next free one needs another bit: from 9 to 10 bits when it
        // reaches 512. The width stays at 12 once there.
        if (codeSize <= 11 && nextFree >= pow2[static_cast<std::size_t>(codeSize)]) ++codeSize;
    }
    // Drawing can end before the data does, so the rest is skipped to reach the next block. If the
    // reader already took the closing zero, skipping again would eat into that block.
    if (!dataEnded) SkipSubBlocks();
}

} // namespace Vantrel::CrossPromo::Codecs
