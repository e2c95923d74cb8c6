#include "UI/Video/VideoGraphTimeline.h"

#include "Engine/Base/Saturate.h"
#include "UI/Graph/GraphLogWindow.h"

#include <wx/sizer.h>

namespace {

const wxSize kMinSize(100, 200);

}  // namespace

eVideoGraphTimeline::eVideoGraphTimeline(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "control"),
      m_graph(new eGraphLogWindow(this, eGraphLogRole::Embedded))
{
    m_graph->SetMinSize(kMinSize);
    SetMinSize(kMinSize);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Add(m_graph, wxSizerFlags(1).Expand());
}

int eVideoGraphTimeline::cursorTick() const
{
    return truncateToInt(m_graph->cursor());
}
