// The dialog "Auto export wizard", which prepares the configuration files of the option "-csv-export".
#pragma once

#include "Engine/Export/ExportConfig.h"
#include "UI/Export/CsvFormatControls.h"

#include <wx/dialog.h>

class eGraphTab;
class wxListCtrl;
class wxToolBar;

/// The controls and their layout.
class eAutoExportWizardBase : public wxDialog {
protected:
    explicit eAutoExportWizardBase(wxWindow* parent);

    wxToolBar* m_toolBar;
    eCsvFormatControls m_format;
    wxCheckBox* m_attachMaths;
    wxCheckBox* m_allChannels;
    wxListCtrl* m_channelList;
};

/// Show it modally; all that it produces is in the file that it saves.
class eAutoExportWizard : public eAutoExportWizardBase {
public:
    /// Starts from the channels of the tab.
    eAutoExportWizard(wxWindow* parent, const eGraphTab& tab);

private:
    void buildToolbar();
    void updateControls();
    void onAllChannelsToggled();
    void onOK(wxCommandEvent& event);
    void openConfig();

    /// False only when the write failed, which the user has been told.
    bool saveConfig();

    eExportConfig m_config;
};
