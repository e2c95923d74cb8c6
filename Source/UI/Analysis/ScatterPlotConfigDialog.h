// The scatter plot's "Panel properties".
#pragma once

#include "Engine/Analysis/ScatterSettings.h"
#include "UI/Properties/PropertyWindow.h"

#include <array>

/// In the order of `eLegendPlacement`.
[[nodiscard]] std::vector<wxString> legendPlacementNames();

class eScatterPlotConfigDialog : public ePropertyWindow {
public:
    eScatterPlotConfigDialog(wxWindow* parent, const eScatterSettings& settings);

    /// The edited copy.
    [[nodiscard]] const eScatterSettings& settings() const { return m_settings; }

    void onPropertyChanged(eProperty* row) override;

private:
    enum class eRangeMode { Autoscale, Manual };

    /// The rows of one axis and their variables.
    struct eAxisRows {
        eScatterAxis* axis = nullptr;
        eChannelId channel = kEmptyChannel;
        eRangeMode rangeMode = eRangeMode::Autoscale;
        double minValue = 0;
        double maxValue = 0;
        eProperty* channelRow = nullptr;
        eProperty* rangeModeRow = nullptr;
        eProperty* minRow = nullptr;
        eProperty* maxRow = nullptr;
    };

    void addAxisRows(eAxisRows& rows, const wxString& prefix, eScatterAxis& axis);
    void showRange(eAxisRows& rows);

    eScatterSettings m_settings;
    std::array<eAxisRows, 3> m_axisRows;
};
