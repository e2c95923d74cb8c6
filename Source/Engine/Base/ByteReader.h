// The one way to read bytes that come from outside.
#pragma once

#include "Engine/Base/Bytes.h"

#include <bit>
#include <cstddef>
#include <type_traits>

/// Reads numbers and blocks from a span and never leaves it. A read past the end gives zero or nothing, moves to
/// the end and makes `ok` false for good, so a parser can read a whole record and check once.
class eByteReader {
public:
    explicit eByteReader(eByteSpan bytes, std::endian order = std::endian::big) : m_bytes(bytes), m_order(order) {}

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] std::size_t position() const { return m_position; }
    [[nodiscard]] std::size_t remaining() const { return m_bytes.size() - m_position; }
    [[nodiscard]] bool has(std::size_t count) const { return count <= remaining(); }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::int8_t s8() { return read<std::int8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::int16_t s16() { return read<std::int16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::int32_t s32() { return read<std::int32_t>(); }
    std::uint64_t u64() { return read<std::uint64_t>(); }
    std::int64_t s64() { return read<std::int64_t>(); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }

    /// An integer in the reader's byte order.
    template <typename Integer>
    Integer read()
    {
        return read<Integer>(m_order);
    }

    /// An integer in the given byte order, for the odd field that differs from its format's.
    template <typename Integer>
    Integer read(std::endian order)
    {
        if (!require(sizeof(Integer)))
            return 0;
        const std::uint8_t* first = m_bytes.data() + m_position;
        m_position += sizeof(Integer);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(Integer); ++i)
            value = value << 8 | first[order == std::endian::big ? i : sizeof(Integer) - 1 - i];
        return static_cast<Integer>(value);
    }

    /// The next `count` bytes, or none when fewer remain.
    eByteSpan bytes(std::size_t count)
    {
        if (!require(count))
            return {};
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }

    /// A text field of `count` bytes, up to its first zero byte.
    std::string_view text(std::size_t count)
    {
        const std::string_view field = asText(bytes(count));
        return field.substr(0, field.find('\0'));
    }

    /// A text that ends with a zero byte, which is consumed. A missing terminator is a read past the end.
    std::string_view terminatedText()
    {
        const std::size_t length = asText(rest()).find('\0');
        return text(length == std::string_view::npos ? remaining() + 1 : length + 1);
    }

    /// What has not been read yet.
    [[nodiscard]] eByteSpan rest() const { return m_bytes.subspan(m_position); }

    void skip(std::size_t count) { bytes(count); }

    void seek(std::size_t position)
    {
        m_position = 0;
        skip(position);
    }

private:
    bool require(std::size_t count)
    {
        if (has(count))
            return true;
        m_position = m_bytes.size();
        m_ok = false;
        return false;
    }

    eByteSpan m_bytes;
    std::size_t m_position = 0;
    std::endian m_order;
    bool m_ok = true;
};
