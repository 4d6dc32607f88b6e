#pragma once

#include "framework/crosspromo/codecs/GifImage.h"
#include "framework/kernel/Exception.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::Codecs {

// Damaged or unsupported GIF data.
class GifDecodingException : public Exception {
public:
    using Exception::Exception;
};

// Turns the bytes of a GIF87a or GIF89a file into full-canvas RGBA frames, one per image, each with
// its display delay. Tables are made once per decoder and reused for every frame; pixels go straight
// into the canvas. One task at a time; the frame handed out is the decoder's own and changes with the
// next call, so a caller keeping it clones it.
class GifDecoder {
public:
    enum class Block : std::uint8_t { Image = 44, Extension = 33, End = 59 };
    enum class Extension : std::uint8_t { GraphicControl = 249, Comments = 254, PlainText = 1, ApplicationData = 255 };
    enum ControlFlags : std::uint8_t { HasTransparency = 1, DisposalMask = 12 };
    enum class Disposal : std::uint8_t { None = 0, DoNotDispose = 4, RestoreBackground = 8, ReturnToPrevious = 12 };
    enum ImageFlag : std::uint8_t { Interlaced = 64, ColorTable = 128, TableSizeMask = 7, BitDepthMask = 112 };

    static constexpr std::uint16_t NoCode = 65535;
    static constexpr std::uint16_t NoTransparency = 65535;
    // The largest logical screen decoded: a side of 4096 and 16 Mi pixels.
    static constexpr int MaxSide = 4096;
    static constexpr std::int64_t MaxPixels = 16 * 1024 * 1024;

    GifDecoder();
    explicit GifDecoder(std::vector<std::uint8_t> bytes);

    // Takes the data and starts over; the header is read by the first NextImage.
    void Load(std::vector<std::uint8_t> bytes);
    // The next frame, or null at the end of the file. Throws GifDecodingException on damaged data;
    // every frame before the damage has been handed out.
    const GifImage* NextImage();

    const std::string& Version() const { return version; }
    int Width() const { return width; }
    int Height() const { return height; }
    Engine::Color32 BackgroundColor() const { return backgroundColor; }

private:
    using ColorTableEntries = std::array<Engine::Color32, 256>;

    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    void Skip(std::size_t count);
    void SkipSubBlocks();
    void ReadHeader();
    void ReadColorTable(ColorTableEntries& table, int flags);
    void ReadGraphicControl();
    bool ReadImage();
    void DisposePreviousFrame();
    void DecodeImageData(bool interlaced);
    // The next code of `size` bits, or nullopt when the image's data sub-blocks have ended.
    std::optional<std::uint16_t> ReadCode(int size);

    std::string version;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    Engine::Color32 backgroundColor{0, 0, 0, 0};
    bool headerRead = false;

    std::vector<std::uint8_t> input;
    std::size_t pointer = 0;

    ColorTableEntries globalColorTable{};
    ColorTableEntries localColorTable{};
    const ColorTableEntries* activeColorTable = &globalColorTable;
    std::uint16_t transparentIndex = NoTransparency;
    int delayInMilliseconds = 0;
    // The disposal of the image that comes next, and of the one drawn last (applied before the next).
    Disposal disposal = Disposal::None;
    Disposal previousDisposal = Disposal::None;

    GifImage gifImage;
    std::uint16_t imageLeft = 0;
    std::uint16_t imageTop = 0;
    std::uint16_t imageWidth = 0;
    std::uint16_t imageHeight = 0;
    // The rectangle of the image drawn last, for its disposal.
    std::uint16_t previousLeft = 0, previousTop = 0, previousWidth = 0, previousHeight = 0;

    std::shared_ptr<GifCanvas> output;
    // The canvas as it was before an image that returns to it.
    GifCanvas previousImage;
    bool hasPreviousImage = false;

    std::array<int, 13> pow2{};
    std::vector<int> indices;
    std::vector<std::uint16_t> codes;
    std::array<std::uint32_t, 64> curBlock{};

    // Bit reader over the current image's data sub-blocks.
    std::uint64_t bitAccumulator = 0;
    int bitCount = 0;
    int wordIndex = 0;
    int blockBytesLeft = 0;
    bool dataEnded = false;
};

} // namespace Vantrel::CrossPromo::Codecs
