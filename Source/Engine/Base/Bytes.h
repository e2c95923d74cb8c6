// Names for a block of bytes and a view of one, and for what takes bytes that are made a piece at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using eBytes = std::vector<std::uint8_t>;
using eByteSpan = std::span<const std::uint8_t>;

[[nodiscard]] inline eByteSpan asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[nodiscard]] inline std::string_view asText(eByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Takes bytes in the order in which they are made, so that what makes them need not hold them all.
class eByteSink {
public:
    virtual ~eByteSink() = default;

    virtual void write(eByteSpan bytes) = 0;
    void write(std::string_view text) { write(asBytes(text)); }
};

/// Keeps all that it is given.
class eByteCollector : public eByteSink {
public:
    using eByteSink::write;
    void write(eByteSpan bytes) override { collected.insert(collected.end(), bytes.begin(), bytes.end()); }

    eBytes collected;
};
