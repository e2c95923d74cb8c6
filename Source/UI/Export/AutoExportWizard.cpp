#include "UI/Export/AutoExportWizard.h"

#include "Engine/Base/Files.h"
#include "Engine/Graph/GraphChannelList.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Maths/MathManager.h"
#include "Platform/Paths.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {

constexpr const char* kConfigWildcard = "Configuration files (*.xml)|*.xml";
// The light scheme's icons are dark, and would not stand out from the dark scheme's mid grey.
constexpr eSchemeColour kToolBarColour{{100, 100, 100}, kToolBarBackground.light};
constexpr eRgb kDisabledText{128, 128, 128};
constexpr int kMinListHeight = 80;
constexpr int kBorder = 5;

}  // namespace

eAutoExportWizardBase::eAutoExportWizardBase(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Auto export wizard", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_toolBar(new wxToolBar(this, wxID_ANY)),
      m_format(this, {kFrequency1Hz, kFrequency5Hz, kFrequency10Hz, kFrequency20Hz, kFrequency25Hz, kFrequency50Hz,
                      kFrequency100Hz, kFrequency125Hz, kFrequency250Hz, kFrequency500Hz}),
      m_attachMaths(new wxCheckBox(this, wxID_ANY, {})), m_allChannels(new wxCheckBox(this, wxID_ANY, {})),
      m_channelList(new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, scaledY(kMinListHeight)),
                                   wxLC_REPORT | wxLC_NO_HEADER))
{
    m_format.addRow("Attach maths file", m_attachMaths);
    m_format.addRow("Export all channels:", m_allChannels);
    m_channelList->AppendColumn("Channel");
    m_channelList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_channelList->SetColumnWidth(0, m_channelList->GetClientSize().x);
        event.Skip();
    });

    auto* save = new wxButton(this, wxID_OK, "Save and close");
    save->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save, 0, wxALL, kBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, kBorder);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_toolBar, 0, wxEXPAND);
    sizer->Add(m_format.grid, 0, wxALL, kBorder);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Channels:"), 0, wxLEFT, kBorder);
    sizer->Add(m_channelList, 1, wxEXPAND | wxALL, kBorder);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);

    applyDialogTheme(this, false);
}

eAutoExportWizard::eAutoExportWizard(wxWindow* parent, const eGraphTab& tab) : eAutoExportWizardBase(parent)
{
    eChoiceItemList shown;
    listGraphChannels(shown, tab.graphs, false, true);
    // The batch export looks channels up by their names, which the list's captions are not.
    for (const eChoiceItem& item : shown)
        m_config.channels.push_back(channelDisplayName(static_cast<eChannelId>(item.value), true));

    updateControls();
    buildToolbar();
    setScaledDialogSize(this, {632, 386});
    centreInWorkArea(this, false);

    m_allChannels->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { onAllChannelsToggled(); });
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { openConfig(); }, wxID_OPEN);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { saveConfig(); }, wxID_SAVE);
    Bind(wxEVT_BUTTON, &eAutoExportWizard::onOK, this, wxID_OK);
}

void eAutoExportWizard::buildToolbar()
{
    const auto addTool = [this](int id, const wxString& label, const wxString& icon) {
        m_toolBar->AddTool(id, label, theIconRegistry.getBitmap(icon), label);
    };
    addTool(wxID_OPEN, "Open config file", "open");
    addTool(wxID_SAVE, "Save config file", "save");
    m_toolBar->SetBackgroundColour(kToolBarColour());
    m_toolBar->Realize();
}

void eAutoExportWizard::updateControls()
{
    m_format.interpolateBox->SetValue(m_config.interpolate);
    m_format.setFrequency(m_config.frequency);
    m_format.setSystemSeparators(m_config.decimalSeparator.empty());
    m_attachMaths->SetValue(!m_config.mathFilePath.empty());
    m_allChannels->SetValue(m_config.allChannels);
    onAllChannelsToggled();

    m_channelList->DeleteAllItems();
    for (const wxString& channel : m_config.channels)
        m_channelList->InsertItem(m_channelList->GetItemCount(), channel);
}

void eAutoExportWizard::onAllChannelsToggled()
{
    const bool isUsed = !m_allChannels->GetValue();
    m_channelList->Enable(isUsed);
    // The toolkit draws a disabled list like any other.
    setWindowColours(m_channelList, kControlBackground(), isUsed ? kTextColour() : toColour(kDisabledText));
}

void eAutoExportWizard::onOK(wxCommandEvent& event)
{
    event.Skip(saveConfig());
}

void eAutoExportWizard::openConfig()
{
    const wxString path = askOpenPath({.parent = this,
                                       .title = _("Load export configuration"),
                                       .folder = wxGetCwd(),
                                       .wildcard = kConfigWildcard,
                                       .changeWorkingFolder = true});
    if (path.empty())
        return;
    if (const std::optional<eExportConfig> config = readExportConfig(path)) {
        m_config = *config;
        updateControls();
    } else {
        showExportConfigError(path);
    }
}

bool eAutoExportWizard::saveConfig()
{
    ensureFolder(userPath());
    const wxString path = askSavePath({.parent = this,
                                       .title = "Save export configuration",
                                       .folder = userPath(),
                                       .wildcard = kConfigWildcard,
                                       .changeWorkingFolder = true});
    if (path.empty())
        return true;

    m_config.interpolate = m_format.interpolateBox->GetValue();
    m_config.frequency = m_format.frequency();
    m_config.decimalSeparator = m_format.decimalSeparator();
    m_config.columnSeparator = m_format.columnSeparator();
    m_config.allChannels = m_allChannels->GetValue();
    m_config.mathFilePath = m_attachMaths->GetValue() ? theMathManager.filePath() : wxString();
    const bool saved = writeExportConfig(m_config, path);
    if (!saved)
        showSaveError(path);
    return saved;
}
