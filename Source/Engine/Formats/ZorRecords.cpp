#include "Engine/Formats/ZorRecords.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Notifier.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::uint32_t kNoVersion = 0xFFFFFFFF;

constexpr std::uint32_t kLiteMagic = 0x20406080;
constexpr std::size_t kLiteRecordSize = 256;
constexpr std::size_t kLiteRateByte = 255;
constexpr std::uint8_t kLiteFastRate = 1;

/// A ZOR NOVA's .zornlog opens with one of its own three magics or with the ZOR Lite's.
constexpr std::uint32_t kNovaMagics[] = {0x22446081, 0x22446082, 0x22446083, kLiteMagic};
/// By the file's version 0 to 6: 256 bytes a record up to version 2, 272 in version 3, 308 from version 4 on.
constexpr std::size_t kNovaRecordSizes[] = {256, 256, 256, 272, 308, 308, 308};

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

std::nullptr_t refuse(wxString& error, const wxString& text)
{
    error = text;
    return nullptr;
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
void narrowAndSmoothNovaField(eZorFrame& frame, int& smoothed)
{
    constexpr std::size_t kOffset = 21;
    constexpr int kLimit = 1000;
    constexpr int kScale = 5;
    smoothed = (smoothed + std::min(frame[kOffset] | frame[kOffset + 1] << 8, kLimit) / kScale) / 2;
    frame[kOffset] = static_cast<std::uint8_t>(smoothed);
    frame[kOffset + 1] = 0;
}

void upgradeNovaFrame(eZorFrame& frame, std::uint32_t version, int& smoothed)
{
    constexpr std::size_t kTailSize = 4;  // the last field stayed last as the record grew
    constexpr std::size_t kTailOffset = 304;
    constexpr std::size_t kHalvedByte = 205;
    if (version <= 2)
        narrowAndSmoothNovaField(frame, smoothed);
    if (version <= 3)
        std::swap_ranges(&frame[kTailOffset], &frame[kTailOffset + kTailSize],
                         &frame[kNovaRecordSizes[version] - kTailSize]);
    if (version <= 4)
        frame[kHalvedByte] /= 2;
}

/// Version 12 inserted a field, at the cost of the four bytes before the record's last.
void upgradeFirstNovaV3Frame(eZorFrame& frame)
{
    constexpr std::size_t kFieldOffset = 39;
    constexpr std::size_t kFieldSize = 4;
    constexpr std::size_t kLastByte = kShortNovaV3RecordSize - 1;
    std::copy_backward(&frame[kFieldOffset], &frame[kLastByte - kFieldSize], &frame[kLastByte]);
    std::fill_n(&frame[kFieldOffset], kFieldSize, 0);
}

/// The bytes of a log file: a raw log as it lies on the disk, a compressed one inflated.
class eLogBytes {
public:
    eLogBytes(const wxString& path, bool raw)
    {
        if (raw) {
            m_file = openForReading(path);
            if (m_file)
                m_size = fileSize(m_file.get());
        } else {
            m_gzip = std::make_unique<eGzipInput>(path);
        }
    }

    [[nodiscard]] bool isOpen() const { return m_gzip ? m_gzip->isOpen() : m_file != nullptr; }

    /// Of a raw log's file.
    [[nodiscard]] std::int64_t size() const { return m_size; }

    [[nodiscard]] std::int64_t consumed() const { return m_consumed; }

    /// Whether the whole buffer could be filled.
    bool read(std::span<std::uint8_t> buffer)
    {
        if (buffer.empty())
            return true;
        const std::size_t count =
            m_gzip ? m_gzip->read(buffer) : std::fread(buffer.data(), 1, buffer.size(), m_file.get());
        m_consumed += static_cast<std::int64_t>(count);
        return count == buffer.size();
    }

private:
    std::unique_ptr<eGzipInput> m_gzip;
    eFileHandle m_file;
    std::int64_t m_size = 0;
    std::int64_t m_consumed = 0;
};

/// What the head of a file tells of its records.
struct eRecordLayout {
    std::size_t recordSize = 0;  ///< what a frame takes
    std::size_t blockSize = 0;   ///< what a record takes in the file, the record first
    std::int64_t count = std::numeric_limits<std::int64_t>::max();
    std::size_t recordsBetweenSkips = 0;  ///< 0 for none
    std::size_t skippedBytes = 0;
};

enum class eUpgrade { None, Nova, FirstNovaV3, FastLite };

class eRecordReader final : public eZorRecordStream {
public:
    eRecordReader(std::unique_ptr<eLogBytes> bytes, const eRecordLayout& layout, eUpgrade upgrade,
                  std::uint32_t version)
        : m_bytes(std::move(bytes)), m_layout(layout), m_upgrade(upgrade), m_version(version), m_block(layout.blockSize)
    {
    }

    std::size_t read(std::span<eZorFrame> frames) override
    {
        std::size_t filled = 0;
        while (filled < frames.size() && readOne(frames[filled]))
            ++filled;
        return filled;
    }

    [[nodiscard]] std::int64_t bytesRead() const override { return m_bytes->consumed(); }

private:
    bool readOne(eZorFrame& frame)
    {
        if (m_ended || m_read >= m_layout.count || !m_bytes->read(m_block)) {
            m_ended = true;
            return false;
        }
        frame.fill(0);
        std::copy_n(m_block.begin(), std::min({m_layout.recordSize, m_layout.blockSize, kZorFrameSize}), frame.begin());
        ++m_read;
        if (m_layout.recordsBetweenSkips > 0 && m_read % m_layout.recordsBetweenSkips == 0) {
            eBytes skipped(m_layout.skippedBytes);
            m_bytes->read(skipped);
        }
        switch (m_upgrade) {
        case eUpgrade::None: break;
        case eUpgrade::Nova: upgradeNovaFrame(frame, m_version, m_smoothed); break;
        case eUpgrade::FirstNovaV3: upgradeFirstNovaV3Frame(frame); break;
        case eUpgrade::FastLite: frame[kLiteRateByte] |= kLiteFastRate; break;
        }
        return true;
    }

    std::unique_ptr<eLogBytes> m_bytes;
    eRecordLayout m_layout;
    eUpgrade m_upgrade;
    std::uint32_t m_version;
    eBytes m_block;
    std::int64_t m_read = 0;
    int m_smoothed = 0;  // the narrowed field of the record before
    bool m_ended = false;
};

std::unique_ptr<eZorRecordStream> openCompressed(const wxString& path, eZorModel model, wxString& error)
{
    auto file = std::make_unique<eLogBytes>(path, false);
    if (!file->isOpen())
        return refuse(error, cannotOpenText(path));

    std::array<std::uint8_t, kHeaderSize> headerBytes{};
    const bool whole = file->read(headerBytes);
    eByteReader header(headerBytes, std::endian::little);
    const std::uint32_t magic = header.u32();
    const std::uint32_t version = header.u32();
    const int recordCount = header.s32();
    if (!whole || !isMagicOf(model, magic))
        return refuse(error, wrongFormatText(path, model));

    const std::size_t recordSize = recordSizeOf(model, version);
    if (recordSize == 0 && model == eZorModel::Nova && version != kNoVersion)
        return refuse(error, "Log file was created with the higher software version!");
    if (recordSize == 0)
        return refuse(error, formatText("File '%s' has the unsupported version %d.", path, static_cast<int>(version)));

    eUpgrade upgrade = eUpgrade::None;
    if (model == eZorModel::Nova)
        upgrade = eUpgrade::Nova;
    if (model == eZorModel::NovaV3 && version == kFirstNovaV3Version)
        upgrade = eUpgrade::FirstNovaV3;
    const eRecordLayout layout{.recordSize = recordSize, .blockSize = recordSize, .count = std::max(recordCount, 0)};
    return std::make_unique<eRecordReader>(std::move(file), layout, upgrade, version);
}

std::unique_ptr<eZorRecordStream> openRaw(const wxString& path, eZorModel model, wxString& error)
{
    auto file = std::make_unique<eLogBytes>(path, true);
    if (!file->isOpen())
        return refuse(error, cannotOpenText(path));

    std::array<std::uint8_t, kRawHeadSize> headBytes{};
    const bool whole = file->read(headBytes);
    eByteReader head(headBytes, std::endian::little);
    const std::uint32_t magic = head.u32();
    if (!whole || (model == eZorModel::NovaV3 && magic != kBg3Magic))
        return refuse(error, wrongFormatText(path, model));

    if (model == eZorModel::Lite) {
        const eRecordLayout layout{.recordSize = kLiteRecordSize, .blockSize = kLiteRecordSize};
        return std::make_unique<eRecordReader>(std::move(file), layout, eUpgrade::FastLite, 0);
    }
    if (model == eZorModel::NovaV3) {
        head.seek(kBg3RecordSizeOffset);
        const eRecordLayout layout{.recordSize = head.u16(), .blockSize = kBg3BlockSize};
        return std::make_unique<eRecordReader>(std::move(file), layout, eUpgrade::None, 0);
    }

    const std::int64_t blocks = file->size() / static_cast<std::int64_t>(kBggBlockSize);
    std::array<std::uint8_t, 1> skipped{};
    file->read(skipped);
    if (magic == kPlainBggMagic) {
        const eRecordLayout layout{.recordSize = kPlainBggRecordSize, .blockSize = kPlainBggRecordSize};
        return std::make_unique<eRecordReader>(std::move(file), layout, eUpgrade::None, 0);
    }
    if (magic != kBlockedBggMagic)
        theNotifier().messageBox("This BGG file format is not supported !", "Information", wxOK);
    const eRecordLayout layout{.recordSize = kBggBlockRecordSize,
                               .blockSize = kBggBlockRecordSize,
                               .count = blocks * static_cast<std::int64_t>(kBggBlockRecords),
                               .recordsBetweenSkips = kBggBlockRecords,
                               .skippedBytes = kBggBlockSize - kBggBlockRecords * kBggBlockRecordSize};
    return std::make_unique<eRecordReader>(std::move(file), layout, eUpgrade::None, 0);
}

std::optional<eZorFrames> readAllRecords(const wxString& path, eZorModel model, bool raw, wxString& error)
{
    constexpr std::size_t kBatch = 256;
    const std::unique_ptr<eZorRecordStream> stream = eZorRecordStream::open(path, model, raw, error);
    if (!stream)
        return std::nullopt;
    eZorFrames frames;
    for (std::size_t count = kBatch; count == kBatch;) {
        const std::size_t before = frames.size();
        frames.resize(before + kBatch);
        count = stream->read(std::span(frames).subspan(before));
        frames.resize(before + count);
    }
    return frames;
}

}  // namespace

bool isFastLiteFrame(const eZorFrame& frame)
{
    return (frame[kLiteRateByte] & kLiteFastRate) != 0;
}

std::unique_ptr<eZorRecordStream> eZorRecordStream::open(const wxString& path, eZorModel model, bool raw,
                                                         wxString& error)
{
    return raw ? openRaw(path, model, error) : openCompressed(path, model, error);
}

std::optional<eZorFrames> readCompressedZorRecords(const wxString& path, eZorModel model, wxString& error)
{
    return readAllRecords(path, model, false, error);
}

std::optional<eZorFrames> readRawZorRecords(const wxString& path, eZorModel model, wxString& error)
{
    return readAllRecords(path, model, true, error);
}
