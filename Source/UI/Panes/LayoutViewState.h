// A layout file's text without what follows the screen and the user's looking: whether a file holds the layout.
#pragma once

#include "Engine/Base/Bytes.h"

#include <string>

/// The layout as written, without what only follows the screen and the user's looking: the sizes in pixels of the
/// desktops and their nodes ("w", "h"), which follow the screen that showed them last (the user's arrangement is in the
/// proportions, "p"), which desktop was in front ("active"), and the graph log's tab in front and its zoom. An
/// attribute's value cannot hold a quote, so only attributes match.
[[nodiscard]] std::string withoutViewState(eByteSpan layout);
