#include "Support/Logs/ZorLogWriter.h"

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Text.h"

#include <stdexcept>

namespace {

struct eFormatTraits {
    const char* extension;
    std::uint32_t magic;
    int version;
    int recordsPerSecond;
};

constexpr eFormatTraits kTraits[] = {
    {".zorlog", 0x20406080, 1, 20},    {".zornlog", 0x22446083, 6, 25},
    {".zornlog3", 0x32446082, 13, 25}, {".bgc", 0, 0, 20},
    {".bgg", 0x22887361, 0, 25},       {".bg3", 0x22887362, 0, 25},
};

constexpr std::uint32_t kPlainBggMagic = 0x22887351;
constexpr std::size_t kRawHeadSize = 512;

const eFormatTraits& traitsOf(eZorFormat format)
{
    return kTraits[static_cast<int>(format)];
}

bool isCompressed(eZorFormat format)
{
    return format <= eZorFormat::Zornlog3;
}

std::size_t compressedRecordSize(eZorFormat format, int version)
{
    if (format == eZorFormat::Zornlog3)
        return version < 13 ? 500 : 504;
    if (format == eZorFormat::Zornlog && version >= 3)
        return version == 3 ? 272 : 308;
    return 256;
}

void writeRecords(eByteWriter& output, const std::vector<eBytes>& records, std::size_t size)
{
    for (const eBytes& record : records)
        output.text(asText(record), size);
}

void writeBggBlocks(eByteWriter& output, const std::vector<eBytes>& records)
{
    constexpr std::size_t kPerBlock = 7;
    for (std::size_t first = 0; first < records.size(); first += kPerBlock) {
        for (std::size_t i = first; i < first + kPerBlock; ++i)
            output.text(i < records.size() ? asText(records[i]) : "", 292);
        output.u32(0xEEEEEEEE);
    }
}

/// Ten seconds in each gear, from 3000 to 7000 rpm.
eBytes exampleRecord(eZorFormat format, double seconds)
{
    const int gear = 1 + static_cast<int>(seconds / 10) % 6;
    const double pull = seconds / 10 - static_cast<int>(seconds / 10);
    const int rpm = 3000 + static_cast<int>(4000 * pull);
    const int speed = rpm * (gear + 1) / 20;  // tenths of km/h

    eBytes record;
    eByteWriter output(record, std::endian::little);
    const bool isNovaV3 = format == eZorFormat::Zornlog3 || format == eZorFormat::Bg3;
    for (int i = 0; i < (isNovaV3 ? 4 : 1); ++i)
        output.u16(rpm + 4 * i);
    output.u16(100 + static_cast<int>(120 * pull)).u16(speed).u8(pull < 0.05 ? 0 : 127).u8(gear);
    output.u16(880 + static_cast<int>(seconds)).u8(31).u8(111).u16(138).u8(45).u8(95);
    if (format == eZorFormat::Zorlog) {
        record.resize(256);
        record.back() = 1;
    }
    return record;
}

}  // namespace

const char* eZorLogWriter::extension() const
{
    return traitsOf(format).extension;
}

eBytes eZorLogWriter::bytes() const
{
    eBytes file;
    eByteWriter output(file, std::endian::little);
    output.u32(magic.value_or(traitsOf(format).magic));
    if (isCompressed(format)) {
        const int writtenVersion = version.value_or(traitsOf(format).version);
        output.u32(writtenVersion).u32(recordCount.value_or(static_cast<int>(records.size())));
        writeRecords(output, records, compressedRecordSize(format, writtenVersion));
        return file;
    }

    if (format == eZorFormat::Bg3)
        output.zeros(12).u16(recordSize.value_or(504));
    file.resize(format == eZorFormat::Bgg ? kRawHeadSize + 1 : kRawHeadSize);
    if (format == eZorFormat::Bgg && magic != kPlainBggMagic)
        writeBggBlocks(output, records);
    else
        writeRecords(output, records, format == eZorFormat::Bg3 ? 512 : 256);
    return file;
}

wxString eZorLogWriter::save(const wxString& pathWithoutExtension) const
{
    const wxString path = pathWithoutExtension + extension();
    bool written = false;
    if (isCompressed(format)) {
        eGzipOutput file(path);
        file.write(bytes());
        written = file.commit();
    } else {
        written = tryWriteWholeFile(path, bytes());
    }
    if (!written)
        throw std::runtime_error("Cannot write " + toUtf8(path));
    return path;
}

eZorLogWriter exampleZorLog(eZorFormat format)
{
    eZorLogWriter log{format};
    const int rate = traitsOf(format).recordsPerSecond;
    for (int i = 0; i < 60 * rate; ++i)
        log.records.push_back(exampleRecord(format, static_cast<double>(i) / rate));
    return log;
}
