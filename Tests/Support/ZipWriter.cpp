#include "Support/ZipWriter.h"

#include <zlib.h>

namespace {

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kMadeByUnix = 3 << 8 | kVersion;
constexpr std::uint16_t kUtf8Names = 1 << 11;

void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::string rawDeflate(const std::string& content)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, content.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string zipArchive(const std::vector<eZipEntry>& entries)
{
    std::string local;
    std::string central;
    for (const eZipEntry& entry : entries) {
        const std::string data = entry.deflated ? rawDeflate(entry.content) : entry.content;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size())));
        const std::uint32_t size = entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.content.size()));
        const std::uint16_t method = entry.deflated ? Z_DEFLATED : 0;
        const auto offset = static_cast<std::uint32_t>(local.size());
        const std::string& localName = entry.localName.value_or(entry.name);

        const auto common = [&](std::string& out, const std::string& name) {
            put16(out, kVersion);
            put16(out, kUtf8Names);
            put16(out, method);
            put32(out, 0);  // time and date
            put32(out, crc);
            put32(out, static_cast<std::uint32_t>(data.size()));
            put32(out, size);
            put16(out, static_cast<std::uint32_t>(name.size()));
            put16(out, 0);  // extra field
        };
        put32(local, 0x04034B50);
        common(local, localName);
        local += localName + data;

        put32(central, 0x02014B50);
        put16(central, kMadeByUnix);
        common(central, entry.name);
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, entry.unixMode << 16);
        put32(central, offset);
        central += entry.name;
    }
    std::string archive = local + central;
    put32(archive, 0x06054B50);
    put32(archive, 0);  // disks
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(central.size()));
    put32(archive, static_cast<std::uint32_t>(local.size()));
    put16(archive, 0);  // comment
    return archive;
}
