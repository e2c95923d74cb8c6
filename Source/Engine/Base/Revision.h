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
