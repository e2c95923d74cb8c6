// Paints tabs off screen and looks at their pixels.
#pragma once

#include "Engine/Base/Palette.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/Printers.h"
#include "Support/TestChannels.h"
#include "UI/Graph/Paint/TabPainter.h"

#include <gmock/gmock.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/utils.h>

/// The plot begins at this x.
inline constexpr int kPlotLeft = 45;

[[nodiscard]] inline eGraphTab tabOf(const std::vector<std::vector<wxString>>& graphs)
{
    eGraphTab tab;
    for (const std::vector<wxString>& names : graphs) {
        eGraph graph;
        for (const wxString& name : names)
            graph.addChannel({eChannelRef::fromName(name)});
        tab.addGraph(graph);
    }
    tab.normalizeHeights();
    return tab;
}

[[nodiscard]] inline eGraphView viewOf(int plotWidth, double zoom, double scrollPosition = 0)
{
    return eGraphView::of({kPlotLeft + plotWidth, 400}, zoom, scrollPosition);
}

class ePicture {
public:
    ePicture(eTabPainter& painter, const eGraphTab& tab, const eGraphView& view)
        : m_image(painter.picture(tab, view).ConvertToImage())
    {
    }

    ePicture(const eGraphTab& tab, const eGraphView& view)
    {
        eTabPainter painter;
        *this = {painter, tab, view};
    }

    [[nodiscard]] eRgb at(int x, int y) const
    {
        return {m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y)};
    }

    /// The smallest rectangle that holds all pixels of that colour within the area.
    [[nodiscard]] wxRect extentOf(eRgb colour, const wxRect& area) const
    {
        wxRect extent;
        for (int y = area.y; y <= area.GetBottom(); ++y) {
            for (int x = area.x; x <= area.GetRight(); ++x) {
                if (at(x, y) == colour)
                    extent.Union({x, y, 1, 1});
            }
        }
        return extent;
    }

    bool operator==(const ePicture& other) const
    {
        const std::size_t bytes = std::size_t{3} * m_image.GetWidth() * m_image.GetHeight();
        return m_image.GetSize() == other.m_image.GetSize() &&
               std::memcmp(m_image.GetData(), other.m_image.GetData(), bytes) == 0;
    }

    /// For a person to look at, in the folder that TRACEMILL_SCREENSHOTS names.
    void save(const wxString& name) const
    {
        if (wxString folder; wxGetEnv("TRACEMILL_SCREENSHOTS", &folder))
            m_image.SaveFile(folder + "/" + name + ".png");
    }

private:
    wxImage m_image;
};
