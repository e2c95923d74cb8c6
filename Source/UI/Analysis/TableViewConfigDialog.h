// Edits copies of a table builder's settings and axes, and keeps the rows that depend on each other consistent.
#pragma once

#include "Engine/Analysis/TableModel.h"
#include "UI/Properties/PropertyWindow.h"

class eTableViewConfigDialog : public ePropertyWindow {
public:
    eTableViewConfigDialog(wxWindow* parent, eTableChannelSettings settings, eTableAxes axes);

    [[nodiscard]] const eTableChannelSettings& settings() const { return m_settings; }
    [[nodiscard]] const eTableAxes& axes() const { return m_axes; }

    void onPropertyChanged(eProperty* row) override;

private:
    struct eAxisRows {
        eProperty* channel = nullptr;
        eProperty* min = nullptr;
        eProperty* max = nullptr;
        eProperty* step = nullptr;
        eProperty* points = nullptr;
    };

    void onOK(wxCommandEvent& event) override;

    void addDiscardRows(const wxString& side, bool& discard, double& value);
    eAxisRows addAxisRows(const wxString& prefix, eTableAxis& axis);
    void onAxisChannelChanged(eTableAxis& axis, const eAxisRows& rows);

    eTableChannelSettings m_settings;
    eTableAxes m_axes;
    std::array<eAxisRows, 2> m_axisRows;
};
