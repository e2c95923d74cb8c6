#include "Engine/Base/Gzip.h"

#include <algorithm>
#include <array>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr unsigned kInputBufferBytes = 128 * 1024;
constexpr std::size_t kLargestCall = 1 << 30;  // zlib counts in 32 bits
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

}  // namespace

bool isGzip(eByteSpan start)
{
    return start.size() >= 2 && start[0] == 0x1F && start[1] == 0x8B;
}

eGzipInput::eGzipInput(const wxString& path)
{
    const eFileHandle file = openForReading(path);
    if (!file)
        return;
    m_size = fileSize(file.get());
    m_file = gzopen(path.fn_str(), "rb");
    // A small file needs no large buffers.
    constexpr std::int64_t kSmallestBuffer = 8 * 1024;
    if (m_file)
        gzbuffer(m_file, static_cast<unsigned>(std::clamp<std::int64_t>(m_size, kSmallestBuffer, kInputBufferBytes)));
}

eGzipInput::~eGzipInput()
{
    if (m_file)
        gzclose(m_file);
}

bool eGzipInput::isCompressed() const
{
    return m_file && !gzdirect(m_file);
}

std::size_t eGzipInput::read(std::span<std::uint8_t> buffer)
{
    return m_file && !buffer.empty() ? gzfread(buffer.data(), 1, buffer.size(), m_file) : 0;
}

bool eGzipInput::isDamaged() const
{
    int error = Z_OK;
    if (m_file)
        gzerror(m_file, &error);
    return error != Z_OK;
}

double eGzipInput::fractionRead() const
{
    if (!m_file || m_size == 0)
        return 1;
    return std::clamp(static_cast<double>(gzoffset(m_file)) / static_cast<double>(m_size), 0.0, 1.0);
}

eGzipOutput::eGzipOutput(const wxString& path, int level) : m_file(path), m_stream(std::make_unique<z_stream>())
{
    if (deflateInit2(m_stream.get(), level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        m_stream.reset();
}

eGzipOutput::~eGzipOutput()
{
    if (m_stream)
        deflateEnd(m_stream.get());
}

void eGzipOutput::write(eByteSpan bytes)
{
    while (ok() && !bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), kLargestCall);
        deflateInto(bytes.first(count), Z_NO_FLUSH);
        bytes = bytes.subspan(count);
    }
}

bool eGzipOutput::commit()
{
    if (!ok())
        return false;
    deflateInto({}, Z_FINISH);
    return m_file.commit();
}

void eGzipOutput::deflateInto(eByteSpan bytes, int flush)
{
    std::array<std::uint8_t, 32 * 1024> output;
    m_stream->next_in = bytes.data();
    m_stream->avail_in = static_cast<uInt>(bytes.size());
    do {
        m_stream->next_out = output.data();
        m_stream->avail_out = output.size();
        deflate(m_stream.get(), flush);
        m_file.write(eByteSpan(output).first(output.size() - m_stream->avail_out));
    } while (m_stream->avail_out == 0);
}
