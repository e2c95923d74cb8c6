#include "UI/Panes/CommandIds.h"

#include "UI/Theme/WindowTools.h"

#include <wx/window.h>

void postFrameCommand(int id)
{
    if (wxWindow* frame = mainWindow())
        wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, id));
}
