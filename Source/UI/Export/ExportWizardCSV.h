// The dialog "CSV export settings", with a preview of the first rows. The caller writes the file:
//
//     eExportWizardCSV dialog(this, &tab, firstTick, lastTick);
//     if (dialog.ShowModal() == wxID_OK)
//         dialog.exporter().exportAndReport(path, tab, firstTick, lastTick);
#pragma once

#include "Engine/Export/ExportCSV.h"
#include "UI/Export/CsvFormatControls.h"

#include <wx/dialog.h>

class wxButton;
class wxDataViewListCtrl;
class wxTextCtrl;

// What was last confirmed with OK, for the next opening. It is not saved.
inline int theCsvExportFrequencyChoice = 0;
inline bool theCsvExportSystemSeparators = true;
inline bool theCsvExportInterpolate = true;

/// The controls and their layout.
class eExportWizardCSVBase : public wxDialog {
protected:
    explicit eExportWizardCSVBase(wxWindow* parent);

    eCsvFormatControls m_format;
    wxDataViewListCtrl* m_table = nullptr;
    wxTextCtrl* m_rawOutput = nullptr;
    wxButton* m_exportAllButton = nullptr;
};

class eExportWizardCSV : public eExportWizardCSVBase {
public:
    /// The tab must outlive the dialog; without one the preview stays empty.
    eExportWizardCSV(wxWindow* parent, const eGraphTab* tab, int firstTick, int lastTick);

    /// A writer that is set up as the user chose.
    [[nodiscard]] eExportCSV exporter() const;

private:
    void onFrequencyChanged();
    void onExportAllChannels();
    void onOK(wxCommandEvent& event);
    void refreshPreview();
    void fillPreviewTable(wxString text, wxUniChar separator, int columnCount);

    const eGraphTab* m_tab;
    int m_firstTick;
    int m_lastTick;
    bool m_exportAllChannels = false;
};
