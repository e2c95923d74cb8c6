// Gzip streams, the form of saved logs and track files.
#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/OutputFile.h"

struct z_stream_s;
struct gzFile_s;

[[nodiscard]] bool isGzip(eByteSpan start);

/// Reads a file in blocks, inflating it when it is gzipped and passing it through when it is not.
class eGzipInput {
public:
    explicit eGzipInput(const wxString& path);
    ~eGzipInput();
    eGzipInput(const eGzipInput&) = delete;
    eGzipInput& operator=(const eGzipInput&) = delete;

    [[nodiscard]] bool isOpen() const { return m_file != nullptr; }
    [[nodiscard]] bool isCompressed() const;

    /// Fills the buffer and returns the count, which is smaller only at the end of the data or at damage.
    std::size_t read(std::span<std::uint8_t> buffer);

    /// Whether reading has met a cut stream, corrupt data or a wrong checksum.
    [[nodiscard]] bool isDamaged() const;

    /// How much of the file on disk has been consumed, 0 to 1.
    [[nodiscard]] double fractionRead() const;

private:
    gzFile_s* m_file = nullptr;
    std::int64_t m_size = 0;
};

/// Writes a gzipped file whole or not at all, like eOutputFile.
class eGzipOutput {
public:
    /// `level` is zlib's: 1 is fastest, 9 smallest.
    explicit eGzipOutput(const wxString& path, int level = 6);
    ~eGzipOutput();

    [[nodiscard]] bool ok() const { return m_stream && m_file.ok(); }
    void write(eByteSpan bytes);
    [[nodiscard]] bool commit();

private:
    void deflateInto(eByteSpan bytes, int flush);

    eOutputFile m_file;
    std::unique_ptr<z_stream_s> m_stream;
};
