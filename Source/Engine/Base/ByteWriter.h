// Builds binary records; the counterpart of eByteReader.
#pragma once

#include "Engine/Base/Bytes.h"

#include <algorithm>
#include <bit>
#include <cstddef>

/// Appends numbers and blocks to a byte vector. Integers are cut to the width of their field.
class eByteWriter {
public:
    explicit eByteWriter(eBytes& output, std::endian order = std::endian::big) : m_output(output), m_order(order) {}

    eByteWriter& u8(std::int64_t value) { return integer(value, 1); }
    eByteWriter& u16(std::int64_t value) { return integer(value, 2); }
    eByteWriter& u32(std::int64_t value) { return integer(value, 4); }
    eByteWriter& u64(std::int64_t value) { return integer(value, 8); }
    eByteWriter& f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }
    eByteWriter& f64(double value) { return u64(std::bit_cast<std::int64_t>(value)); }

    eByteWriter& integer(std::int64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            m_output.push_back(
                static_cast<std::uint8_t>(value >> 8 * (m_order == std::endian::big ? width - 1 - i : i)));
        return *this;
    }

    eByteWriter& bytes(eByteSpan block)
    {
        const std::size_t start = m_output.size();
        m_output.resize(start + block.size());
        std::copy(block.begin(), block.end(), m_output.begin() + static_cast<std::ptrdiff_t>(start));
        return *this;
    }

    eByteWriter& zeros(std::size_t count)
    {
        m_output.resize(m_output.size() + count);
        return *this;
    }

    /// A text field of exactly `width` bytes, cut or filled with zeros.
    eByteWriter& text(std::string_view value, std::size_t width)
    {
        value = value.substr(0, width);
        return bytes(asBytes(value)).zeros(width - value.size());
    }

    eByteWriter& terminatedText(std::string_view value) { return text(value, value.size() + 1); }

private:
    eBytes& m_output;
    std::endian m_order;
};
