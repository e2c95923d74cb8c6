// Sizes are designed for 96 dpi and multiplied by the user's text scale. The toolkit's coordinates are logical, so
// the screen's own pixel density needs no attention.
#pragma once

#include "Engine/Base/Revision.h"

#include <optional>

#include <wx/gdicmn.h>
#include <wx/string.h>

inline constexpr int kDesignDpi = 96;

/// Set by `initUiScale`.
inline wxSize theScreenDpi(kDesignDpi, kDesignDpi);
/// Each with a revision, since the painters read them.
inline eRevised<float> theUiScaleX = 1.0F;
inline eRevised<float> theUiScaleY = 1.0F;

/// 96 times the text scale; 96 when that is unknown.
[[nodiscard]] wxSize screenDpi();

/// Makes `screenDpi` answer this value, and text grow to match; none restores the desktop's. `initUiScale` follows.
void overrideScreenDpi(std::optional<int> dpi);

/// Called once at start-up, before the first icon or window.
void initUiScale();

/// Like "24x24/".
[[nodiscard]] wxString iconFolderForScale();

/// Rounds to nearest. Values from 65535, which stand for "no limit", pass unchanged.
[[nodiscard]] int toDevicePixels(int designLength);
[[nodiscard]] int toDesignPixels(int deviceLength);

/// Multiplied by the scale and truncated; -1, the toolkit's "any size", stays.
[[nodiscard]] int scaledX(int designLength);
[[nodiscard]] int scaledY(int designLength);
[[nodiscard]] wxSize scaledSize(const wxSize& designSize);

/// The horizontal scale, but at most 1.5.
[[nodiscard]] float controlScale();

/// The width of a graph's value-axis area.
[[nodiscard]] int scaledAxisAreaWidth();
