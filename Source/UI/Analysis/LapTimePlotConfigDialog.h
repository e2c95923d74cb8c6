// Edits a copy of a run chart's settings.
#pragma once

#include "Engine/Analysis/LapValues.h"
#include "UI/Properties/PropertyWindow.h"

class eLapTimePlotConfigDialog : public ePropertyWindow {
public:
    eLapTimePlotConfigDialog(wxWindow* parent, eRunChartSettings settings);

    [[nodiscard]] const eRunChartSettings& settings() const { return m_settings; }

private:
    eRunChartSettings m_settings;
};
