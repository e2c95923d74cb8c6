#include "UI/Graph/Paint/ValueScale.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/ParamList.h"
#include "Engine/Graph/AxisSteps.h"
#include "Engine/Graph/GraphChannel.h"
#include "Engine/Graph/TraceShapes.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

namespace {

constexpr eSchemeColour kGrid{{80, 80, 80}, {216, 216, 216}};
constexpr eSchemeColour kZeroLine{{80, 80, 80}, {176, 176, 176}};

constexpr int kNameIndent = 5;

/// How far a number may move inwards from its value to stay whole: the plot's margins hold about half its line.
constexpr int kMostLabelShift = 2;

/// How much of the plot's background lies under a bit's name: the name stands out, the bits stay in sight.
constexpr unsigned char kVeilAlpha = 170;
constexpr int kNameRise = 7;

constexpr int kLaneAreaTop = 12;
constexpr int kLaneAreaMargins = 19;
constexpr int kFirstLaneTop = 3;
constexpr int kLaneGap = 2;

/// Those between the highest and the lowest value of a plot that high.
double scalePixels(int plotHeight)
{
    return std::max(plotHeight - 1 - 2 * valueMargin(), 1);
}

/// The scale's values and their places.
class ePlacedScale {
public:
    ePlacedScale(const wxDC& dc, const wxRect& plot, const eValueRange& range)
        : halfText(textExtent(dc, "A").y / 2), steps(scaleValuesOf(range, plot.height)), m_range(range),
          m_top(plot.y + valueMargin()), m_pixels(scalePixels(plot.height))
    {
    }

    [[nodiscard]] int yOf(double value) const
    {
        return truncateToInt(m_top + (m_range.maximum - value) * m_pixels / (m_range.maximum - m_range.minimum));
    }

    int halfText;
    eValueScale steps;

private:
    const eValueRange& m_range;
    int m_top;
    double m_pixels;
};

/// Labels on the plot's background. All backgrounds come first, so that a close neighbour's cuts off no digits.
class eLabels {
public:
    explicit eLabels(wxDC& dc) : m_dc(dc) {}

    void addEndingAt(const wxString& text, int right, int y)
    {
        const wxSize size = textExtent(m_dc, text);
        m_backgrounds.push_back({right - size.x, y, size.x, size.y});
        m_texts.push_back(text);
    }

    void addStartingAt(const wxString& text, int left, int y)
    {
        addEndingAt(text, left, y);
        m_backgrounds.back().x = left;
    }

    /// Whether the text, placed so, would lie on a label already added. A line of text is higher than its digits:
    /// lines that share up to a third of their height leave the digits apart.
    [[nodiscard]] bool wouldCover(const wxString& text, int right, int y) const
    {
        const wxSize size = textExtent(m_dc, text);
        const wxRect place(right - size.x, y, size.x, size.y);
        return std::ranges::any_of(m_backgrounds, [&](const ePixelRect& each) {
            const wxRect shared = place.Intersect({each.x, each.y, each.width, each.height});
            return !shared.IsEmpty() && shared.height > size.y / 3;
        });
    }

    [[nodiscard]] wxRect extent() const
    {
        wxRect all;
        for (const ePixelRect& each : m_backgrounds)
            all.Union({each.x, each.y, each.width, each.height});
        return all;
    }

    void append(const eLabels& other)
    {
        m_backgrounds.insert(m_backgrounds.end(), other.m_backgrounds.begin(), other.m_backgrounds.end());
        m_texts.insert(m_texts.end(), other.m_texts.begin(), other.m_texts.end());
    }

    void draw() const
    {
        fillRects(m_dc, m_backgrounds, {}, kPlotBackground());
        drawTexts();
    }

    /// Each over a veil of the plot's background.
    void drawVeiled() const
    {
        const wxColour background = kPlotBackground();
        const wxColour veil(background.Red(), background.Green(), background.Blue(), kVeilAlpha);
        for (const ePixelRect& each : m_backgrounds)
            fillRect(m_dc, {each.x, each.y, each.width, each.height}, veil);
        drawTexts();
    }

    /// Without their backgrounds.
    void drawTexts() const
    {
        for (std::size_t i = 0; i < m_texts.size(); ++i)
            drawKeptText(m_dc, m_texts[i], m_backgrounds[i].x, m_backgrounds[i].y);
    }

private:
    wxDC& m_dc;
    std::vector<ePixelRect> m_backgrounds;
    std::vector<wxString> m_texts;
};

/// The labels of a scale and the values they name.
struct eFittedLabels {
    std::vector<wxString> texts;
    std::vector<std::size_t> values;
};

/// With fewer decimals, or in thousands, millions and so on, when all digits would not fit left of `right`: a label
/// is shortened, never cut. Where even the shortest does not fit, the narrowest.
eFittedLabels fittingLabels(const wxDC& dc, const eValueScale& steps, int right)
{
    eFittedLabels narrowest;
    int narrowestWidth = std::numeric_limits<int>::max();
    for (const eLabelForm& form : shorterLabelForms(steps)) {
        eFittedLabels fitted{.values = labelledValuesOf(steps, form)};
        if (fitted.values.empty())
            continue;
        const std::vector<wxString> texts = valueLabelsOf(steps, form);
        int width = 0;
        for (const std::size_t index : fitted.values) {
            fitted.texts.push_back(texts[index]);
            width = std::max(width, textExtent(dc, texts[index]).x);
        }
        if (width <= right)
            return fitted;
        if (width < narrowestWidth) {
            narrowestWidth = width;
            narrowest = std::move(fitted);
        }
    }
    return narrowest;
}

/// The font of the bit names, smaller where the lanes are too low for the current one.
wxFont bitNameFont(const wxDC& dc, const wxRect& plot, int count)
{
    const float lanes = theUiScaleX * static_cast<float>(count);
    wxFont font = dc.GetFont();
    if (count > 0 && static_cast<float>(plot.height) < lanes * static_cast<float>(textExtent(dc, "A").y))
        font.SetPointSize(std::clamp(floorToInt(static_cast<float>(plot.height) / lanes) / 2, 1, font.GetPointSize()));
    return font;
}

/// The masks of the bits end at `right`; the names of the bits go to `names`, if given.
eLabels bitLabels(wxDC& dc, const wxRect& plot, int right, const eParamList& list, eLabels* names = nullptr)
{
    const int count = static_cast<int>(list.items.size());
    const wxDCFontChanger fontChanger(dc, bitNameFont(dc, plot, count));
    const int textHeight = std::max(textExtent(dc, "A").y, 1);
    eLabels masks(dc);
    for (int lane = 0; lane < count; ++lane) {
        const int top = laneY(plot, lane, count, kLaneGap, textHeight);
        const int y = (top + laneY(plot, lane, count, 1, 1) - textHeight) / 2;
        masks.addEndingAt(wxString::Format("0x%02X", 1U << (list.items[lane].value & 31)), right, y);
        if (names)
            names->addStartingAt(list.items[lane].name, plot.x + kNameIndent, y);
    }
    return masks;
}

void drawBitNames(wxDC& dc, const wxRect& plot, int right, const eParamList& list)
{
    const wxDCFontChanger fontChanger(dc, bitNameFont(dc, plot, static_cast<int>(list.items.size())));
    eLabels names(dc);
    const eLabels masks = bitLabels(dc, plot, right, list, &names);
    names.drawVeiled();
    masks.draw();
}

/// The numbers end at `right`; the names of an enumeration's values go to `names`, if given.
eLabels numberLabels(wxDC& dc, const wxRect& plot, int right, const eValueRange& range, const eParamList* list,
                     const eRowsInSight& rows, eLabels* names = nullptr)
{
    // A canvas that scrolls within its pane shows part of a graph: its numbers keep to that part, whole.
    const int roomTop = std::max(plot.y, rows.first);
    const int roomEnd = static_cast<int>(std::min<long long>(plot.y + plot.height, rows.last + 1LL));
    const ePlacedScale scale(dc, plot, range);
    eLabels labels(dc);
    const eFittedLabels fitted = fittingLabels(dc, scale.steps, right);
    for (std::size_t i = 0; i < fitted.texts.size(); ++i) {
        const double value = scale.steps.values[fitted.values[i]];
        const int y = scale.yOf(value);
        // Where the margin is smaller than half a line of text, the outermost labels move inwards, not out. A plot
        // lower than one line has none.
        const int bottom = roomEnd - textExtent(dc, fitted.texts[i]).y;
        if (bottom < roomTop)
            break;
        if (y < rows.first || y > rows.last)
            continue;
        // A label stands at its value: one that the edge of the rows in sight would cut is left out, for moved inwards
        // it would name the value of the line beside it. In a low plot a label that would lie on its neighbour is left
        // out.
        const int top = std::clamp(y - scale.halfText, roomTop, bottom);
        if (std::abs(top - (y - scale.halfText)) > kMostLabelShift || labels.wouldCover(fitted.texts[i], right, top))
            continue;
        labels.addEndingAt(fitted.texts[i], right, top);
        if (names && list && value == std::trunc(value))
            names->addStartingAt(list->valueName(truncateToInt(value), {}), plot.x + kNameIndent,
                                 y - scaledX(kNameRise));
    }
    return labels;
}

}  // namespace

int valueMargin()
{
    return scaledX(eValueMapping::kMargin);
}

eValueScale scaleValuesOf(const eValueRange& range, int plotHeight)
{
    const bool whole = range.divider == 1;
    eValueScale scale = valueScaleOf(range.minimum, range.maximum, whole, scalePixels(plotHeight), theUiScaleX);
    // One number alone tells neither the scale's direction nor its size.
    if (scale.values.size() < 2) {
        if (eValueScale two = twoValueScaleOf(range.minimum, range.maximum, whole); two.values.size() >= 2)
            return two;
    }
    return scale;
}

double scaleValuesSpan(const eValueScale& scale, const eValueRange& range, int plotHeight)
{
    if (scale.values.size() < 2 || !(range.maximum > range.minimum))
        return 0;
    return (scale.values.back() - scale.values.front()) / (range.maximum - range.minimum) * scalePixels(plotHeight);
}

void drawValueGrid(wxDC& dc, const wxRect& plot, const eValueRange& range, const eParamList* list)
{
    if (list && list->isBitfield)
        return;
    const ePlacedScale scale(dc, plot, range);
    std::vector<wxRect> lines;
    std::vector<wxRect> zeroLine;
    for (const double value : scale.steps.values)
        (value == 0 ? zeroLine : lines).push_back(levelLine(plot.x, plot.x + plot.width, scale.yOf(value)));
    drawPatternLines(dc, lines, kGrid(), kDotted);
    drawPatternLines(dc, zeroLine, kZeroLine(), kDotted);
}

void drawValueScale(wxDC& dc, const wxRect& plot, int right, const eValueRange& range, const eParamList* list,
                    const eRowsInSight& rows)
{
    if (list && list->isBitfield)
        return drawBitNames(dc, plot, right, *list);
    eLabels names(dc);
    eLabels labels = numberLabels(dc, plot, right, range, list, rows, &names);
    labels.append(names);
    labels.draw();
}

void drawValueNumbers(wxDC& dc, const wxRect& plot, int right, const eValueRange& range, const eParamList* list,
                      const eRowsInSight& rows)
{
    if (list && list->isBitfield) {
        const wxDCFontChanger fontChanger(dc, bitNameFont(dc, plot, static_cast<int>(list->items.size())));
        return bitLabels(dc, plot, right, *list).draw();
    }
    numberLabels(dc, plot, right, range, list, rows).draw();
}

wxRect valueLabelsExtent(wxDC& dc, const wxRect& plot, int right, const eValueRange& range, const eParamList* list,
                         const eRowsInSight& rows)
{
    if (list && list->isBitfield)
        return bitLabels(dc, plot, right, *list).extent();
    return numberLabels(dc, plot, right, range, list, rows).extent();
}

wxRect laneArea(const wxRect& plot)
{
    return {plot.x, plot.y + kLaneAreaTop, plot.width, std::max(plot.height - kLaneAreaMargins, 1)};
}

int laneY(const wxRect& plot, int lane, int laneCount, int part, int parts)
{
    const wxRect area = laneArea(plot);
    return area.y + kFirstLaneTop + area.height * (lane * parts + part) / (parts * laneCount);
}
