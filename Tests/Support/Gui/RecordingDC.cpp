#include "Support/Gui/RecordingDC.h"

#include <algorithm>

#include <wx/dcgraph.h>

eRecordingParts::eRecordingParts(wxSize size) : bitmap(size), memory(bitmap) {}

namespace {

class eRecordingImpl : public wxGCDCImpl {
public:
    eRecordingImpl(wxDC* owner, eRecordingParts& parts)
        : wxGCDCImpl(owner, parts.memory), m_texts(parts.texts), m_upwardTexts(parts.upwardTexts),
          m_rectangles(parts.rectangles), m_longestMeasured(parts.longestMeasured)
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

    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        constexpr double kUpwards = 90;
        if (angle == kUpwards) {
            wxCoord width = 0;
            wxCoord height = 0;
            DoGetTextExtent(text, &width, &height);
            m_upwardTexts.push_back({text, {LogicalToDeviceX(x), LogicalToDeviceY(y) - width, height, width}});
        }
        wxGCDCImpl::DoDrawRotatedText(text, x, y, angle);
    }

    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override
    {
        m_longestMeasured = std::max(m_longestMeasured, text.length());
        wxGCDCImpl::DoGetTextExtent(text, width, height, descent, externalLeading, font);
    }

    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        m_rectangles.emplace_back(LogicalToDeviceX(x), LogicalToDeviceY(y), width, height);
        wxGCDCImpl::DoDrawRectangle(x, y, width, height);
    }

private:
    std::vector<eDrawnText>& m_texts;
    std::vector<eDrawnText>& m_upwardTexts;
    std::vector<wxRect>& m_rectangles;
    std::size_t& m_longestMeasured;
};

}  // namespace

eRecordingDC::eRecordingDC(wxSize size) : eRecordingParts(size), wxDC(new eRecordingImpl(this, *this)) {}

void eRecordingDC::forget()
{
    texts.clear();
    upwardTexts.clear();
    rectangles.clear();
    longestMeasured = 0;
}
