// Gzip streams, the form of saved logs and track files.
#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/OutputFile.h"

struct z_stream_s;

[[nodiscard]] bool isGzip(eByteSpan start);

/// zlib's Adler-32 checksum of the bytes, carried on from `checksum` (1 before the first bytes).
[[nodiscard]] std::uint32_t adler32Of(std::uint32_t checksum, eByteSpan bytes);

/// What inflates a gzip stream. The fast inflater hands a stream whose header it cannot take, and the rest of one
/// that ends early or is damaged, to zlib, so that both give the same bytes; zlib alone serves to compare them.
enum class eInflater { Fast, Zlib };
void setInflater(eInflater inflater);

/// One way of getting the bytes of a file, and the checks of what the fast inflater gives (in Gzip.cpp).
class eByteSource;
class eMemberChecks;

/// Reads a file in blocks, inflating it when it is gzipped and passing it through when it is not. A large gzipped file
/// is inflated up to 4 MB ahead on a thread of its own, and read from the disk up to 1 MB ahead of that on another,
/// both of which end with the reading; everything else, the checksums of the fast inflater's output included, runs on
/// the calling thread.
class eGzipInput {
public:
    explicit eGzipInput(const wxString& path);
    ~eGzipInput();
    eGzipInput(const eGzipInput&) = delete;
    eGzipInput& operator=(const eGzipInput&) = delete;

    [[nodiscard]] bool isOpen() const { return m_source != nullptr; }
    [[nodiscard]] bool isCompressed() const { return m_compressed; }

    /// Fills the buffer and returns the count, which is smaller only at the end of the data or at damage.
    std::size_t read(std::span<std::uint8_t> buffer);

    /// Whether reading has met a cut stream, corrupt data or a wrong checksum.
    [[nodiscard]] bool isDamaged() const;

    /// How much of the file on disk has been consumed, 0 to 1.
    [[nodiscard]] double fractionRead() const;

private:
    std::unique_ptr<eByteSource> m_source;
    std::unique_ptr<eMemberChecks> m_checks;
    std::int64_t m_size = 0;
    bool m_compressed = false;
};

/// True when the file is a sound gzip stream of exactly these bytes.
[[nodiscard]] bool gzipFileHolds(const wxString& path, eByteSpan data);

/// Deflates what it is given into a gzip stream that it writes to another sink.
class eGzipSink : public eByteSink {
public:
    /// `level` is zlib's: 1 is fastest, 9 smallest.
    explicit eGzipSink(eByteSink& output, int level = 6);
    ~eGzipSink() override;
    eGzipSink(const eGzipSink&) = delete;
    eGzipSink& operator=(const eGzipSink&) = delete;

    /// False when the compressor could not be made; nothing is then written.
    [[nodiscard]] bool ok() const { return m_stream != nullptr; }

    using eByteSink::write;
    void write(eByteSpan bytes) override;

    /// Ends the stream. Nothing may be written after it.
    void finish();

private:
    void deflateInto(eByteSpan bytes, int flush);

    eByteSink& m_output;
    std::unique_ptr<z_stream_s> m_stream;
};

/// Writes a gzipped file whole or not at all, like eOutputFile.
class eGzipOutput {
public:
    /// `level` is zlib's: 1 is fastest, 9 smallest.
    explicit eGzipOutput(const wxString& path, int level = 6);

    [[nodiscard]] bool ok() const { return m_gzip.ok() && m_file.ok(); }
    void write(eByteSpan bytes);
    [[nodiscard]] bool commit();

private:
    eOutputFile m_file;
    eGzipSink m_gzip;
};
