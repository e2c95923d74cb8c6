// The question before the lap editor opens.
#pragma once

#include <optional>

class wxWindow;

enum class eLapSplittingMethod { GraphLog, Gps };

/// Offers what the loaded logs and the reference track allow; none when the user cancels.
[[nodiscard]] std::optional<eLapSplittingMethod> askLapSplittingMethod(wxWindow* parent);
