// The commands and the settings dialog that the analysis panes and the track views have in common.
#pragma once

class ePropertyWindow;

inline constexpr int kPanelPropertiesId = 5030;
inline constexpr const char* kPanelPropertiesLabel = "Panel properties";
inline constexpr int kSwapAxesId = 25318;
inline constexpr const char* kSwapAxesLabel = "Swap X/Y";

/// Shows a pane's settings dialog; true when it was accepted.
[[nodiscard]] bool runPanelProperties(ePropertyWindow& dialog);
