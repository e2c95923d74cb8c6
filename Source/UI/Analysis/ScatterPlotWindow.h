// The pane "Scatter Plot": one channel against another, coloured by a third. It follows the graph log's cursor and
// selection, and a double click takes the cursor to a point.
#pragma once

#include "Engine/Analysis/ScatterCursor.h"
#include "UI/Analysis/ScatterLayout.h"
#include "UI/Graph/LogUserWindow.h"

#include <wx/bitmap.h>

class eScatterPlotWindow : public eLogUserWindow {
public:
    explicit eScatterPlotWindow(wxWindow* parent);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

    [[nodiscard]] const eScatterPlot& plot() const { return m_plot; }
    [[nodiscard]] wxWindow& canvas() const { return *m_canvas; }
    [[nodiscard]] eScatterLayout layout() const;

    /// For a table builder whose breakpoints are about as many as the grid lines.
    [[nodiscard]] ePaneSettings tableSettingsFromAxes() const;

private:
    void rebuild(eChangeSet) override;
    void resolveChannels() override;
    void onTick() override;
    void draw(wxDC& dc, wxSize size);

    void onProperties();
    void swapXY();
    void changeMarkerSize(int by);
    void generateTable();

    void showContextMenu();
    void onCharHook(wxKeyEvent& event);
    void onLeftDoubleClick(wxMouseEvent& event);

    eScatterSettings m_settings;
    eScatterPlot m_plot;
    eScatterCursor m_cursor;

    wxWindow* m_canvas;
    eScatterLayout m_imageLayout;
    wxBitmap m_image;  ///< invalid from a rebuild until the next paint
};
