// Collects the bytes of CSV rows, with no call and no allocation for a cell.
#pragma once

#include <string_view>
#include <vector>

class eCsvBuffer {
public:
    /// Where the next bytes go, with room for at least that many. `advanceTo` says how far they reached.
    [[nodiscard]] char* room(std::size_t bytes)
    {
        if (m_size + bytes > m_bytes.size()) [[unlikely]]
            m_bytes.resize(2 * (m_size + bytes));
        return m_bytes.data() + m_size;
    }

    void advanceTo(const char* end) { m_size = static_cast<std::size_t>(end - m_bytes.data()); }

    void append(std::string_view text)
    {
        char* place = room(text.size());
        for (const char byte : text)
            *place++ = byte;
        m_size += text.size();
    }

    [[nodiscard]] std::string_view bytes() const { return {m_bytes.data(), m_size}; }
    void clear() { m_size = 0; }

private:
    std::vector<char> m_bytes;
    std::size_t m_size = 0;
};
