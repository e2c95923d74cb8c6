#include "Tools/LogTesterFrame.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Project/EngineSetup.h"
#include "Tools/LogTestFiles.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/scopeguard.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kBorder = 5;
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 700;

}  // namespace

eLogTesterFrame::eLogTesterFrame(const wxString& title, const wxString& sampleFolder)
    : wxFrame(nullptr, wxID_ANY, title), m_sampleFolder(sampleFolder)
{
    setWindowIconFromResource(this, kApplicationIconId);
    buildControls();
    fillTestList();
    startEngine();

    Bind(wxEVT_BUTTON, &eLogTesterFrame::onOpenTest, this, wxID_OPEN);
    Bind(wxEVT_BUTTON, &eLogTesterFrame::onRunBatch, this, kRunBatchButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &eLogTesterFrame::onClose, this);

    // A third of its size up and left of the centre, as far as the screen allows.
    const wxSize size = clampToWorkArea(scaledSize({kMinimumWidth, kMinimumHeight}));
    const wxRect area = workArea();
    const wxPoint position = wxRect(size).CentreIn(area).GetPosition() - size / 3;
    SetMinSize(size);
    SetSize(std::max(position.x, area.x), std::max(position.y, area.y), size.x, size.y);
}

void eLogTesterFrame::buildControls()
{
    auto* panel = new wxPanel(this);
    m_testChoice = new wxChoice(panel, wxID_ANY);
    m_logView = new wxTextCtrl(panel, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(panel, wxID_OPEN, "Select a single test to run"), 0, wxALL, kBorder);
    buttons->Add(new wxButton(panel, kRunBatchButton, "Run batch selection"), 0, wxALL, kBorder);
    buttons->Add(new wxButton(panel, wxID_CANCEL), 0, wxALL, kBorder);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_testChoice, 0, wxEXPAND | wxALL, kBorder);
    column->Add(m_logView, 1, wxEXPAND | wxALL, kBorder);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, kBorder);
    panel->SetSizer(column);
}

void eLogTesterFrame::fillTestList()
{
    m_testFolders = collectTestFolders(m_sampleFolder);
    for (const wxString& folder : m_testFolders)
        m_testChoice->Append(folder == m_sampleFolder ? wxString("<All tests>") : folder.Mid(m_sampleFolder.length()));
    if (!m_testFolders.empty())
        m_testChoice->SetSelection(0);
}

void eLogTesterFrame::onRunBatch(wxCommandEvent&)
{
    m_logView->Clear();
    const int selection = m_testChoice->GetSelection();
    if (selection == wxNOT_FOUND)
        return;

    std::vector<eLogTest> tests = collectTests(m_testFolders[selection]);
    const wxString label = m_testChoice->GetString(selection);
    const int count = static_cast<int>(tests.size());
    showText(count > 0 ? formatText("Running batch testing %s: %i tests found\n", label, count)
                       : formatText("No tests found %s\n", label));
    wxString failures;
    int number = 0;
    for (eLogTest& test : tests) {
        showText(formatText("---Test %i out of %i----\n", ++number, count));
        runTest(test);
        if (!test.errors.empty())
            failures += test.description + test.errors;
    }
    if (count > 0)
        showText("Batch test finished.");
    writeErrorSummary(failures);
}

void eLogTesterFrame::onOpenTest(wxCommandEvent&)
{
    const wxString path = askOpenPath({.parent = this,
                                       .title = "Open logtest file",
                                       .folder = m_sampleFolder,
                                       .wildcard = "Logtest files (*.logtest)|*.logtest"});
    if (path.empty())
        return;
    m_logView->Clear();
    eLogTest test = parseTestFile(path);
    runTest(test);
    writeErrorSummary(test.description + test.errors);
}

void eLogTesterFrame::onClose(wxCloseEvent& event)
{
    // Not from under a running test.
    if (m_repainting && event.CanVeto())
        event.Veto();
    else
        event.Skip();
}

void eLogTesterFrame::runTest(eLogTest& test)
{
    test.logView = [this](const wxString& text) { showText(text); };
    test.run();
}

void eLogTesterFrame::showText(const wxString& text)
{
    m_logView->AppendText(text);
    m_repainting = true;
    wxON_BLOCK_EXIT_SET(m_repainting, false);
    letWindowsPaint();
}

void eLogTesterFrame::writeErrorSummary(const wxString& text) const
{
    // An old summary that stayed in place unnoticed would pass for this run's.
    if (wxDirExists(m_sampleFolder))
        writeWholeFile(joinPath(m_sampleFolder, "errors.txt"), asBytes(toUtf8(text)));
}
