// Reads the records of the six fixed-record formats, and brings those of old versions into the present layout.
#pragma once

#include "Engine/Formats/ZorModel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

using eZorFrame = std::array<std::uint8_t, kZorFrameSize>;
using eZorFrames = std::vector<eZorFrame>;

/// Whether a ZOR Lite recorded this frame at 20 Hz rather than at 10 Hz.
[[nodiscard]] bool isFastLiteFrame(const eZorFrame& frame);

/// Reads a log's records in file order, a few at a time, so that a long log never lies in memory whole. Each frame is
/// given as the whole-file readers below give it.
class eZorRecordStream {
public:
    /// None, with an error text, for a file that cannot be opened or is not a log of that model in a known version.
    /// Only the head is read here.
    [[nodiscard]] static std::unique_ptr<eZorRecordStream> open(const wxString& path, eZorModel model, bool raw,
                                                                wxString& error);

    virtual ~eZorRecordStream() = default;

    /// Fills the frames from the first and returns how many it filled: fewer only at the end of the records.
    [[nodiscard]] virtual std::size_t read(std::span<eZorFrame> frames) = 0;

    /// The bytes of the records taken so far, after any inflating.
    [[nodiscard]] virtual std::int64_t bytesRead() const = 0;
};

/// The whole records up to the end of the file or up to damage. None, with an error text, for a file that cannot be
/// opened or is not a log of that model in a known version.
[[nodiscard]] std::optional<eZorFrames> readCompressedZorRecords(const wxString& path, eZorModel model,
                                                                 wxString& error);
[[nodiscard]] std::optional<eZorFrames> readRawZorRecords(const wxString& path, eZorModel model, wxString& error);
