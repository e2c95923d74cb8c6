// The dialog that sets a value axis to automatic scaling or to a manual range.
#pragma once

#include "Engine/Graph/GraphAxis.h"
#include "UI/Properties/PropertyWindow.h"

/// Every edit goes to the axis at once, so that the graph follows it. Closing the window puts the axis back.
class eAxisPropertyDialog : public ePropertyWindow {
public:
    eAxisPropertyDialog(wxWindow* parent, const wxString& title, eGraphAxis& axis);

    void onPropertyChanged(eProperty* row) override;

private:
    enum class eRangeMode { Autoscale, Manual };

    void onOK(wxCommandEvent& event) override;
    void onCancel(wxCommandEvent& event) override;

    eGraphAxis& m_axis;
    const eGraphAxis m_opening;
    eRangeMode m_rangeMode;
    double m_minimum;
    double m_maximum;
};
