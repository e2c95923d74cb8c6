// Shortening a column of labels to a width without making two of them alike.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

class wxDC;

/// The labels, each that is wider than `width` in the DC's font shortened with "..." to fit: all at their ends where
/// that leaves no two different labels alike, else all in their middles, else all at their starts. None where each
/// way leaves two alike, as a width too small for the letters in which they differ does.
[[nodiscard]] std::optional<std::vector<wxString>> distinctLabels(wxDC& dc, std::span<const wxString> labels,
                                                                  int width);
