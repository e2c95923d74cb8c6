#include "Engine/Base/Gzip.h"

#include "Engine/Base/ByteReader.h"
#include "Platform/Memory.h"

#include <algorithm>
#include <array>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include <unistd.h>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr unsigned kInputBufferBytes = 128 * 1024;
constexpr std::size_t kLargestCall = 1 << 30;  // zlib counts in 32 bits
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

constexpr std::uint8_t kDeflateMethod = 8;
constexpr std::uint8_t kReservedFlags = 0xE0;
constexpr std::size_t kMethodField = 2;
constexpr std::size_t kFlagsField = 3;

eInflater theInflater = eInflater::Fast;

}  // namespace

void setInflater(eInflater inflater)
{
    theInflater = inflater;
}

bool isGzip(eByteSpan start)
{
    return start.size() >= 2 && start[0] == 0x1F && start[1] == 0x8B;
}

std::uint32_t adler32Of(std::uint32_t checksum, eByteSpan bytes)
{
    return isal_adler32(checksum, bytes.data(), bytes.size());
}

/// Where a gzip member ends in the inflated bytes, and the CRC-32 that its trailer gives for them.
struct eMemberEnd {
    std::int64_t end = 0;
    std::uint32_t crc = 0;
};

class eByteSource {
public:
    virtual ~eByteSource() = default;

    /// Fills the buffer and returns the count, which is smaller only at the end of the data or at damage.
    virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;

    /// The next bytes where they lie, valid until the next call; none at the end of the data.
    virtual eByteSpan readInPlace()
    {
        m_inPlace.resize(kInputBufferBytes);
        return eByteSpan(m_inPlace).first(read(m_inPlace));
    }

    [[nodiscard]] virtual bool isDamaged() const = 0;
    /// How many bytes of the file on disk have been consumed.
    [[nodiscard]] virtual std::int64_t fileOffset() const = 0;

    /// The members that have ended since the last call, up to the bytes read or beyond them, whose checksums are left
    /// to the reader, so that the thread that inflates does not spend its time on them.
    virtual std::vector<eMemberEnd> takeMemberEnds() { return {}; }

private:
    eBytes m_inPlace;
};

/// Checks the CRC-32 of each member as its bytes are taken.
class eMemberChecks {
public:
    void expect(const std::vector<eMemberEnd>& ends) { m_ends.insert(m_ends.end(), ends.begin(), ends.end()); }

    /// Of the bytes taken next, how many belong to the data: fewer when a member's checksum is wrong, which ends it.
    std::size_t take(eByteSpan bytes)
    {
        const std::size_t count = bytes.size();
        while (!m_failed) {
            const bool endsHere = !m_ends.empty() && m_ends.front().end - m_position <= std::ssize(bytes);
            const std::size_t part =
                endsHere ? static_cast<std::size_t>(m_ends.front().end - m_position) : bytes.size();
            m_crc = crc32_gzip_refl(m_crc, bytes.data(), part);
            m_position += static_cast<std::int64_t>(part);
            bytes = bytes.subspan(part);
            if (!endsHere)
                break;
            m_failed = m_crc != m_ends.front().crc;
            m_crc = 0;
            m_ends.pop_front();
        }
        return count - bytes.size();
    }

    [[nodiscard]] bool failed() const { return m_failed; }

private:
    std::deque<eMemberEnd> m_ends;
    std::int64_t m_position = 0;
    std::uint32_t m_crc = 0;
    bool m_failed = false;
};

namespace {

/// zlib's own reading, which also passes a file through that is not gzipped.
class eZlibSource final : public eByteSource {
public:
    /// Reads the open file from its start, through a descriptor of its own, so that another file that has taken its
    /// name since it was opened is not read. The descriptor shares the handle's place in the file: the handle is not
    /// read from again.
    eZlibSource(std::FILE* file, std::int64_t size)
    {
        const int descriptor = ::dup(::fileno(file));
        if (descriptor < 0)
            return;
        if (::lseek(descriptor, 0, SEEK_SET) != 0 || (m_file = gzdopen(descriptor, "rb")) == nullptr) {
            ::close(descriptor);
            return;
        }
        // A small file needs no large buffers.
        constexpr std::int64_t kSmallestBuffer = 8 * 1024;
        gzbuffer(m_file, static_cast<unsigned>(std::clamp<std::int64_t>(size, kSmallestBuffer, kInputBufferBytes)));
    }
    ~eZlibSource() override
    {
        if (m_file)
            gzclose(m_file);
    }
    eZlibSource(const eZlibSource&) = delete;
    eZlibSource& operator=(const eZlibSource&) = delete;

    [[nodiscard]] bool isOpen() const { return m_file != nullptr; }
    [[nodiscard]] bool isCompressed() const { return m_file && !gzdirect(m_file); }

    std::size_t read(std::span<std::uint8_t> buffer) override
    {
        return m_file && !buffer.empty() ? gzfread(buffer.data(), 1, buffer.size(), m_file) : 0;
    }

    [[nodiscard]] bool isDamaged() const override
    {
        int error = Z_OK;
        if (m_file)
            gzerror(m_file, &error);
        return error != Z_OK;
    }

    [[nodiscard]] std::int64_t fileOffset() const override { return m_file ? gzoffset(m_file) : 0; }

private:
    gzFile m_file = nullptr;
};

/// A file's bytes as they stand, from where its handle was left. The handle stays its owner's.
class eFileSource final : public eByteSource {
public:
    eFileSource(std::FILE* file, std::int64_t offset) : m_file(file), m_offset(offset) {}

    std::size_t read(std::span<std::uint8_t> buffer) override
    {
        const std::size_t count = buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), m_file);
        m_offset += static_cast<std::int64_t>(count);
        return count;
    }

    [[nodiscard]] bool isDamaged() const override { return false; }
    [[nodiscard]] std::int64_t fileOffset() const override { return m_offset; }

private:
    std::FILE* m_file;
    std::int64_t m_offset;
};

/// Whether the bytes begin with the method and flags of a gzip header that zlib reads: ISA-L passes over reserved
/// flags, which zlib takes for damage.
bool beginsKnownHeader(eByteSpan start)
{
    return isGzip(start) && start.size() > kFlagsField && start[kMethodField] == kDeflateMethod &&
           (start[kFlagsField] & kReservedFlags) == 0;
}

/// Whether the fast inflater takes the header at the start of the file; zlib reads what it does not.
bool takesHeader(std::span<std::uint8_t> start)
{
    if (!beginsKnownHeader(start))
        return false;
    const auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    state->next_in = start.data();
    state->avail_in = static_cast<std::uint32_t>(start.size());
    isal_gzip_header header;
    isal_gzip_header_init(&header);
    return isal_read_gzip_header(state.get(), &header) == ISAL_DECOMP_OK;
}

/// The fast inflater, on the deflate data of each member, whose headers and trailers it reads itself and whose
/// checksums it leaves to the reader. A stream that ends before its trailer, or is damaged, is read on from where it
/// stopped by zlib, which inflates the same open file again up to there: a cut file gives the same bytes in both.
class eIsalSource final : public eByteSource {
public:
    /// `start` holds the first bytes of the file, and `input` gives those behind them from `file`.
    eIsalSource(eFileHandle file, std::unique_ptr<eByteSource> input, eBytes start, std::int64_t size)
        : m_file(std::move(file)), m_input(std::move(input)), m_start(std::move(start)),
          m_state(std::make_unique<inflate_state>()), m_size(size)
    {
        m_pending = m_start;
        m_received = std::ssize(m_start);
        beginMember();
    }

    std::size_t read(std::span<std::uint8_t> buffer) override
    {
        std::size_t count = 0;
        while (count < buffer.size() && !m_ended) {
            const std::span rest = buffer.subspan(count);
            std::size_t part = 0;
            if (m_zlib) {
                part = m_zlib->read(rest);
                m_ended = part < rest.size();
            } else {
                part = inflate(rest);
            }
            count += part;
            m_delivered += static_cast<std::int64_t>(part);
        }
        return count;
    }

    [[nodiscard]] bool isDamaged() const override { return m_damaged || (m_zlib && m_zlib->isDamaged()); }

    [[nodiscard]] std::int64_t fileOffset() const override
    {
        if (m_zlib)
            return m_zlib->fileOffset();
        return m_received - m_state->avail_in - std::ssize(m_pending);
    }

    std::vector<eMemberEnd> takeMemberEnds() override { return std::exchange(m_memberEnds, {}); }

private:
    static constexpr std::size_t kTrailerBytes = 8;

    void beginMember()
    {
        isal_inflate_init(m_state.get());
        m_state->crc_flag = ISAL_DEFLATE;
        isal_gzip_header_init(&m_header);
        m_isInHeader = true;
        m_memberStart = m_delivered;
    }

    /// The next bytes of the file where they lie, until the next call; none at its end.
    eByteSpan receive()
    {
        const eByteSpan bytes = m_input ? m_input->readInPlace() : eByteSpan();
        m_received += std::ssize(bytes);
        return bytes;
    }

    /// Gives the inflater the next bytes of the file once it has taken all it had; false at the end of the file.
    bool feed()
    {
        if (m_pending.empty())
            m_pending = receive();
        // ISA-L's streams do not write their input.
        m_state->next_in = const_cast<std::uint8_t*>(m_pending.data());
        m_state->avail_in = static_cast<std::uint32_t>(m_pending.size());
        m_given = m_pending;
        m_pending = {};
        return m_state->avail_in > 0;
    }

    /// Joins `before`, what the inflater has not taken and the next bytes of the file into one run of at least `count`
    /// bytes where the file has them, for a step that needs them side by side; false where it has fewer. The inflater
    /// is then given them anew.
    bool gather(std::size_t count, eByteSpan before = {})
    {
        // Bytes that already lie side by side stay where they are: copying the rest of a block of the file at each
        // member would make a file of many small ones take time in their count times the block.
        const eByteSpan given(m_state->next_in, m_state->avail_in);
        if (before.empty() && (given.empty() || m_pending.empty())) {
            if (const eByteSpan lying = given.empty() ? m_pending : given; lying.size() >= count) {
                m_state->avail_in = 0;
                m_pending = lying;
                return true;
            }
        }
        eBytes joined(before.begin(), before.end());
        joined.insert(joined.end(), m_state->next_in, m_state->next_in + m_state->avail_in);
        joined.insert(joined.end(), m_pending.begin(), m_pending.end());
        m_state->avail_in = 0;
        while (joined.size() < count) {
            const eByteSpan more = receive();
            if (more.empty())
                break;
            joined.insert(joined.end(), more.begin(), more.end());
        }
        m_joined = std::move(joined);
        m_pending = m_joined;
        return m_pending.size() >= count;
    }

    /// Some bytes into the buffer, or none when the stream has ended or passed to zlib.
    std::size_t inflate(std::span<std::uint8_t> buffer)
    {
        if (m_handOverPending) {
            handOver();
            return 0;
        }
        if (m_isInHeader) {
            readHeader();
            return 0;
        }
        if (m_state->block_state == ISAL_BLOCK_FINISH) {
            endMember();
            return 0;
        }
        // At the end of the file there is no more, and the inflater may still hold output.
        if (m_state->avail_in == 0)
            feed();
        const auto room = static_cast<std::uint32_t>(std::min(buffer.size(), kLargestCall));
        m_state->next_out = buffer.data();
        m_state->avail_out = room;
        const std::uint32_t unread = m_state->avail_in;
        const int result = isal_inflate(m_state.get());
        const std::size_t count = room - m_state->avail_out;
        const bool isStuck = count == 0 && m_state->avail_in == unread && m_state->block_state != ISAL_BLOCK_FINISH;
        if (result < 0)
            passToZlib(false);
        else if (isStuck && !gather(unread + std::size_t{1}))
            passToZlib(true);
        return count;
    }

    /// A header may reach over blocks of the file.
    void readHeader()
    {
        if (m_state->avail_in == 0 && !feed()) {
            passToZlib(true);
            return;
        }
        const std::uint32_t unread = m_state->avail_in;
        const int result = isal_read_gzip_header(m_state.get(), &m_header);
        if (result == ISAL_DECOMP_OK)
            m_isInHeader = false;
        else if (result != ISAL_END_INPUT)
            passToZlib(false);
        else if (m_state->avail_in == unread && !gather(unread + std::size_t{1}))
            passToZlib(true);
    }

    /// At the end of a member's data: its trailer, and another member that may follow; anything else behind it is
    /// ignored, as zlib does.
    void endMember()
    {
        // The inflater has taken whole bytes beyond the data into its bit buffer, behind the rest of the last byte:
        // the last it took of its input, which it is given back where they still lie there.
        std::array<std::uint8_t, sizeof(m_state->read_in)> taken{};
        const int padding = m_state->read_in_length % CHAR_BIT;
        std::uint64_t bits = m_state->read_in >> padding;
        std::size_t takenCount = 0;
        for (int left = m_state->read_in_length - padding; left >= CHAR_BIT; left -= CHAR_BIT, bits >>= CHAR_BIT)
            taken.at(takenCount++) = static_cast<std::uint8_t>(bits);
        if (std::cmp_less_equal(takenCount, m_state->next_in - m_given.data())) {
            m_state->next_in -= takenCount;
            m_state->avail_in += static_cast<std::uint32_t>(takenCount);
            takenCount = 0;
        }
        // Input held back inside the inflater cannot be read; zlib reads on then.
        if (m_state->tmp_in_size != 0) {
            passToZlib(false);
            return;
        }
        if (!gather(kTrailerBytes, std::span(taken).first(takenCount))) {
            passToZlib(true);
            return;
        }
        eByteReader trailer(m_pending.first(kTrailerBytes), std::endian::little);
        const std::uint32_t crc = trailer.u32();
        const std::uint32_t size = trailer.u32();
        m_pending = m_pending.subspan(kTrailerBytes);
        const bool isEmpty = m_delivered == m_memberStart;
        if (size != m_state->total_out || (isEmpty && crc != 0)) {
            m_damaged = true;
            m_ended = true;
            return;
        }
        if (!isEmpty)
            m_memberEnds.push_back({m_delivered, crc});
        if (!gather(2) || !isGzip(m_pending))
            m_ended = true;
        else if (!gather(kFlagsField + 1))
            passToZlib(true);
        else if (beginsKnownHeader(m_pending))
            beginMember();
        else
            passToZlib(false);
    }

    /// zlib reads on from the next call. A file that ends inside the stream is damaged whatever zlib says: zlib's
    /// reader misses a cut behind all of the data where one of its reads ends with the data.
    void passToZlib(bool isCut)
    {
        m_handOverPending = true;
        m_damaged = m_damaged || isCut;
    }

    /// zlib reads the rest, after inflating again what was delivered, which is thrown away.
    void handOver()
    {
        m_input.reset();
        m_pending = {};
        m_joined = {};
        m_zlib = std::make_unique<eZlibSource>(m_file.get(), m_size);
        eBytes scratch(kInputBufferBytes);
        for (std::int64_t left = m_delivered; left > 0;) {
            const auto part = static_cast<std::size_t>(std::min<std::int64_t>(left, std::ssize(scratch)));
            if (m_zlib->read(std::span(scratch).first(part)) < part) {
                m_damaged = true;
                m_ended = true;
                return;
            }
            left -= static_cast<std::int64_t>(part);
        }
    }

    eFileHandle m_file;  ///< read by `m_input`, which must end before it
    std::unique_ptr<eByteSource> m_input;
    eBytes m_start;
    eBytes m_joined;
    eByteSpan m_pending;  ///< bytes of the file not yet given to the inflater, in `m_start`, `m_joined` or the input's
    eByteSpan m_given;    ///< what the inflater was last given, of which it has taken up to `next_in`
    std::unique_ptr<inflate_state> m_state;
    isal_gzip_header m_header{};
    std::unique_ptr<eZlibSource> m_zlib;
    std::vector<eMemberEnd> m_memberEnds;
    std::int64_t m_size = 0;
    std::int64_t m_received = 0;
    std::int64_t m_delivered = 0;
    std::int64_t m_memberStart = 0;
    bool m_isInHeader = false;
    bool m_handOverPending = false;
    bool m_damaged = false;
    bool m_ended = false;
};

/// Reads a source ahead on a thread of its own into a small ring of blocks, while the caller takes the bytes from
/// the block at the head. Only the thread touches the source; a block belongs to the thread from when it is free to
/// when it is handed over, and to the caller from then until it is given back, each step under the lock.
class eReadAhead final : public eByteSource {
public:
    /// The blocks are of 256 KB each. Where `makesPages`, the pages of the ring are made while the thread begins to
    /// fill it, so that it does not wait for them.
    eReadAhead(std::unique_ptr<eByteSource> source, std::size_t blockCount, bool makesPages)
        : m_source(std::move(source)),
          m_memory(std::make_unique_for_overwrite<std::uint8_t[]>(blockCount * kBlockBytes)), m_blocks(blockCount)
    {
        for (std::size_t index = 0; index < blockCount; ++index)
            m_blocks[index].bytes = std::span(m_memory.get() + index * kBlockBytes, kBlockBytes);
        m_thread = std::thread([this] { fill(); });
        if (makesPages)
            makePages(m_memory.get(), blockCount * kBlockBytes);
    }

    ~eReadAhead() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    eReadAhead(const eReadAhead&) = delete;
    eReadAhead& operator=(const eReadAhead&) = delete;

    std::size_t read(std::span<std::uint8_t> buffer) override
    {
        std::size_t count = 0;
        while (count < buffer.size()) {
            const eByteSpan part = takeUpTo(buffer.size() - count);
            if (part.empty())
                break;
            std::memcpy(buffer.data() + count, part.data(), part.size());
            count += part.size();
        }
        return count;
    }

    eByteSpan readInPlace() override { return takeUpTo(kBlockBytes); }

    [[nodiscard]] bool isDamaged() const override { return m_taken && m_taken->isDamaged; }

    [[nodiscard]] std::int64_t fileOffset() const override { return m_taken ? m_taken->fileOffset : 0; }

    std::vector<eMemberEnd> takeMemberEnds() override { return std::exchange(m_memberEnds, {}); }

private:
    static constexpr std::size_t kBlockBytes = 256 * 1024;

    struct eBlock {
        std::span<std::uint8_t> bytes;
        std::size_t size = 0;
        std::int64_t fileOffset = 0;
        std::vector<eMemberEnd> memberEnds;
        bool isDamaged = false;
        bool isLast = false;
    };

    /// The next bytes of the block at the head, at most `count`; none at the end.
    eByteSpan takeUpTo(std::size_t count)
    {
        if (m_taken == nullptr || m_unread == m_taken->size) {
            if (m_taken && m_taken->isLast)
                return {};
            takeNext();
        }
        const eByteSpan part = eByteSpan(m_taken->bytes).subspan(m_unread, std::min(count, m_taken->size - m_unread));
        m_unread += part.size();
        return part;
    }

    /// Gives the block at the head back to the thread and waits for the next one.
    void takeNext()
    {
        std::unique_lock lock(m_mutex);
        if (m_taken) {
            m_head = (m_head + 1) % m_blocks.size();
            --m_filled;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return m_filled > 0; });
        m_taken = &m_blocks[m_head];
        m_unread = 0;
        if (m_failure)
            std::rethrow_exception(m_failure);
        m_memberEnds.insert(m_memberEnds.end(), m_taken->memberEnds.begin(), m_taken->memberEnds.end());
    }

    /// The thread: fills free blocks in turn, up to the last.
    void fill()
    {
        for (std::size_t tail = 0;; tail = (tail + 1) % m_blocks.size()) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopping || m_filled < m_blocks.size(); });
                if (m_stopping)
                    return;
            }
            eBlock& block = m_blocks[tail];
            try {
                block.size = m_source->read(block.bytes);
                block.isDamaged = m_source->isDamaged();
                block.fileOffset = m_source->fileOffset();
                block.memberEnds = m_source->takeMemberEnds();
            } catch (...) {
                block.size = 0;
                const std::lock_guard lock(m_mutex);
                m_failure = std::current_exception();
            }
            block.isLast = block.size < kBlockBytes;
            {
                const std::lock_guard lock(m_mutex);
                ++m_filled;
            }
            m_changed.notify_all();
            if (block.isLast)
                return;
        }
    }

    std::unique_ptr<eByteSource> m_source;
    std::unique_ptr<std::uint8_t[]> m_memory;  ///< the blocks, one behind the other
    std::vector<eBlock> m_blocks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_head = 0;    // the block the caller takes next, or has taken
    std::size_t m_filled = 0;  // blocks handed over and not yet given back, the taken one included
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;

    // The caller's own.
    const eBlock* m_taken = nullptr;
    std::size_t m_unread = 0;
    std::vector<eMemberEnd> m_memberEnds;
};

}  // namespace

eGzipInput::eGzipInput(const wxString& path)
{
    // Below this a file is read at once.
    constexpr std::int64_t kReadAheadFrom = 256 * 1024;
    // 4 MB: the inflating thread and the caller take turns at the same pace, and a ring that deep lets either run on
    // while the other waits for a processor. Reading the file costs little beside inflating it, and 1 MB of it keeps
    // the inflating thread fed.
    constexpr std::size_t kInflatedBlocksAhead = 16;
    constexpr std::size_t kFileBlocksAhead = 4;
    // The inflating thread would stop at a fault for each page of its ring as it first writes it, 4 MB in all, which
    // takes about as long as inflating 2 MB; the caller makes them meanwhile, where the file inflates to that much.
    // The thread that reads the file is far ahead of the inflating one all the same.
    constexpr std::int64_t kPagesMadeFrom = 2 << 20;
    eFileHandle file = openForReading(path);
    if (!file)
        return;
    m_size = fileSize(file.get());
    const bool readsAhead = m_size >= kReadAheadFrom;
    if (theInflater == eInflater::Fast) {
        eBytes start(static_cast<std::size_t>(std::clamp<std::int64_t>(m_size, 0, kInputBufferBytes)));
        start.resize(std::fread(start.data(), 1, start.size(), file.get()));
        if (takesHeader(start)) {
            // The file is read on a third thread, so that the inflating one only inflates.
            std::unique_ptr<eByteSource> rest = std::make_unique<eFileSource>(file.get(), std::ssize(start));
            if (readsAhead)
                rest = std::make_unique<eReadAhead>(std::move(rest), kFileBlocksAhead, false);
            m_source = std::make_unique<eIsalSource>(std::move(file), std::move(rest), std::move(start), m_size);
            m_checks = std::make_unique<eMemberChecks>();
            m_compressed = true;
        }
    }
    if (!m_source) {
        auto zlib = std::make_unique<eZlibSource>(file.get(), m_size);
        file.reset();
        if (!zlib->isOpen())
            return;
        m_compressed = zlib->isCompressed();
        m_source = std::move(zlib);
    }
    if (m_compressed && readsAhead)
        m_source = std::make_unique<eReadAhead>(std::move(m_source), kInflatedBlocksAhead, m_size >= kPagesMadeFrom);
}

eGzipInput::~eGzipInput() = default;

std::size_t eGzipInput::read(std::span<std::uint8_t> buffer)
{
    if (!m_source || buffer.empty())
        return 0;
    const std::size_t count = m_source->read(buffer);
    if (!m_checks)
        return count;
    m_checks->expect(m_source->takeMemberEnds());
    return m_checks->take(std::span(buffer).first(count));
}

bool gzipFileHolds(const wxString& path, eByteSpan data)
{
    eGzipInput input(path);
    if (!input.isOpen() || !input.isCompressed())
        return false;
    // One byte more than expected tells a longer file.
    std::array<std::uint8_t, 64 * 1024> block{};
    for (eByteSpan rest = data;;) {
        const std::size_t read = input.read(std::span(block).first(std::min(block.size(), rest.size() + 1)));
        if (read == 0 || read > rest.size() || !std::equal(block.begin(), block.begin() + read, rest.begin()))
            return read == 0 && rest.empty() && !input.isDamaged();
        rest = rest.subspan(read);
    }
}

bool eGzipInput::isDamaged() const
{
    return (m_source && m_source->isDamaged()) || (m_checks && m_checks->failed());
}

double eGzipInput::fractionRead() const
{
    if (!m_source || m_size == 0)
        return 1;
    return std::clamp(static_cast<double>(m_source->fileOffset()) / static_cast<double>(m_size), 0.0, 1.0);
}

eGzipSink::eGzipSink(eByteSink& output, int level) : m_output(output), m_stream(std::make_unique<z_stream>())
{
    if (deflateInit2(m_stream.get(), level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        m_stream.reset();
}

eGzipSink::~eGzipSink()
{
    if (m_stream)
        deflateEnd(m_stream.get());
}

void eGzipSink::write(eByteSpan bytes)
{
    while (ok() && !bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), kLargestCall);
        deflateInto(bytes.first(count), Z_NO_FLUSH);
        bytes = bytes.subspan(count);
    }
}

void eGzipSink::finish()
{
    if (ok())
        deflateInto({}, Z_FINISH);
}

void eGzipSink::deflateInto(eByteSpan bytes, int flush)
{
    std::array<std::uint8_t, 32 * 1024> output;
    m_stream->next_in = bytes.data();
    m_stream->avail_in = static_cast<uInt>(bytes.size());
    do {
        m_stream->next_out = output.data();
        m_stream->avail_out = output.size();
        deflate(m_stream.get(), flush);
        m_output.write(eByteSpan(output).first(output.size() - m_stream->avail_out));
    } while (m_stream->avail_out == 0);
}

eGzipOutput::eGzipOutput(const wxString& path, int level) : m_file(path), m_gzip(m_file, level) {}

void eGzipOutput::write(eByteSpan bytes)
{
    // A file that has failed takes nothing more, and compressing for it would only cost time.
    if (m_file.ok())
        m_gzip.write(bytes);
}

bool eGzipOutput::commit()
{
    if (!ok())
        return false;
    m_gzip.finish();
    return m_file.commit();
}
