// The settings of an unattended CSV export, and their XML file.
#pragma once

#include "Engine/Channels/Ticks.h"

#include <optional>
#include <vector>

#include <wx/string.h>

struct eExportConfig {
    wxString mathFilePath;  ///< empty for none
    bool interpolate = false;
    int frequency = kNoFrequency;  ///< a frequency index; none for the channels' own times
    wxString columnSeparator = ",";
    wxString decimalSeparator;  ///< empty for the user's own
    bool allChannels = false;
    std::vector<wxString> channels;  ///< names of channels and aliases

    bool operator==(const eExportConfig&) const = default;
};

/// None for a file that is missing or is not XML. Tells the user nothing: callers follow up with
/// `showExportConfigError`.
[[nodiscard]] std::optional<eExportConfig> readExportConfig(const wxString& path);
void showExportConfigError(const wxString& path);

/// Replaces the file whole or not at all. Tells the user nothing.
[[nodiscard]] bool writeExportConfig(const eExportConfig& config, const wxString& path);
