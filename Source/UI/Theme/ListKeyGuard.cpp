#include "UI/Theme/ListKeyGuard.h"

#include <wx/listctrl.h>

eListKeyGuard::eListKeyGuard()
{
    wxEvtHandler::AddFilter(this);
}

eListKeyGuard::~eListKeyGuard()
{
    wxEvtHandler::RemoveFilter(this);
}

int eListKeyGuard::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_CHAR)
        return Event_Skip;
    // The keys go to a window inside the list, the one that draws its rows.
    const auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    const auto* list = window ? dynamic_cast<wxListCtrl*>(window->GetParent()) : nullptr;
    return list && list->GetCountPerPage() < 1 ? Event_Processed : Event_Skip;
}
