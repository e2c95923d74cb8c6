#include "UI/Export/ExportWizardCSV.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Export/CsvText.h"
#include "Engine/Store/ChannelLists.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace {

constexpr int kPreviewRows = 100;
constexpr int kMinPreviewHeight = 150;
constexpr int kPreviewGap = 10;
constexpr int kBorder = 5;

}  // namespace

eExportWizardCSVBase::eExportWizardCSVBase(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "CSV export settings", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_format(this, {kFrequency1Hz, kFrequency5Hz, kFrequency10Hz, kFrequency25Hz, kFrequency50Hz, kFrequency100Hz,
                      kFrequency125Hz, kFrequency250Hz, kFrequency500Hz})
{
    auto* notebook = new wxNotebook(this, wxID_ANY);
    const wxSize previewSize(-1, scaledY(kMinPreviewHeight));
    m_table = new wxDataViewListCtrl(notebook, wxID_ANY, wxDefaultPosition, previewSize);
    m_rawOutput = new wxTextCtrl(notebook, wxID_ANY, {}, wxDefaultPosition, previewSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    notebook->AddPage(m_table, "Table", true);
    notebook->AddPage(m_rawOutput, "Raw output");

    m_exportAllButton = new wxButton(this, wxID_ANY, "Export all channels");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_exportAllButton, new wxButton(this, wxID_OK), new wxButton(this, wxID_CANCEL)})
        buttons->Add(button, 0, wxALL, kBorder);
    static_cast<wxButton*>(FindWindow(wxID_OK))->SetDefault();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_format.grid, 0, wxALL, kBorder);
    sizer->AddSpacer(scaledY(kPreviewGap));
    sizer->Add(new wxStaticText(this, wxID_ANY, "Preview (first 100 rows):"), 0, wxLEFT, kBorder);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, kBorder);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);

    applyDialogTheme(this, false);
    setScaledDialogSize(this, {632, 386});
    CentreOnParent();
}

eExportWizardCSV::eExportWizardCSV(wxWindow* parent, const eGraphTab* tab, int firstTick, int lastTick)
    : eExportWizardCSVBase(parent), m_tab(tab), m_firstTick(firstTick), m_lastTick(lastTick)
{
    m_format.frequencyChoice->SetSelection(theCsvExportFrequencyChoice);
    m_format.interpolateBox->SetValue(theCsvExportInterpolate);
    m_format.setSystemSeparators(theCsvExportSystemSeparators);
    onFrequencyChanged();

    for (const auto& change : {wxEVT_CHOICE, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON})
        Bind(change, [this](wxCommandEvent&) { onFrequencyChanged(); });
    m_exportAllButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onExportAllChannels(); });
    Bind(wxEVT_BUTTON, &eExportWizardCSV::onOK, this, wxID_OK);
}

eExportCSV eExportWizardCSV::exporter() const
{
    eExportCSV writer(m_format.columnSeparator(), m_format.decimalSeparator());
    writer.setFrequency(m_format.frequency());
    writer.interpolate = m_format.interpolateBox->GetValue();
    writer.allChannels = m_exportAllChannels;
    return writer;
}

void eExportWizardCSV::onFrequencyChanged()
{
    const bool isFixed = m_format.frequency() != kNoFrequency;
    m_format.interpolateBox->Enable(isFixed);
    if (!isFixed)
        m_format.interpolateBox->SetValue(false);
    refreshPreview();
}

void eExportWizardCSV::onExportAllChannels()
{
    eChoiceItemList channels;
    listChannels(channels, 0, kChannelSlotCount, false);
    const int rows = (m_lastTick - m_firstTick) / exporter().sampleDistance;
    const wxString question =
        formatText("Do you want to export all channels? \nNumber of rows: %i\nNumber of columns: %i", rows,
                   static_cast<int>(channels.size()));
    if (showMessageBox(question, wxOK | wxCANCEL | wxCENTRE) != wxOK)
        return;
    m_exportAllChannels = true;
    EndDialog(wxID_OK);
}

void eExportWizardCSV::onOK(wxCommandEvent& event)
{
    theCsvExportFrequencyChoice = m_format.frequencyChoice->GetSelection();
    theCsvExportSystemSeparators = m_format.systemSeparators->GetValue();
    theCsvExportInterpolate = m_format.interpolateBox->GetValue();
    event.Skip();
}

void eExportWizardCSV::refreshPreview()
{
    if (!m_tab)
        return;
    eExportCSV writer = exporter();
    writer.maxRows = kPreviewRows;
    wxString text;
    const int columnCount =
        writer.fixedFrequency
            ? writer.writeAtFixedFrequency(nullptr, text, *m_tab, m_firstTick, m_lastTick, false, nullptr)
            : writer.writeAtChannelTimes(nullptr, text, *m_tab, m_firstTick, m_lastTick, false, nullptr);
    m_rawOutput->ChangeValue(text);
    m_rawOutput->SetInsertionPoint(0);
    fillPreviewTable(text, writer.columnSeparator[0], columnCount);
}

void eExportWizardCSV::fillPreviewTable(wxString text, wxUniChar separator, int columnCount)
{
    const wxWindowUpdateLocker frozen(m_table);
    m_table->DeleteAllItems();
    m_table->ClearColumns();

    std::vector<wxString> titles = splitCsvLine(text, separator);
    titles.resize(columnCount);
    for (const wxString& title : titles)
        m_table->AppendTextColumn(title, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);

    while (!text.empty()) {
        const std::vector<wxString> cells = splitCsvLine(text, separator);
        if (cells.size() != titles.size())
            break;
        m_table->AppendItem(wxVector<wxVariant>(cells.begin(), cells.end()));
    }
}
