#include "Support/Gui/RecordingDC.h"

#include <wx/dcgraph.h>

eRecordingParts::eRecordingParts(wxSize size) : bitmap(size), memory(bitmap) {}

namespace {

class eRecordingImpl : public wxGCDCImpl {
public:
    eRecordingImpl(wxDC* owner, const wxMemoryDC& target, std::vector<eDrawnText>& texts, std::vector<wxRect>& rects)
        : wxGCDCImpl(owner, target), m_texts(texts), m_rectangles(rects)
    {
    }

    [[nodiscard]] wxGraphicsContext* GetGraphicsContext() const override { return nullptr; }

    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        wxCoord width = 0;
        wxCoord height = 0;
        DoGetTextExtent(text, &width, &height);
        m_texts.push_back({text, {LogicalToDeviceX(x), LogicalToDeviceY(y), width, height}});
        wxGCDCImpl::DoDrawText(text, x, y);
    }

    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        m_rectangles.emplace_back(LogicalToDeviceX(x), LogicalToDeviceY(y), width, height);
        wxGCDCImpl::DoDrawRectangle(x, y, width, height);
    }

private:
    std::vector<eDrawnText>& m_texts;
    std::vector<wxRect>& m_rectangles;
};

}  // namespace

eRecordingDC::eRecordingDC(wxSize size)
    : eRecordingParts(size), wxDC(new eRecordingImpl(this, memory, texts, rectangles))
{
}

void eRecordingDC::forget()
{
    texts.clear();
    rectangles.clear();
}
