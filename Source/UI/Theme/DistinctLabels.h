// Shortening a column of labels to a width without making two of them alike.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

class wxDC;

/// The labels, each that is wider than `width` in the DC's font shortened with "..." to fit: all at their ends where
/// each shortened one still shows what sets it apart from the others, else all in their middles, else all at their
/// starts. None where no way does, as a width too small for the letters in which they differ.
[[nodiscard]] std::optional<std::vector<wxString>> distinctLabels(wxDC& dc, std::span<const wxString> labels,
                                                                  int width);
