// Edits a copy of a histogram's settings.
#pragma once

#include "Engine/Analysis/HistogramSettings.h"
#include "UI/Properties/PropertyWindow.h"

class eHistogramConfigDialog : public ePropertyWindow {
public:
    eHistogramConfigDialog(wxWindow* parent, eHistogramSettings settings);

    [[nodiscard]] const eHistogramSettings& settings() const { return m_settings; }

    void onPropertyChanged(eProperty* row) override;

private:
    void addFilterRows();
    void addBinRows();
    eProperty* addNumber(const wxString& label, double& value);

    /// What keeps the settings from being accepted.
    [[nodiscard]] std::vector<wxString> validate() const;
    void onOK(wxCommandEvent& event) override;

    eHistogramSettings m_settings;

    eProperty* m_filterChannel = nullptr;
    eProperty* m_enableZMin = nullptr;
    eProperty* m_enableZMax = nullptr;
    eProperty* m_autoscaleBins = nullptr;
    eProperty* m_autoscaleXAxis = nullptr;
    eProperty* m_heightUnit = nullptr;
};
