// The window of "tracemill -logtest": runs one test file, or all of a folder, and sums the failures up in errors.txt.
#pragma once

#include "Platform/Paths.h"

#include <vector>

#include <wx/frame.h>

class eLogTest;
class wxChoice;
class wxTextCtrl;

class eLogTesterFrame : public wxFrame {
public:
    static constexpr int kRunBatchButton = 25116;

    /// Also loads the engine's definitions.
    explicit eLogTesterFrame(const wxString& title, const wxString& sampleFolder = dataPath("SampleData"));

private:
    void buildControls();
    void fillTestList();

    void onRunBatch(wxCommandEvent&);
    void onOpenTest(wxCommandEvent&);
    void onClose(wxCloseEvent& event);

    void runTest(eLogTest& test);
    void showText(const wxString& text);
    void writeErrorSummary(const wxString& text) const;

    wxString m_sampleFolder;
    std::vector<wxString> m_testFolders;  ///< one for each item of the choice
    wxChoice* m_testChoice = nullptr;
    wxTextCtrl* m_logView = nullptr;
    bool m_repainting = false;
};
