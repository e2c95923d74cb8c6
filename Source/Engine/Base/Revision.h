// Revisions of the process-wide models that views show: a view that remembers the revision it drew can tell by one
// comparison whether the model has changed since.
#pragma once

#include <cstdint>

/// A number that no model was given before in this process, so that a model made afresh, or a copy, never shows the
/// revision of other contents.
[[nodiscard]] inline std::uint64_t newRevision()
{
    static std::uint64_t last = 0;
    return ++last;
}

/// A process-wide value that views read, with a revision that every change of it renews, so that a view compares one
/// number to know whether it shows the value as it is. It reads and is assigned as the value itself.
template <typename Value>
class eRevised {
public:
    // Implicit, so that the value is declared and assigned as a plain one.
    constexpr eRevised(Value value) : m_value(value) {}  // NOLINT(google-explicit-constructor)
    eRevised(const eRevised&) = default;

    /// Assigning the value it has already is no change.
    eRevised& operator=(Value value)
    {
        if (!(value == m_value)) {
            m_value = value;
            m_revision = newRevision();
        }
        return *this;
    }
    eRevised& operator=(const eRevised& other) { return *this = other.m_value; }

    constexpr operator Value() const { return m_value; }  // NOLINT(google-explicit-constructor)
    [[nodiscard]] constexpr Value value() const { return m_value; }

    /// 0 until its first change.
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }

private:
    Value m_value;
    std::uint64_t m_revision = 0;
};
