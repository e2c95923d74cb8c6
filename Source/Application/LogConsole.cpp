#include "Application/LogConsole.h"

#include "Engine/Base/Trace.h"

#include <wx/log.h>

namespace {

class eConsoleLog : public wxLog {
public:
    explicit eConsoleLog(wxTextCtrl& console) : m_console(console) {}

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override
    {
        m_console.AppendText("\n" + text);
        debugTrace("%s\n", text);
    }

private:
    wxTextCtrl& m_console;
};

}  // namespace

eLogConsole::eLogConsole(wxWindow* parent)
    : wxTextCtrl(parent, wxID_ANY, "LOG", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxBORDER_SUNKEN)
{
    delete wxLog::SetActiveTarget(new eConsoleLog(*this));
}

eLogConsole::~eLogConsole()
{
    routeToolkitLogToTrace();
}
