// Reads the records of the six fixed-record formats, and brings those of old versions into the present layout.
#pragma once

#include "Engine/Formats/ZorModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

using eZorFrame = std::array<std::uint8_t, kZorFrameSize>;
using eZorFrames = std::vector<eZorFrame>;

/// Whether a ZOR Lite recorded this frame at 20 Hz rather than at 10 Hz.
[[nodiscard]] bool isFastLiteFrame(const eZorFrame& frame);

/// The whole records up to the end of the file or up to damage. None, with an error text, for a file that cannot be
/// opened or is not a log of that model in a known version.
[[nodiscard]] std::optional<eZorFrames> readCompressedZorRecords(const wxString& path, eZorModel model,
                                                                 wxString& error);
[[nodiscard]] std::optional<eZorFrames> readRawZorRecords(const wxString& path, eZorModel model, wxString& error);
