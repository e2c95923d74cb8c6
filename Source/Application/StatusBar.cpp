#include "Application/StatusBar.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <wx/dcbuffer.h>

namespace {

constexpr int kDesignHeight = 16;
constexpr int kFieldPoints = 8;
constexpr int kSeparatorWidth = 2;
constexpr int kTextInset = 2;
constexpr eRgb kLineColour{128, 128, 128};

constexpr std::size_t kIndicatorsPerGroup = 4;
constexpr int kIndicatorGroupGap = 5;
constexpr int kIndicatorRise = 2;
constexpr wchar_t kBlackCircle = L'\u25CF';

constexpr int kHintMargin = 16;
constexpr eRgb kHintBackground{255, 240, 183};
constexpr eRgb kHintText{0, 0, 16};

constexpr int kAlarmPoints = 11;
constexpr int kFirstAlarmX = 300;
constexpr int kAlarmGap = 16;

void fill(wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(colour);
    dc.DrawRectangle(rect);
}

int textTop(const wxDC& dc, const wxRect& rect)
{
    return rect.y + (rect.height - dc.GetCharHeight()) / 2;
}

wxString cutToWidth(const wxDC& dc, const wxString& text, int width)
{
    wxArrayInt ends;
    dc.GetPartialTextExtents(text, ends);
    return text.Left(
        static_cast<std::size_t>(std::count_if(ends.begin(), ends.end(), [&](int end) { return end <= width; })));
}

/// Returns the x at which the indicators begin.
int drawFieldText(wxDC& dc, const eStatusField& field, const wxRect& rect)
{
    const wxPoint start(rect.x + kTextInset, textTop(dc, rect));
    dc.SetTextForeground(field.textColour);
    if (field.alignment == eFieldAlignment::Joined) {
        const wxString text = cutToWidth(dc, field.label + field.value, rect.width);
        dc.DrawText(text, start);
        return start.x + dc.GetTextExtent(text).x;
    }

    const int room = rect.width - (field.bitmap.IsOk() ? field.bitmap.GetWidth() : 2 * kTextInset);
    const int labelWidth = dc.GetTextExtent(field.label).x;
    const int spare = room - dc.GetTextExtent(field.value).x;
    const int offset = field.alignment == eFieldAlignment::Right ? spare - 1 : labelWidth + (spare - labelWidth) / 2;
    dc.DrawText(field.label, start);
    dc.DrawText(field.value, start.x + offset, start.y);
    return start.x + rect.width;
}

void drawIndicators(wxDC& dc, const eStatusIndicators& indicators, int x, int top)
{
    for (std::size_t i = 0; i < std::min(indicators.glyphs.size(), eStatusIndicators::kMaxGlyphs); ++i) {
        const wxString glyph = indicators.glyphs[i];
        const std::size_t colour = std::min<std::size_t>(indicators.colourIndexes[i], indicators.colours.size() - 1);
        if (i % kIndicatorsPerGroup == 0)
            x += kIndicatorGroupGap;
        if (indicators.colours[colour].IsOk())
            dc.SetTextForeground(indicators.colours[colour]);
        if (glyph == kBlackCircle)
            dc.DrawText("o", x, top - kIndicatorRise);
        dc.DrawText(glyph, x, glyph == "?" ? top : top - kIndicatorRise);
        x += dc.GetTextExtent(glyph).x;
    }
}

void drawField(wxDC& dc, const eStatusField& field, const wxRect& rect)
{
    fill(dc, rect, field.background);
    if (field.bitmap.IsOk())
        dc.DrawBitmap(field.bitmap, rect.x + rect.width - field.bitmap.GetWidth() + kSeparatorWidth, 0, true);
    drawIndicators(dc, field.indicators, drawFieldText(dc, field, rect), textTop(dc, rect));
    fill(dc, {rect.x + rect.width, rect.y, kSeparatorWidth, rect.height}, toColour(kLineColour));
}

}  // namespace

eStatusBar::eStatusBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_font(GetFont().Bold()), m_alarmFont(wxFontInfo(kAlarmPoints).Bold())
{
    m_font.SetPointSize(kFieldPoints);
    int alarmHeight = 0;
    GetTextExtent("Ag", nullptr, &alarmHeight, nullptr, nullptr, &m_alarmFont);
    m_height = std::max(scaledX(kDesignHeight), alarmHeight + 2);

    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &eStatusBar::onPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &eStatusBar::onMouse, this);
    Bind(wxEVT_MOTION, &eStatusBar::onMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &eStatusBar::onMouseLeave, this);
}

void eStatusBar::addField(eStatusField field)
{
    field.width = scaledX(field.width);
    m_fields.push_back(std::move(field));
    m_hovered = nullptr;
}

template <typename Change>
void eStatusBar::changeField(std::size_t index, Change change)
{
    if (index >= m_fields.size())
        return;
    change(m_fields[index]);
    Refresh();
}

void eStatusBar::setFieldValue(std::size_t index, const wxString& text)
{
    changeField(index, [&](eStatusField& field) { field.value = text; });
}

void eStatusBar::setFieldValueAndTextColour(std::size_t index, const wxString& text, const wxColour& colour)
{
    setFieldValue(index, text);
    changeField(index, [&](eStatusField& field) { field.textColour = colour; });
}

void eStatusBar::setFieldValueAndColours(std::size_t index, const wxString& text, const wxColour& textColour,
                                         const wxColour& background)
{
    setFieldValueAndTextColour(index, text, textColour);
    changeField(index, [&](eStatusField& field) { field.background = background; });
}

void eStatusBar::setFieldLabel(std::size_t index, const wxString& text)
{
    changeField(index, [&](eStatusField& field) { field.label = text; });
}

void eStatusBar::setFieldHint(std::size_t index, const wxString& text)
{
    changeField(index, [&](eStatusField& field) { field.hint = text; });
}

void eStatusBar::setFieldBitmap(std::size_t index, const wxBitmap& bitmap)
{
    changeField(index, [&](eStatusField& field) { field.bitmap = bitmap; });
}

void eStatusBar::setFieldIndicators(std::size_t index, const eStatusIndicators& indicators)
{
    changeField(index, [&](eStatusField& field) { field.indicators = indicators; });
}

void eStatusBar::showAlarmLabels(const eAlarmLabels& labels)
{
    if (labels.texts == m_alarms.texts && (labels.texts.empty() || labels.background == m_alarms.background))
        return;
    m_alarms = labels;
    Refresh();
}

wxRect eStatusBar::fieldRect(std::size_t index) const
{
    if (!m_fields[index].visible)
        return {};
    int x = kSeparatorWidth;
    for (std::size_t before = 0; before < index; ++before)
        x += m_fields[before].visible ? m_fields[before].width + kSeparatorWidth : 0;
    return {x, 1, m_fields[index].width, GetClientSize().y - 2};
}

void eStatusBar::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    fill(dc, size, toColour(kLineColour));
    fill(dc, {kSeparatorWidth, 1, size.x, size.y - 2}, kWindowBackground());

    dc.SetFont(m_font);
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        if (m_fields[index].visible)
            drawField(dc, m_fields[index], fieldRect(index));
    }
    drawHint(dc);
    drawAlarmLabels(dc);
}

void eStatusBar::drawHint(wxDC& dc) const
{
    if (!m_hovered || m_hovered->hint.empty())
        return;
    const wxRect box(m_hintX, 0, dc.GetTextExtent(m_hovered->hint).x + kHintMargin, GetClientSize().y);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(toColour(kHintBackground));
    dc.DrawRectangle(box);
    dc.SetTextForeground(toColour(kHintText));
    dc.DrawText(m_hovered->hint, box.x + kTextInset, textTop(dc, box));
}

void eStatusBar::drawAlarmLabels(wxDC& dc) const
{
    dc.SetFont(m_alarmFont);
    dc.SetTextForeground(toColour(m_alarms.foreground));
    wxPoint position(scaledX(kFirstAlarmX), 1);
    for (const wxString& text : m_alarms.texts) {
        const int width = dc.GetTextExtent(text).x;
        const wxRect label(position, wxSize(width, GetClientSize().y - 2));
        fill(dc, label, toColour(m_alarms.background));
        dc.DrawText(text, label.x, textTop(dc, label));
        position.x += width + kAlarmGap;
    }
}

void eStatusBar::onMouse(wxMouseEvent& event)
{
    event.Skip();
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        if (fieldRect(index).Contains(event.GetX(), 1) && m_hovered != &m_fields[index]) {
            m_hovered = &m_fields[index];
            m_hintX = event.GetX();
            Refresh();
        }
    }
}

void eStatusBar::onMouseLeave(wxMouseEvent& event)
{
    event.Skip();
    m_hovered = nullptr;
    Refresh();
}
