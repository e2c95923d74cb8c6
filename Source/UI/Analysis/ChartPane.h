// The base of the panes that show a chart below their tool bar.
#pragma once

#include "UI/Analysis/PanelProperties.h"
#include "UI/Charts/Chart.h"
#include "UI/Panes/ContainerPane.h"

class wxMenu;

class eChartPane : public eContainerPane {
public:
    static constexpr int kRebuildId = 25164;

    /// As of the last rebuild; without plots when there is nothing to show.
    [[nodiscard]] const eChart& chart() const { return m_chart; }
    [[nodiscard]] wxWindow& canvas() const { return *m_canvas; }

protected:
    /// The tool bar starts with "Panel properties".
    eChartPane(wxWindow* parent, const wxString& title, const wxString& iconName);

    /// Computes the chart, and brings the tools in line with the state.
    [[nodiscard]] virtual eChart rebuildChart() = 0;
    virtual void showProperties() = 0;

    /// What follows "Panel properties".
    virtual void appendMenuItems(wxMenu& menu) = 0;
    void showContextMenu();

    /// A check tool that flips the flag, as does a menu item of that id.
    void addToggle(int id, const wxString& label, const wxString& iconName, bool& flag);
    static void appendToggle(wxMenu& menu, int id, const wxString& label, bool checked, bool enabled);

private:
    void rebuild(eChangeSet changes) override;
    [[nodiscard]] int leastChartHeight() const;

    eChart m_chart;
    wxWindow* m_canvas;
};
