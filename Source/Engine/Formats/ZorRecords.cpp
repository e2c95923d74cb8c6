#include "Engine/Formats/ZorRecords.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Notifier.h"

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::uint32_t kNoVersion = 0xFFFFFFFF;

constexpr std::uint32_t kLiteMagic = 0x20406080;
constexpr std::size_t kLiteRecordSize = 256;
constexpr std::size_t kLiteRateByte = 255;
constexpr std::uint8_t kLiteFastRate = 1;

constexpr std::uint32_t kNovaMagics[] = {0x22446081, 0x22446082, 0x22446083, kLiteMagic};
constexpr std::size_t kNovaRecordSizes[] = {256, 256, 256, 272, 308, 308, 308};  // by version

constexpr std::uint32_t kNovaV3Magic = 0x32446082;
constexpr int kFirstNovaV3Version = 11;
constexpr int kFirstLongNovaV3Version = 13;
constexpr std::size_t kShortNovaV3RecordSize = 500;

constexpr std::size_t kRawHeadSize = 512;
constexpr std::uint32_t kPlainBggMagic = 0x22887351;
constexpr std::size_t kPlainBggRecordSize = 256;
constexpr std::uint32_t kBlockedBggMagic = 0x22887361;
constexpr std::size_t kBggBlockSize = 2048;
constexpr std::size_t kBggBlockRecords = 7;
constexpr std::size_t kBggBlockRecordSize = 292;
constexpr std::uint32_t kBg3Magic = 0x22887362;
constexpr std::size_t kBg3RecordSizeOffset = 16;
constexpr std::size_t kBg3BlockSize = 512;

std::nullopt_t refuse(wxString& error, const wxString& text)
{
    error = text;
    return std::nullopt;
}

wxString cannotOpenText(const wxString& path)
{
    return formatText("File '%s' could not be opened.", path);
}

wxString wrongFormatText(const wxString& path, eZorModel model)
{
    constexpr const char* kNames[] = {"ZOR Lite", "ZOR NOVA", "ZOR NOVA V3"};
    return formatText("File '%s' is not a %s log.", path, kNames[static_cast<int>(model)]);
}

bool isMagicOf(eZorModel model, std::uint32_t magic)
{
    if (model == eZorModel::Nova)
        return std::count(std::begin(kNovaMagics), std::end(kNovaMagics), magic) > 0;
    return magic == (model == eZorModel::Lite ? kLiteMagic : kNovaV3Magic);
}

/// 0 for a version that cannot be read.
std::size_t recordSizeOf(eZorModel model, std::uint32_t version)
{
    if (model == eZorModel::Lite)
        return version == kNoVersion ? 0 : kLiteRecordSize;
    if (model == eZorModel::Nova)
        return version < std::size(kNovaRecordSizes) ? kNovaRecordSizes[version] : 0;
    if (static_cast<std::int32_t>(version) < kFirstNovaV3Version)
        return 0;
    return version < kFirstLongNovaV3Version ? kShortNovaV3RecordSize : kZorFrameSize;
}

/// Up to version 2, byte 21 began a 16-bit value of five times the scale, which the device did not yet smooth.
void narrowAndSmoothNovaField(eZorFrames& frames)
{
    constexpr std::size_t kOffset = 21;
    constexpr int kLimit = 1000;
    constexpr int kScale = 5;
    int smoothed = 0;
    for (eZorFrame& frame : frames) {
        smoothed = (smoothed + std::min(frame[kOffset] | frame[kOffset + 1] << 8, kLimit) / kScale) / 2;
        frame[kOffset] = static_cast<std::uint8_t>(smoothed);
        frame[kOffset + 1] = 0;
    }
}

void upgradeNovaFrames(eZorFrames& frames, std::uint32_t version)
{
    constexpr std::size_t kTailSize = 4;  // the last field stayed last as the record grew
    constexpr std::size_t kTailOffset = 304;
    constexpr std::size_t kHalvedByte = 205;
    if (version <= 2)
        narrowAndSmoothNovaField(frames);
    for (eZorFrame& frame : frames) {
        if (version <= 3)
            std::swap_ranges(&frame[kTailOffset], &frame[kTailOffset + kTailSize],
                             &frame[kNovaRecordSizes[version] - kTailSize]);
        if (version <= 4)
            frame[kHalvedByte] /= 2;
    }
}

/// Version 12 inserted a field, at the cost of the four bytes before the record's last.
void upgradeFirstNovaV3Frames(eZorFrames& frames)
{
    constexpr std::size_t kFieldOffset = 39;
    constexpr std::size_t kFieldSize = 4;
    constexpr std::size_t kLastByte = kShortNovaV3RecordSize - 1;
    for (eZorFrame& frame : frames) {
        std::copy_backward(&frame[kFieldOffset], &frame[kLastByte - kFieldSize], &frame[kLastByte]);
        std::fill_n(&frame[kFieldOffset], kFieldSize, 0);
    }
}

void addFrame(eZorFrames& frames, eByteSpan record)
{
    std::copy_n(record.begin(), std::min(record.size(), kZorFrameSize), frames.emplace_back().begin());
}

/// One frame for each whole block that is left, from the block's first `recordSize` bytes.
eZorFrames readBlocks(eByteReader& input, std::size_t blockSize, std::size_t recordSize)
{
    eZorFrames frames;
    frames.reserve(input.remaining() / blockSize);
    while (input.has(blockSize))
        addFrame(frames, input.bytes(blockSize).first(std::min(recordSize, blockSize)));
    return frames;
}

eZorFrames readBgcRecords(eByteReader& input)
{
    eZorFrames frames = readBlocks(input, kLiteRecordSize, kLiteRecordSize);
    for (eZorFrame& frame : frames)
        frame[kLiteRateByte] |= kLiteFastRate;
    return frames;
}

eZorFrames readBggRecords(eByteReader& input, std::uint32_t magic)
{
    const std::size_t blocks = (input.position() + input.remaining()) / kBggBlockSize;
    input.skip(1);
    if (magic == kPlainBggMagic)
        return readBlocks(input, kPlainBggRecordSize, kPlainBggRecordSize);
    if (magic != kBlockedBggMagic)
        theNotifier().messageBox("This BGG file format is not supported !", "Information", wxOK);

    eZorFrames frames;
    while (frames.size() < blocks * kBggBlockRecords && input.has(kBggBlockRecordSize)) {
        addFrame(frames, input.bytes(kBggBlockRecordSize));
        if (frames.size() % kBggBlockRecords == 0)
            input.skip(kBggBlockSize - kBggBlockRecords * kBggBlockRecordSize);
    }
    return frames;
}

}  // namespace

bool isFastLiteFrame(const eZorFrame& frame)
{
    return (frame[kLiteRateByte] & kLiteFastRate) != 0;
}

std::optional<eZorFrames> readCompressedZorRecords(const wxString& path, eZorModel model, wxString& error)
{
    eGzipInput file(path);
    if (!file.isOpen())
        return refuse(error, cannotOpenText(path));

    std::array<std::uint8_t, kHeaderSize> headerBytes{};
    eByteReader header({headerBytes.data(), file.read(headerBytes)}, std::endian::little);
    const std::uint32_t magic = header.u32();
    const std::uint32_t version = header.u32();
    const int recordCount = header.s32();
    if (!header.ok() || !isMagicOf(model, magic))
        return refuse(error, wrongFormatText(path, model));

    const std::size_t recordSize = recordSizeOf(model, version);
    if (recordSize == 0 && model == eZorModel::Nova && version != kNoVersion)
        return refuse(error, "Log file was created with the higher software version!");
    if (recordSize == 0)
        return refuse(error, formatText("File '%s' has the unsupported version %d.", path, static_cast<int>(version)));

    eZorFrames frames;
    eZorFrame frame{};
    while (std::ssize(frames) < recordCount && file.read(std::span(frame).first(recordSize)) == recordSize)
        frames.push_back(frame);

    if (model == eZorModel::Nova)
        upgradeNovaFrames(frames, version);
    if (model == eZorModel::NovaV3 && version == kFirstNovaV3Version)
        upgradeFirstNovaV3Frames(frames);
    return frames;
}

std::optional<eZorFrames> readRawZorRecords(const wxString& path, eZorModel model, wxString& error)
{
    const std::optional<eBytes> file = tryReadWholeFile(path);
    if (!file)
        return refuse(error, cannotOpenText(path));

    eByteReader input(*file, std::endian::little);
    eByteReader head(input.bytes(kRawHeadSize), std::endian::little);
    const std::uint32_t magic = head.u32();
    if (!input.ok() || (model == eZorModel::NovaV3 && magic != kBg3Magic))
        return refuse(error, wrongFormatText(path, model));

    if (model == eZorModel::Lite)
        return readBgcRecords(input);
    if (model == eZorModel::Nova)
        return readBggRecords(input, magic);
    head.seek(kBg3RecordSizeOffset);
    return readBlocks(input, kBg3BlockSize, head.u16());
}
