// The question before the lap editor opens.
#pragma once

#include "UI/Track/LapEditor.h"

#include <optional>

/// Offers what the loaded logs and the reference track allow; none when the user cancels.
[[nodiscard]] std::optional<eLapSplittingMethod> askLapSplittingMethod(wxWindow* parent);
