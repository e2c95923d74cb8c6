// Every pane kind and every dialog, at each text scale on a laptop's and a desktop's screen and at 150 % on a small
// laptop's, in each colour scheme: no text cut, no control outside its parent, no grid column narrower than its text,
// no table without scroll bars that outgrows its window, no group of tools hidden that its pane could show, no table
// builder value below a legible size, no graph legend over a right-hand scale, no window in the other scheme's
// background.
// TRACEMILL_SCREENSHOTS keeps a picture of each desktop and dialog.

#include "Application/Commands.h"
#include "Application/PaneKinds.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/Contrast.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/SampleSeries.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Project/LogRows.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Platform/Paths.h"
#include "Support/Gui/ColourVideos.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/ScatterPlotWindow.h"
#include "UI/Analysis/TableDrawer.h"
#include "UI/Analysis/TableView.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphExports.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Graph/Paint/ValueScale.h"
#include "UI/Help/Help.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Icons/Theme.h"
#include "UI/Maths/MathTree.h"
#include "UI/Maths/MathTreeView.h"
#include "UI/Messages/ErrorWindow.h"
#include "UI/Panes/CaptionLayout.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/Heartbeat.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Project/GraphNavigation.h"
#include "UI/Project/ProjectView.h"
#include "UI/Project/TypeSelector.h"
#include "UI/Properties/ColorProperty.h"
#include "UI/Properties/ConditionalLogWindow.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Track/MapCanvas.h"
#include "UI/Track/MapPainter.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayPicture.h"
#include "UI/Track/Overlay/TrackOverlayWindow.h"
#include "UI/Track/TrackPainting.h"
#include "UI/Track/TrackWindow.h"
#include "UI/Video/Overlay/CoachMode.h"
#include "UI/Video/VideoGraphTimeline.h"
#include "UI/Video/VideoLibrary.h"
#include "UI/Video/VideoPanel.h"
#include "UI/Video/VideoSynchSummary.h"
#include "UI/Video/VideoWindow.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/dataview.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/html/helpfrm.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/splash.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/vlbox.h>
#include <wx/withimages.h>

namespace {

struct eFitCase {
    int width;
    int height;
    int dpi;
    bool dark;
};

std::string nameOf(const eFitCase& each)
{
    return wxString::Format("%dx%d_%d_%s", each.width, each.height, each.dpi * 100 / 96, each.dark ? "dark" : "light")
        .ToStdString();
}

/// Beside the project's own desktops: quarters of the screen, and panes a sixth of its width.
constexpr const char* kExtraDesktops = R"(
    <desktop name="Quarters">
      <y-list p="500">
        <x-list p="500">
          <window type="GraphLog" p="500" s.activeTab="Comparison"/>
          <window type="TableBuilder" p="500" s.axisX="@RPM" s.minValueX="3000" s.maxValueX="8000" s.numOfBinsX="6"
                  s.stepX="1000" s.axisY="@TPS" s.minValueY="0" s.maxValueY="100" s.numOfBinsY="5" s.stepY="25"
                  s.zChannel="@SPEED"/>
        </x-list>
        <x-list p="500">
          <window type="VideoWindow" p="500" s.overlay="1"/>
          <window type="ChannelReport" p="500" s.channel0="@SPEED" s.channel1="@RPM" s.channel2="@TPS"
                  s.numOfChannels="3" s.showMax="1" s.showMin="1" s.showValues="1"/>
        </x-list>
      </y-list>
    </desktop>
    <desktop name="Narrow">
      <window type="ChannelReport" p="160" s.channel0="@SPEED" s.channel1="@RPM" s.numOfChannels="2"
              s.showValues="1"/>
      <window type="BookmarkOverview" p="170"/>
      <window type="ScatterPlot" p="170" s.axisX="@LAT_G" s.axisY="@LONG_G" s.axisZ="@SPEED"/>
      <window type="TableBuilder" p="170" s.axisX="@RPM" s.minValueX="3000" s.maxValueX="8000" s.numOfBinsX="6"
              s.stepX="1000" s.axisY="@TPS" s.minValueY="0" s.maxValueY="100" s.numOfBinsY="5" s.stepY="25"
              s.zChannel="@SPEED"/>
      <window type="SectionTimes" p="170" s.isTime="1"/>
      <window type="RunChart" p="160" s.isTime="1"/>
      <window type="ChannelsInspector" p="160"/>
    </desktop>
)";

/// The program saves a project and its desktops as it closes, so it gets a copy of the demo beside the program.
wxString copyOfTheDemo()
{
    wxArrayString files;
    wxDir::GetAllFiles(dataPath("Demo"), &files, {}, wxDIR_FILES);
    const wxString folder = sandbox().path("Demo");
    EXPECT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const wxString& file : files)
        EXPECT_TRUE(wxCopyFile(file, joinPath(folder, wxFileName(file).GetFullName())));
    return joinPath(folder, "Demo.tmproject");
}

/// The demo project's desktops with the extra ones, in a layout file of the sandbox. The one video pane moves to a
/// quarter of the screen.
wxString writeLayout()
{
    std::string layout = fileContent(dataPath("Xml/MAX/programDefaultCircuit.tmlayout"));
    const std::string video = R"(<window type="VideoWindow" p="500" s.overlay="1"/>)";
    const std::size_t at = layout.find(video);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        layout.replace(at, video.size(), R"(<window type="Histogram" p="500" s.channelX="@SPEED"/>)");
    const std::string end = "</desktops>";
    layout.insert(layout.find(end), kExtraDesktops);
    return sandbox().write("Fit/Fit.tmlayout", layout);
}

wxSize textExtent(const wxWindow& window, const wxString& text)
{
    wxClientDC dc(const_cast<wxWindow*>(&window));
    dc.SetFont(window.GetFont());
    return dc.GetMultiLineTextExtent(text);
}

bool isScrolled(const wxWindow& window)
{
    return dynamic_cast<const wxScrollHelperBase*>(&window) != nullptr;
}

/// A window that moves its content under a scroll bar in sight among its children, as a low pane's body does.
bool scrollsByABarOfItsOwn(const wxWindow& window)
{
    return std::ranges::any_of(window.GetChildren(), [](const wxWindow* child) {
        return dynamic_cast<const wxScrollBar*>(child) && child->IsShown();
    });
}

/// A scroll bar that can move: the toolkit keeps none when the content fits.
bool canScroll(const wxWindow& window, int orientation)
{
    return window.GetScrollRange(orientation) > window.GetScrollThumb(orientation);
}

/// What is wrong with a scroll bar, if anything, for content that reaches `beyond` pixels past its window: one is
/// missing, or one is shown with nothing to scroll.
std::string scrollBarFault(int beyond, bool scrolls)
{
    if ((beyond > 0) == scrolls)
        return {};
    return "scrolled by " + std::to_string(beyond) + " pixels" + (scrolls ? " with" : " without") + " a scroll bar";
}

/// The attribute that the grid paints a cell with, defaults included, which the toolkit keeps to itself.
struct eGridAttributes : wxGrid {
    using wxGrid::GetCellAttrPtr;
};
constexpr wxGridCellAttrPtr (wxGrid::*kCellAttribute)(int, int) const = &eGridAttributes::GetCellAttrPtr;

/// The images of a list's rows, which the toolkit keeps to itself too.
struct eListImages : wxListCtrl {
    using wxListCtrl::GetImages;
};
constexpr const wxWithImages* (wxListCtrlBase::*kListImages)(int) const = &eListImages::GetImages;

/// What a text shows in that room: all of it, or as much as fits before "...".
wxString shownText(wxDC& dc, const wxString& text, int room)
{
    if (dc.GetTextExtent(text).x <= room)
        return text;
    const int ellipsis = dc.GetTextExtent("...").x;
    wxString shown = text;
    while (!shown.empty() && dc.GetTextExtent(shown).x + ellipsis > room)
        shown.RemoveLast();
    return shown + "...";
}

/// Two rows whose texts differ and read the same as shown, by text as it is shown.
std::optional<std::pair<wxString, wxString>> rowsAlike(const std::vector<std::pair<wxString, wxString>>& rows)
{
    std::map<wxString, wxString> textOf;
    for (const auto& [shown, text] : rows) {
        const auto [found, isNew] = textOf.try_emplace(shown, text);
        if (!isNew && found->second != text)
            return std::pair(found->second, text);
    }
    return std::nullopt;
}

/// The scroll bar of that orientation is in sight and can move.
bool scrollsBy(const wxWindow& window, int orientation)
{
    const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(&window);
    return scrolled && scrolled->IsScrollbarShown(orientation) && canScroll(window, orientation);
}

class eFitChecker {
public:
    explicit eFitChecker(std::string where) : m_where(std::move(where)) {}

    void check(const wxWindow& window)
    {
        if (!window.IsShownOnScreen())
            return;
        checkPlace(window);
        checkScrollBars(window);
        checkSchemeColours(window);
        if (const auto* text = dynamic_cast<const wxStaticText*>(&window)) {
            if (!text->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END))
                checkLabel(window, text->GetLabelText(), 0);
        } else if (const auto* button = dynamic_cast<const wxButton*>(&window)) {
            checkLabel(window, button->GetLabelText(), 0);
        } else if (dynamic_cast<const wxCheckBox*>(&window) || dynamic_cast<const wxRadioButton*>(&window)) {
            constexpr int kIndicatorRoom = 16;
            checkLabel(window, wxControl::RemoveMnemonics(window.GetLabel()), kIndicatorRoom);
        } else if (const auto* field = dynamic_cast<const wxTextCtrl*>(&window)) {
            checkField(*field);
        } else if (const auto* grid = dynamic_cast<const wxGrid*>(&window)) {
            checkGrid(*grid);
            return;
        } else if (const auto* list = dynamic_cast<const wxTreeListCtrl2*>(&window)) {
            checkTreeList(*list);
            return;
        } else if (const auto* list = dynamic_cast<const wxListCtrl*>(&window)) {
            checkList(*list);
        }
        for (const wxWindow* child : window.GetChildren()) {
            if (!child->IsTopLevel())
                check(*child);
        }
    }

    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

private:
    void report(const wxWindow& window, const wxString& what)
    {
        m_problems.push_back(m_where + ": " + toUtf8(window.GetClassInfo()->GetClassName()) + " \"" +
                             toUtf8(window.GetLabel().Left(40)) + "\" " + toUtf8(what));
    }

    void checkPlace(const wxWindow& window)
    {
        const wxWindow* parent = window.GetParent();
        // A notebook's pages lie in its own coordinates, a panel may move its content under a bar of its own, and a
        // tool bar hands what does not fit to its overflow menu.
        if (!parent || window.IsTopLevel() || isScrolled(*parent) || scrollsByABarOfItsOwn(*parent) ||
            dynamic_cast<const wxBookCtrlBase*>(parent) || dynamic_cast<const wxToolBar*>(parent) ||
            window.GetSize().x <= 0)
            return;
        const wxRect room(parent->GetClientSize());
        const wxRect rect = window.GetRect();
        if (!room.Contains(rect))
            report(window, wxString::Format("at %d,%d %dx%d lies outside its parent's %dx%d", rect.x, rect.y,
                                            rect.width, rect.height, room.width, room.height));
    }

    /// A scroll bar in sight has the least length that the toolkit can lay it out in, beside the other bar.
    void checkScrollBars(const wxWindow& window)
    {
        const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(&window);
        if (!scrolled)
            return;
        wxWindow& editable = const_cast<wxWindow&>(window);
        const auto shown = [&](int orientation) {
            return scrolled->IsScrollbarShown(orientation) && canScroll(window, orientation);
        };
        const wxSize size = window.GetSize();
        for (const int orientation : {wxHORIZONTAL, wxVERTICAL}) {
            if (!shown(orientation))
                continue;
            const bool vertical = orientation == wxVERTICAL;
            const int other = vertical ? wxHORIZONTAL : wxVERTICAL;
            const int across =
                shown(other) ? wxSystemSettings::GetMetric(vertical ? wxSYS_HSCROLL_Y : wxSYS_VSCROLL_X, &editable) : 0;
            const int room = (vertical ? size.y : size.x) - across;
            const int least = leastScrollBarLength(editable, orientation);
            if (room < least)
                report(window, wxString::Format("shows a %s scroll bar in %d pixels, which needs %d",
                                                vertical ? "vertical" : "horizontal", room, least));
        }
    }

    /// A background that the program gives a window is of the scheme shown: nearer the dark scheme's window
    /// background than the light one's in the dark scheme, and the other way round. A video's picture is black in
    /// both, and the project type's frame, with the label on it, is near black. A text colour of its own stands out
    /// from the background.
    void checkSchemeColours(const wxWindow& window)
    {
        const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
        if (dynamic_cast<const eVideoPanel*>(&window) ||
            (dynamic_cast<const eTypeSelector*>(top) && window.GetBackgroundColour() == top->GetBackgroundColour()))
            return;
        const eRgb background = toRgb(window.GetBackgroundColour());
        if (window.UseBackgroundColour()) {
            const bool dark =
                contrastRatio(background, kWindowBackground.dark) < contrastRatio(background, kWindowBackground.light);
            if (dark != theDarkModeOn)
                report(window, wxString::Format("has the background (%d,%d,%d) of the %s scheme", background.red,
                                                background.green, background.blue, dark ? "dark" : "light"));
        }
        const auto* control = dynamic_cast<const wxControl*>(&window);
        if (window.UseForegroundColour() && control && !control->GetLabelText().empty()) {
            const eRgb text = toRgb(window.GetForegroundColour());
            if (contrastRatio(text, background) < kLeastContrastOnLight)
                report(window, wxString::Format("writes (%d,%d,%d) on (%d,%d,%d)", text.red, text.green, text.blue,
                                                background.red, background.green, background.blue));
        }
    }

    void checkLabel(const wxWindow& window, const wxString& label, int extraRoom)
    {
        if (label.empty())
            return;
        const wxSize need = textExtent(window, label);
        const wxSize room = window.GetClientSize();
        if (need.x + extraRoom > room.x || need.y > room.y)
            report(window, wxString::Format("needs %dx%d and has %dx%d", need.x + extraRoom, need.y, room.x, room.y));
    }

    void checkField(const wxTextCtrl& field)
    {
        if (field.IsMultiLine())
            return;
        // Room for a short name at least, and the whole line's height; a field of a number, such as a part of a
        // time, for its digits and one more.
        const wxString value = field.GetValue();
        const bool number = !value.empty() && std::ranges::all_of(value, [](wxUniChar c) { return wxIsdigit(c); });
        const wxSize need = textExtent(field, number ? value + "0" : wxString("MMMMMMMM"));
        const wxSize room = field.GetClientSize();
        if (room.x < need.x || room.y < need.y)
            report(field, wxString::Format("is a cramped field: %dx%d for a text %d high", room.x, room.y, need.y));
    }

    void checkGrid(const wxGrid& grid)
    {
        wxGrid& editable = const_cast<wxGrid&>(grid);
        wxClientDC dc(editable.GetGridWindow());
        int total = 0;
        for (int column = 0; column < grid.GetNumberCols(); ++column) {
            const int width = grid.GetColSize(column);
            total += width;
            if (width == 0)
                continue;
            dc.SetFont(grid.GetLabelFont());
            int widest = dc.GetMultiLineTextExtent(grid.GetColLabelValue(column)).x;
            wxString widestText = grid.GetColLabelValue(column);
            for (int row = 0; row < grid.GetNumberRows(); ++row) {
                const wxGridCellAttrPtr attr = (grid.*kCellAttribute)(row, column);
                const wxGridCellRendererPtr renderer = attr->GetRendererPtr(&editable, row, column);
                dc.SetFont(attr->GetFont());
                const int need = renderer->GetBestSize(editable, *attr, dc, row, column).x;
                if (need > widest) {
                    widest = need;
                    widestText = grid.GetCellValue(row, column);
                }
            }
            if (widest > width)
                report(grid, wxString::Format("column %d is %d wide for \"%s\", which needs %d", column, width,
                                              widestText, widest));
        }
        const wxSize room = grid.GetGridWindow()->GetClientSize();
        int rows = 0;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            rows += grid.GetRowSize(row);
        // A grid squeezed to nothing has no room for a scroll bar either.
        if (room.x <= 0 || room.y <= 0)
            return;
        if (total > room.x + 1 && !canScroll(grid, wxHORIZONTAL))
            report(grid, wxString::Format("columns %d wide in %d, without a scroll bar", total, room.x));
        if (rows > room.y + 1 && !scrollsBy(grid, wxVERTICAL))
            report(grid, wxString::Format("rows %d high in %d, without a scroll bar", rows, room.y));
        // The row headings stay in place as the cells scroll: each must read differently from the others there.
        if (grid.GetRowLabelSize() > 0) {
            dc.SetFont(grid.GetLabelFont());
            std::vector<std::pair<wxString, wxString>> headings;
            for (int row = 0; row < grid.GetNumberRows(); ++row)
                headings.emplace_back(shownText(dc, grid.GetRowLabelValue(row), grid.GetRowLabelSize()),
                                      wxString::Format("%d", row));
            if (const auto alike = rowsAlike(headings))
                report(grid, wxString::Format("row headings %s and %s read the same, \"%s\", in %d", alike->first,
                                              alike->second, grid.GetRowLabelValue(wxAtoi(alike->first)),
                                              grid.GetRowLabelSize()));
        }
    }

    /// Every row in reach, and each name in the first column reads differently from the others. The list ends a
    /// text that does not fit its cell with "..." some pixels within the cell, beyond the row's image.
    void checkList(const wxListCtrl& list)
    {
        const int count = list.GetItemCount();
        if (count == 0)
            return;
        wxListCtrl& editable = const_cast<wxListCtrl&>(list);
        wxRect first;
        wxRect last;
        editable.GetItemRect(0, first);
        editable.GetItemRect(count - 1, last);
        // Its rows lie in a window of their own, below the titles.
        wxWindow* rowsWindow = &editable;
        for (wxWindow* child : list.GetChildren())
            rowsWindow = wxString(child->GetClassInfo()->GetClassName()) == "wxListMainWindow" ? child : rowsWindow;
        const int room = rowsWindow->GetClientSize().y;
        if (room > 0 && last.GetBottom() - first.GetTop() + 1 > room + 1 && !scrollsBy(list, wxVERTICAL))
            report(list, wxString::Format("rows %d high in %d, the last out of reach without a scroll bar",
                                          last.GetBottom() - first.GetTop() + 1, room));
        constexpr int kCellMargin = 12;  // a few pixels more than the list keeps, to be sure of what it shows
        constexpr int kImageMargin = 5;
        const wxWithImages* images = (list.*kListImages)(wxIMAGE_LIST_SMALL);
        const int image = images && images->HasImages() ? images->GetImageLogicalSize(&list, 0).x + kImageMargin : 0;
        const int textRoom = list.GetColumnWidth(0) - kCellMargin - image;
        wxClientDC dc(rowsWindow);
        dc.SetFont(list.GetFont());
        std::vector<std::pair<wxString, wxString>> names;
        for (int item = 0; item < count; ++item) {
            const wxString text = list.GetItemText(item, 0);
            names.emplace_back(shownText(dc, text, textRoom), text);
        }
        if (const auto alike = rowsAlike(names))
            report(list, wxString::Format("names \"%s\" and \"%s\" read the same in a column %d wide", alike->first,
                                          alike->second, list.GetColumnWidth(0)));
    }

    void checkTreeList(const wxTreeListCtrl2& list)
    {
        wxTreeListMainWindow2& main = *list.GetMainWindow();
        checkScrollBars(main);
        const std::span<wxTreeListItem2* const> rows = main.rowsBetween(0, std::numeric_limits<int>::max());
        const int low = main.GetClientSize().y;
        const int rowsHeight = rows.empty() ? 0 : rows.back()->y + main.rowHeight(*rows.back());
        if (low > 0 && rowsHeight > low + 1 && !scrollsBy(main, wxVERTICAL))
            report(list,
                   wxString::Format("rows %d high in %d, the last out of reach without a scroll bar", rowsHeight, low));
        int total = 0;
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            if (!list.IsColumnShown(column))
                continue;
            const int width = list.GetColumnWidth(column);
            total += width;
            if (width < textExtent(list, list.GetColumnText(column)).x)
                report(list, wxString::Format("column \"%s\" is %d wide, narrower than its title",
                                              list.GetColumnText(column), width));
        }
        const int room = main.GetClientSize().x;
        // The toolkit shows a bar wherever the scrolled width exceeds the window's, whether or not columns do.
        const int beyond = total > room + 1 ? total - room : 0;
        const bool scrolls = beyond > 0 ? canScroll(main, wxHORIZONTAL) : main.GetVirtualSize().x > room;
        const std::string fault = scrollBarFault(beyond, scrolls);
        if (!fault.empty())
            report(list, wxString::Format("columns %d wide in %d, %s", total, room, fault));
    }

    std::string m_where;
    std::vector<std::string> m_problems;
};

/// A group of tools that fits the width of its pane is shown whole, on a line of its own where need be; with `every`
/// every group is.
void expectToolsInSight(eContainerPane& pane, bool every, std::vector<std::string>& problems, const std::string& where)
{
    for (const wxToolBar* bar : findChildren<wxToolBar>(pane)) {
        const int need = bar->GetBestSize().x;
        const bool fits = need <= bar->GetParent()->GetClientSize().x;
        if (bar->IsShownOnScreen() && (fits || every) && bar->GetSize().x < need)
            problems.push_back(where + ": tools " + std::to_string(need) + " wide, of which " +
                               std::to_string(bar->GetSize().x) + " are in sight");
    }
}

/// The graph log's eight tools, its zoom and its two readouts, each in a bar that shows it whole: none is left to an
/// overflow menu. The lines of tools take their places over a few turns of the event loop once their icons change.
void expectEveryGraphLogTool(eGraphLogWindow& pane, std::vector<std::string>& problems, const std::string& where)
{
    constexpr std::size_t kTools = 8;
    constexpr std::size_t kTexts = 3;
    std::vector<std::string> found;
    const auto look = [&] {
        found.clear();
        std::size_t tools = 0;
        std::size_t texts = 0;
        for (const wxToolBar* bar : findChildren<wxToolBar>(pane)) {
            if (!bar->IsShownOnScreen())
                continue;
            if (bar->GetSize().x < bar->GetBestSize().x)
                found.push_back(where + ": a bar of graph log tools " + std::to_string(bar->GetBestSize().x) +
                                " wide, of which " + std::to_string(bar->GetSize().x) + " are in sight");
            for (std::size_t index = 0; index < bar->GetToolsCount(); ++index) {
                const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(index));
                tools += tool->IsButton() ? 1 : 0;
                if (const wxControl* text = tool->IsControl() ? tool->GetControl() : nullptr) {
                    ++texts;
                    if (!text->IsShownOnScreen() || !wxRect(bar->GetClientSize()).Contains(text->GetRect()))
                        found.push_back(where + ": a graph log readout out of sight");
                }
            }
        }
        if (tools != kTools || texts != kTexts)
            found.push_back(where + ": the graph log shows " + std::to_string(tools) + " tools and " +
                            std::to_string(texts) + " readouts");
        return found.empty();
    };
    (void)waitUntil(look);
    problems.insert(problems.end(), found.begin(), found.end());
}

/// The table's values and labels are written no smaller than can be read.
void expectLegibleTable(const eTableView& pane, std::vector<std::string>& problems, const std::string& where)
{
    wxClientDC dc(&pane.drawer());
    dc.SetFont(wxFontInfo(kLegibleTableFontSize));
    const int least = dc.GetTextExtent("0").y;
    const std::vector<wxRect>& texts = pane.drawer().writtenTexts();
    // A loaded machine may not have painted the table yet.
    pane.drawer().Refresh();
    if (!waitUntil([&] { return !texts.empty(); }))
        problems.push_back(where + ": the table writes no value");
    for (const wxRect& text : texts) {
        if (text.height < least)
            problems.push_back(where + ": a table text " + std::to_string(text.height) + " high");
    }
    // Rows and columns that do not fit are reached with scroll bars.
    const eTableLayout layout = pane.drawer().layout();
    if (layout.cellRect({}).height < least)
        problems.push_back(where + ": rows " + std::to_string(layout.cellRect({}).height) + " high");
    for (const wxScrollBar* bar : findChildren<wxScrollBar>(pane)) {
        if (bar->GetName() == "bodyScrollBar")  // the pane's own, for a pane too low for the table
            continue;
        const int range = bar->IsVertical() ? layout.scrollRange().y : layout.scrollRange().x;
        if (const std::string fault = scrollBarFault(range, bar->IsShownOnScreen()); !fault.empty())
            problems.push_back(where + ": a table " + fault);
    }
}

/// The view with the graphs scrolled so that the graph stands at the top of the graphs' area, as the scroll bar
/// beside them brings it into sight; the view itself where the graphs fit.
eGraphView scrolledTo(const eGraphTab& shown, eGraphView view, int graph)
{
    view.graphsOffset = 0;
    eGraphTab tab = shown;
    layoutGraphs(tab, view);
    view.graphsOffset = std::max(graphRect(tab, view, graph).y - graphsArea(view).y, 0);
    return view;
}

/// Every tab's legends stand clear of the right-hand scale's numbers, and the time slip has room for its scale: in a
/// pane too low for every graph's, the graphs scroll.
void expectReadableGraphs(eGraphLogWindow& pane, std::vector<std::string>& problems, const std::string& where)
{
    const eGraphView shownView = pane.canvas().view();
    wxBitmap pixel(1, 1);
    wxMemoryDC dc(pixel);
    int rightScales = 0;
    for (const auto& each : theChildrenManager.graphLists) {
        for (int graph = 0; graph < each->graphCount(); ++graph) {
            const eGraphView view = scrolledTo(*each, shownView, graph);
            eGraphTab tab = *each;
            layoutGraphs(tab, view);
            const std::string name = where + " " + toUtf8(tab.name) + " graph " + std::to_string(graph);
            bool timeSlip = false;
            for (const eGraphAxis& axis : tab.graphs[graph].axes) {
                for (const eGraphChannel& channel : axis.channels)
                    timeSlip = timeSlip || channel.ref.name == "cl.timeSlip";
            }
            if (timeSlip && graphRect(tab, view, graph).height < 2 * legendBox(tab, view, graph).rowHeight)
                problems.push_back(name + ", the time slip, is too low for its scale");
            const wxRect scale = rightScaleExtent(dc, tab, view, graph);
            rightScales += scale.IsEmpty() ? 0 : 1;
            for (const wxRect& panel : legendPanels(tab, view, graph)) {
                if (panel.Intersects(scale))
                    problems.push_back(name + ": the legend covers the right-hand scale");
            }
        }
    }
    if (rightScales == 0)
        problems.push_back(where + ": no graph with a right-hand scale");
}

/// The colour that covers most of the picture.
wxColour mostCommonColour(const wxImage& image)
{
    std::map<unsigned, int> counts;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            ++counts[(image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y)];
    }
    unsigned best = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return {static_cast<unsigned char>(best >> 16), static_cast<unsigned char>(best >> 8),
            static_cast<unsigned char>(best)};
}

bool differs(const wxImage& image, int x, int y, const wxColour& from)
{
    return std::abs(image.GetRed(x, y) - from.Red()) + std::abs(image.GetGreen(x, y) - from.Green()) +
               std::abs(image.GetBlue(x, y) - from.Blue()) >
           60;
}

/// A caption's title that does not fit beside its icon and buttons is shortened, so that no letter is cut at the
/// buttons: the columns just right of the title's room stay clear of text.
void expectCaptionReads(eContainerPane& pane, std::vector<std::string>& problems, const std::string& where)
{
    eContainerPaneCaption* caption = pane.caption();
    if (!caption || !caption->IsShownOnScreen())
        return;
    const int width = caption->GetClientSize().x;
    const wxRect room = caption->layout().title;
    const int titleRight = room.GetRight() + 3;
    if (room.IsEmpty() || textExtent(*caption, pane.title()).x <= room.width)
        return;
    const wxImage image = captureWindow(caption);
    if (!image.IsOk() || image.GetWidth() < width)
        return;
    const wxColour background = mostCommonColour(image);
    for (int x = titleRight - 2; x < titleRight; ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (differs(image, x, y, background)) {
                problems.push_back(where + ": the caption's title \"" + toUtf8(pane.title()) + "\" is cut at x " +
                                   std::to_string(x) + " of " + std::to_string(width) + ", not shortened");
                return;
            }
        }
    }
}

/// A grid whose row headings take all its width shows no value and has no room for a scroll bar to reach one.
void expectGridShowsValues(const wxGrid& grid, std::vector<std::string>& problems, const std::string& where)
{
    if (!grid.IsShownOnScreen() || grid.GetNumberCols() == 0 || grid.GetNumberRows() == 0)
        return;
    const int room = grid.GetGridWindow()->GetClientSize().x;
    if (room <= 0)
        problems.push_back(where + ": a grid " + std::to_string(grid.GetClientSize().x) + " wide whose row headings (" +
                           std::to_string(grid.GetRowLabelSize()) + ") leave no room for its values nor a scroll bar");
}

/// A chart draws something, its titles and axes at least, in whatever room its pane gives it.
void expectChartDraws(eContainerPane& pane, std::vector<std::string>& problems, const std::string& where)
{
    wxWindow* canvas = nullptr;
    for (wxWindow* child : pane.GetChildren()) {
        if (child == pane.caption() || dynamic_cast<wxToolBar*>(child) || !child->IsShownOnScreen())
            continue;
        if (!canvas || child->GetSize().x * child->GetSize().y > canvas->GetSize().x * canvas->GetSize().y)
            canvas = child;
    }
    if (!canvas || canvas->GetClientSize().x < 20 || canvas->GetClientSize().y < 20)
        return;
    canvas->Refresh();
    pumpEvents();
    const wxImage image = captureWindow(canvas);
    if (!image.IsOk())
        return;
    const wxColour background = mostCommonColour(image);
    int drawn = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            drawn += differs(image, x, y, background) ? 1 : 0;
    }
    if (drawn * 200 < image.GetWidth() * image.GetHeight())
        problems.push_back(where + ": a chart " + std::to_string(image.GetWidth()) + "x" +
                           std::to_string(image.GetHeight()) + " that draws " + std::to_string(drawn) +
                           " pixels, nothing to read");
}

bool liesInAScrolledWindow(const wxWindow& window)
{
    for (const wxWindow* parent = window.GetParent(); parent && !parent->IsTopLevel(); parent = parent->GetParent()) {
        if (isScrolled(*parent))
            return true;
    }
    return false;
}

/// A dialog made smaller to fit the work area still lets the user reach all of it: its buttons lie within the work
/// area and the dialog, unless they scroll with the content, and whatever holds more than it shows can scroll to it.
void expectEverythingInReach(const wxDialog& dialog, const std::string& where)
{
    std::vector<std::string> problems;
    const wxRect area = workArea();
    // The desktop frames a dialog as it shows, and may move it into the work area then.
    (void)waitUntil([&] { return area.Contains(dialog.GetScreenRect()); });
    const wxRect client(dialog.ClientToScreen({0, 0}), dialog.GetClientSize());
    const auto describe = [](const wxRect& rect) {
        return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).ToStdString();
    };
    if (!area.Contains(dialog.GetScreenRect()))
        problems.push_back(where + ": the dialog at " + describe(dialog.GetScreenRect()) + " leaves the work area " +
                           describe(area));
    for (const wxButton* button : findChildren<wxButton>(dialog)) {
        if (!button->IsShownOnScreen() || liesInAScrolledWindow(*button))
            continue;
        const wxRect rect = button->GetScreenRect();
        if (!client.Contains(rect) || !area.Contains(rect))
            problems.push_back(where + ": the button \"" + toUtf8(button->GetLabelText()) + "\" at " + describe(rect) +
                               " lies outside the dialog's " + describe(client) + " or the work area");
    }
    // A body that scrolls only up and down lays its content out in its width, narrower where need be.
    for (const wxWindow* window : findChildren<wxWindow>(dialog)) {
        const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(window);
        if (!window->IsShownOnScreen() || !scrolled)
            continue;
        const wxSize content = window->GetVirtualSize();
        const wxSize room = window->GetClientSize();
        if (room.x <= 0 || room.y <= 0)
            continue;
        int acrossStep = 0;
        scrolled->GetScrollPixelsPerUnit(&acrossStep, nullptr);
        for (const auto& [beyond, orientation] : {std::pair(content.y - room.y, wxVERTICAL),
                                                  std::pair(acrossStep > 0 ? content.x - room.x : 0, wxHORIZONTAL)}) {
            if (beyond > 1 && !canScroll(*window, orientation))
                problems.push_back(where + ": " + toUtf8(window->GetClassInfo()->GetClassName()) + " holds " +
                                   std::to_string(beyond) + " pixels more " +
                                   (orientation == wxVERTICAL ? "down" : "across") +
                                   " than it shows, without a scroll bar");
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

/// The demo project in the main frame, sized as the screen.
class WindowFit : public testing::TestWithParam<eFitCase> {
protected:
    void SetUp() override
    {
        const eFitCase& each = GetParam();
        // Every dialog keeps within the screen of the case, as it would on a screen of that size: the virtual display
        // may be larger.
        overrideWorkArea(wxRect(0, 0, each.width, each.height));
        useTextScale(each.dpi);
        registerPaneKinds();
        frame = new ZorFrame(false);
        frame->SetSize(0, 0, each.width, each.height);
        showAndWait(*frame);
        frame->setDarkMode(each.dark);
        ASSERT_TRUE(theProjectManager.loadProject(copyOfTheDemo()));
        ASSERT_TRUE(theChildrenManager.loadLayout(writeLayout(), true));
        frame->Maximize(false);
        frame->SetSize(0, 0, each.width, each.height);
        EXPECT_TRUE(waitUntil([&] { return frame->GetClientSize().x <= each.width; }));
    }

    void TearDown() override
    {
        setColourScheme(true);
        overrideWorkArea(std::nullopt);
    }

    void expectFit(const wxWindow& window, const std::string& name)
    {
        // A desktop just shown, or a frame just resized, lays its panes out as the toolkit allocates their sizes,
        // over several turns of the event loop on a busy machine: what stays wrong is reported.
        (void)waitUntil([&] {
            eFitChecker settled(name);
            settled.check(window);
            return settled.problems().empty();
        });
        eFitChecker checker(name);
        checker.check(window);
        EXPECT_THAT(checker.problems(), testing::IsEmpty());
        if (const auto* dialog = dynamic_cast<const wxDialog*>(&window))
            expectEverythingInReach(*dialog, nameOf(GetParam()) + " " + name);
        saveScreenshot(window, nameOf(GetParam()) + "_" + name);
    }

    wxWeakRef<ZorFrame> frame;
};

}  // namespace

TEST_P(WindowFit, EveryDesktopAndPaneDialogFits)
{
    const auto& desktops = theContainerWindow->grid().desktops();
    ASSERT_EQ(desktops.size(), 6U);
    for (int index = 0; index < static_cast<int>(desktops.size()); ++index) {
        postFrameCommand(kCommandFirstDesktop + index);
        for (int beat = 0; beat < 20; ++beat)
            pumpEvents();
        ASSERT_EQ(theContainerWindow->grid().currentDesktop(), desktops[index].get());
        const std::string desktop = toUtf8(desktops[index]->name);
        expectFit(*frame, desktop);
        std::vector<std::string> problems;
        for (eContainerPane* pane : theChildrenManager.livePanes()) {
            if (!pane->IsShownOnScreen())
                continue;
            const std::string where = nameOf(GetParam()) + "_" + desktop + " " + toUtf8(pane->typeName());
            // A pane a sixth of a laptop's screen wide shows all its tools, at 200 % text too.
            expectToolsInSight(*pane, true, problems, where);
            if (auto* graphs = dynamic_cast<eGraphLogWindow*>(pane))
                expectEveryGraphLogTool(*graphs, problems, where);
            if (const auto* table = dynamic_cast<const eTableView*>(pane))
                expectLegibleTable(*table, problems, where);
            if (auto* graphs = dynamic_cast<eGraphLogWindow*>(pane); graphs && desktop == "Quarters")
                expectReadableGraphs(*graphs, problems, where);
        }
        EXPECT_THAT(problems, testing::IsEmpty());
        for (eContainerPane* pane : theChildrenManager.livePanes()) {
            if (pane->typeName() != "VideoWindow")
                continue;
            pane->loadSettings(ePaneSettings({{"overlay", "2"}}));
            for (int beat = 0; beat < 20; ++beat)
                pumpEvents();
            expectFit(*frame, desktop + "_simple_overlay");
            pane->loadSettings(ePaneSettings({{"overlay", "1"}}));
        }

        int number = 0;
        for (eContainerPane* pane : theChildrenManager.livePanes()) {
            ++number;
            wxToolBar* bar = findChildren<wxToolBar>(*pane).empty() ? nullptr : findChildren<wxToolBar>(*pane).front();
            // The video pane's tool of that number synchronises a video, of which there is none.
            if (!bar || !bar->FindById(kPanelPropertiesId) || pane->typeName() == "VideoWindow")
                continue;
            const std::string name = desktop + "_" + std::to_string(number) + toUtf8(pane->typeName()) + "_properties";
            bool opened = false;
            onNextDialog([this, name, &opened](wxDialog& dialog) {
                opened = true;
                expectFit(dialog, name);
                dialog.EndModal(wxID_CANCEL);
            });
            wxCommandEvent event(wxEVT_TOOL, kPanelPropertiesId);
            event.SetEventObject(bar);
            bar->ProcessWindowEvent(event);
            pumpEvents();
            EXPECT_TRUE(opened) << name;
        }
    }
}

TEST_P(WindowFit, EveryPaneCaptionGridAndChartReads)
{
    const auto& desktops = theContainerWindow->grid().desktops();
    std::vector<std::string> problems;
    for (int index = 0; index < static_cast<int>(desktops.size()); ++index) {
        postFrameCommand(kCommandFirstDesktop + index);
        for (int beat = 0; beat < 20; ++beat)
            pumpEvents();
        const std::string desktop = toUtf8(desktops[index]->name);
        for (eContainerPane* pane : theChildrenManager.livePanes()) {
            if (!pane->IsShownOnScreen())
                continue;
            const std::string where = nameOf(GetParam()) + "_" + desktop + " " + toUtf8(pane->typeName());
            expectCaptionReads(*pane, problems, where);
            for (const wxGrid* grid : findChildren<wxGrid>(*pane))
                expectGridShowsValues(*grid, problems, where);
            const wxString type = pane->typeName();
            if (type == "ScatterPlot" || type == "Histogram" || type == "RunChart")
                expectChartDraws(*pane, problems, where);
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

/// The maths editor's columns are as wide as their widest text, or the list scrolls sideways to it.
TEST_P(WindowFit, TheMathsEditorShowsEveryFormulaWhole)
{
    bool opened = false;
    onNextDialog([&opened](wxDialog& dialog) {
        opened = true;
        std::vector<std::string> problems;
        for (const wxTreeListCtrl2* list : findChildren<wxTreeListCtrl2>(dialog)) {
            const wxWindow& main = *list->GetMainWindow();
            if (canScroll(main, wxHORIZONTAL))
                continue;
            for (int column = 1; column < list->GetColumnCount(); ++column) {
                if (!list->IsColumnShown(column))
                    continue;
                const int width = list->GetColumnWidth(column);
                for (wxTreeItemId item = list->GetNext(list->GetRootItem()); item.IsOk(); item = list->GetNext(item)) {
                    const wxString text = list->GetItemText(item, column);
                    if (textExtent(main, text).x > width)
                        problems.push_back(nameOf(GetParam()) + ": \"" + toUtf8(text) + "\" in a column " +
                                           std::to_string(width) + " wide, without a scroll bar");
                }
            }
        }
        EXPECT_THAT(problems, testing::IsEmpty());
        saveScreenshot(dialog, nameOf(GetParam()) + "_maths_editor");
        dialog.EndModal(wxID_CANCEL);
    });
    postFrameCommand(kCommandMathsEditor);
    pumpEvents();
    EXPECT_TRUE(opened);
}

namespace {

/// The greatest contrast of any pixel of the strip against the colour that covers most of it: that of its text.
double textContrastIn(const wxImage& image, const wxRect& strip)
{
    const wxImage part = image.GetSubImage(strip.Intersect(wxRect(image.GetSize())));
    const eRgb background = toRgb(mostCommonColour(part));
    double most = 1;
    for (int y = 0; y < part.GetHeight(); ++y) {
        for (int x = 0; x < part.GetWidth(); ++x)
            most =
                std::max(most, contrastRatio({part.GetRed(x, y), part.GetGreen(x, y), part.GetBlue(x, y)}, background));
    }
    return most;
}

/// Beside each heading with rows under it, the grid's margin shows the button that folds them away.
void expectFoldButtons(const wxPropertyGrid& grid, const std::string& where)
{
    wxPropertyGrid& editable = const_cast<wxPropertyGrid&>(grid);
    const wxImage image = captureWindow(&editable);
    ASSERT_TRUE(image.IsOk()) << where;
    int headings = 0;
    for (wxPropertyGridConstIterator row = grid.GetIterator(wxPG_ITERATE_CATEGORIES); !row.AtEnd(); ++row) {
        if ((*row)->GetChildCount() == 0)
            continue;
        // A grid taller than its dialog scrolls: only the headings in view can be looked at.
        const wxRect margin(0, grid.GetPropertyRect(*row, *row).y, grid.GetMarginWidth(), grid.GetRowHeight());
        if (margin.width > 0 && !wxRect(image.GetSize()).Contains(margin))
            continue;
        ++headings;
        const double contrast = margin.width > 0 ? textContrastIn(image, margin) : 1;
        EXPECT_GE(contrast, 3.0) << where << ": no button to fold \"" << toUtf8((*row)->GetLabel()) << "\"";
    }
    EXPECT_GT(headings, 0) << where;
}

}  // namespace

/// A pane's properties read in either scheme: headings and values stand out from their backgrounds, and each
/// heading can fold its rows away.
TEST_P(WindowFit, PanePropertiesReadInEitherScheme)
{
    const auto& desktops = theContainerWindow->grid().desktops();
    postFrameCommand(kCommandFirstDesktop + 2);
    for (int beat = 0; beat < 20; ++beat)
        pumpEvents();
    ASSERT_EQ(theContainerWindow->grid().currentDesktop(), desktops[2].get());
    bool opened = false;
    for (eContainerPane* pane : theChildrenManager.livePanes()) {
        const std::vector<wxToolBar*> bars = findChildren<wxToolBar>(*pane);
        if (opened || !pane->IsShownOnScreen() || bars.empty() || !bars.front()->FindById(kPanelPropertiesId))
            continue;
        onNextDialog([&opened](wxDialog& dialog) {
            opened = true;
            for (const wxPropertyGrid* grid : findChildren<wxPropertyGrid>(dialog)) {
                const double headings =
                    contrastRatio(toRgb(grid->GetCaptionForegroundColour()), toRgb(grid->GetCaptionBackgroundColour()));
                const double values =
                    contrastRatio(toRgb(grid->GetCellTextColour()), toRgb(grid->GetCellBackgroundColour()));
                EXPECT_GE(headings, kLeastContrastOnLight) << nameOf(GetParam()) << ": the headings";
                EXPECT_GE(values, kLeastContrastOnLight) << nameOf(GetParam()) << ": the values";
                expectFoldButtons(*grid, nameOf(GetParam()));
            }
            dialog.EndModal(wxID_CANCEL);
        });
        wxCommandEvent event(wxEVT_TOOL, kPanelPropertiesId);
        event.SetEventObject(bars.front());
        bars.front()->ProcessWindowEvent(event);
        pumpEvents();
    }
    EXPECT_TRUE(opened);
}

/// The log manager takes what its list needs up to a share of the window, and its list scrolls to the rest.
TEST_P(WindowFit, TheLogManagerLeavesTheDesktopsMostOfTheWidth)
{
    pumpEvents();
    const wxWindow& side = *frame->sidePanelPane()->GetParent();
    ASSERT_TRUE(side.IsShownOnScreen());
    EXPECT_LE(side.GetSize().x, frame->GetClientSize().x / 3) << nameOf(GetParam());
    EXPECT_GE(side.GetSize().x, frame->GetClientSize().x / 8) << nameOf(GetParam());
    eFitChecker checker(nameOf(GetParam()) + "_log_manager");
    checker.check(side);
    EXPECT_THAT(checker.problems(), testing::IsEmpty());
}

namespace {

/// Shows the desktop of that name, and waits for its panes to have their sizes.
void showDesktop(const wxString& name)
{
    const auto& desktops = theContainerWindow->grid().desktops();
    for (int index = 0; index < static_cast<int>(desktops.size()); ++index) {
        if (desktops[index]->name == name)
            postFrameCommand(kCommandFirstDesktop + index);
    }
    for (int beat = 0; beat < 20; ++beat)
        pumpEvents();
    ASSERT_EQ(toUtf8(theContainerWindow->grid().currentDesktop()->name), toUtf8(name));
}

eGraphLogWindow* shownGraphLog()
{
    for (eContainerPane* pane : theChildrenManager.livePanes()) {
        if (auto* graphs = dynamic_cast<eGraphLogWindow*>(pane); graphs && graphs->IsShownOnScreen())
            return graphs;
    }
    return nullptr;
}

/// The distinct numbers that a graph's left-hand scale writes, as the canvas shows it now.
std::vector<wxString> leftScaleNumbers(const eGraphTab& shown, const eGraphView& view, int graph)
{
    eGraphTab tab = shown;
    layoutGraphs(tab, view);
    eRecordingDC dc(view.size);
    eSeriesCache cache;
    drawTrace(dc, tab, view, graph, cache);
    const wxRect area = graphRect(tab, view, graph);
    std::vector<wxString> numbers;
    for (const eDrawnText& text : dc.drawnTexts()) {
        if (text.rect.GetRight() < scaledAxisAreaWidth() && area.Contains(text.rect.GetTopLeft()) &&
            std::ranges::find(numbers, text.text) == numbers.end())
            numbers.push_back(text.text);
    }
    return numbers;
}

bool holdsTimeSlip(const eGraph& graph)
{
    for (const eGraphAxis& axis : graph.axes) {
        for (const eGraphChannel& channel : axis.channels) {
            if (channel.ref.name == "cl.timeSlip")
                return true;
        }
    }
    return false;
}

}  // namespace

/// The narrow desktop's scatter plot, a tenth of a laptop's screen wide, drew only its titles at 200 % text: at every
/// text scale it draws a plot, and its points in it.
TEST_P(WindowFit, ANarrowScatterPlotDrawsItsPoints)
{
    showDesktop("Narrow");
    eScatterPlotWindow* pane = nullptr;
    for (eContainerPane* each : theChildrenManager.livePanes()) {
        if (auto* scatter = dynamic_cast<eScatterPlotWindow*>(each); scatter && scatter->IsShownOnScreen())
            pane = scatter;
    }
    ASSERT_NE(pane, nullptr);
    const std::string where = nameOf(GetParam()) + "_Narrow_scatter_plot";
    const wxRect frame = pane->layout().frame;
    ASSERT_FALSE(frame.IsEmpty()) << where << ": no plot on a canvas " << pane->canvas().GetClientSize().x << "x"
                                  << pane->canvas().GetClientSize().y;
    // The markers' outline, which nothing else of the picture has.
    constexpr eRgb kMarkerOutline{60, 60, 60};
    int outlined = 0;
    EXPECT_TRUE(waitUntil([&] {
        pane->canvas().Refresh();
        pumpEvents();
        const wxImage picture = captureWindow(&pane->canvas());
        outlined = 0;
        for (int y = frame.y; picture.IsOk() && y < std::min(frame.GetBottom(), picture.GetHeight()); ++y) {
            for (int x = frame.x; x < std::min(frame.GetRight(), picture.GetWidth()); ++x)
                outlined += eRgb{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)} == kMarkerOutline;
        }
        return outlined > 100;
    })) << where
        << ": " << outlined << " pixels of markers in a plot " << frame.width << "x" << frame.height;
    saveScreenshot(*pane, where);
}

/// Two laps of the demo compared with the lap picker's toggles, in a quarter of the screen: every graph of the
/// comparison tab has room for a legend row and two numbers of its scale, and the time slip's scale names at least
/// two values. On a laptop's screen at larger text, where the pane is hardly higher than the four graphs' legends, the
/// graphs scroll to give each its room.
TEST_P(WindowFit, TheComparisonTabReadsInAQuarter)
{
    showDesktop("Quarters");
    ASSERT_GE(theLogStore.lapCount(), 3);
    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    for (int beat = 0; beat < 20; ++beat)
        pumpEvents();
    eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
    const eGraphTab& tab = pane->canvas().activeDrawer()->tab();
    ASSERT_EQ(toUtf8(tab.name), "Comparison");
    pane->canvas().Refresh();
    pumpEvents();
    saveScreenshot(*pane, nameOf(GetParam()) + "_Quarters_comparison");

    const eGraphView shownView = pane->canvas().view();
    int timeSlips = 0;
    for (int graph = 0; graph < tab.graphCount(); ++graph) {
        const eGraphView view = scrolledTo(tab, shownView, graph);
        const bool timeSlip = holdsTimeSlip(tab.graphs[graph]);
        timeSlips += timeSlip ? 1 : 0;
        eGraphTab laidOut = tab;
        layoutGraphs(laidOut, view);
        const std::string where = nameOf(GetParam()) + " comparison graph " + std::to_string(graph);
        EXPECT_GE(graphRect(laidOut, view, graph).height, legendRowHeight()) << where;
        // Scrolled into sight, two numbers of its scale; one where the graphs' area is lower than the graph, as at
        // 200 % text on a laptop, and the graph shows in parts: its foot, where its traces and scale have their room
        // below the legend, scrolled to the area's foot.
        const bool inParts = graphRect(laidOut, view, graph).height > graphsArea(view).height;
        eGraphView footView = view;
        footView.graphsOffset += graphRect(laidOut, view, graph).GetBottom() - graphsArea(view).GetBottom();
        const std::vector<wxString> numbers = leftScaleNumbers(tab, inParts ? footView : view, graph);
        EXPECT_GE(numbers.size(), inParts ? 1U : 2U)
            << where << ": " << toUtf8(wxJoin(wxArrayString(numbers.size(), numbers.data()), ' '));
        eRecordingDC dc(view.size);
        drawLegendLabels(dc, laidOut, view, graph);
        std::vector<wxString> texts;
        for (const eDrawnText& text : dc.drawnTexts())
            texts.push_back(text.text);
        const std::string drawn = toUtf8(wxJoin(wxArrayString(texts.size(), texts.data()), '|'));
        // In a quarter of a desktop's screen the time slip's name stands whole beside its values.
        if (timeSlip && GetParam().width >= 1920)
            EXPECT_THAT(texts, testing::Contains("cl.timeSlip (client)")) << where << ": " << drawn;
        // A shortened name keeps its start, the channel's name: it is cut at its end, or within its brackets.
        for (const wxString& text : texts) {
            const std::size_t cut = text.find(wxUniChar(0x2026));
            EXPECT_TRUE(cut == wxString::npos || text.Mid(cut + 1).empty() || text.Mid(cut + 1) == ")")
                << where << ": " << drawn;
            EXPECT_FALSE(text.Contains("...")) << where << ": " << drawn;
        }
    }
    EXPECT_EQ(timeSlips, 1);
}

namespace {

/// The scroll bar beside the graphs of a graph log.
wxScrollBar* graphsScrollBar(const eGraphLogWindow& pane)
{
    wxScrollBar* bar = nullptr;
    for (wxScrollBar* each : findChildren<wxScrollBar>(pane))
        bar = each->GetName() == "graphsScrollBar" ? each : bar;
    return bar;
}

/// Drags the bar's thumb to `offset`, as the user does.
void dragThumbTo(wxScrollBar& bar, int offset)
{
    bar.SetThumbPosition(offset);
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, bar.GetId(), offset, wxVERTICAL);
    event.SetEventObject(&bar);
    bar.ProcessWindowEvent(event);
    pumpEvents();
}

/// Waits until the graph log has painted what it shows now, and its scroll bar has followed that picture: how far the
/// graphs reach below the canvas is known from the last picture, and until then a scroll stops where that one ended.
void waitForPicture(eGraphLogWindow& pane)
{
    wxScrollBar* bar = graphsScrollBar(pane);
    ASSERT_NE(bar, nullptr);
    int overflow = -1;
    EXPECT_TRUE(waitUntil([&] {
        const eGraphLogDrawer* drawer = pane.canvas().activeDrawer();
        if (!drawer || pane.canvas().painter().needsRepaint(drawer->tab(), pane.canvas().view()))
            return false;
        overflow = pane.canvas().painter().graphsOverflow();
        const int page = std::max(graphsArea(pane.canvas().view()).height, 1);
        return bar->IsShown() == (overflow > 0) && (overflow == 0 || bar->GetRange() == page + overflow);
    })) << "painted overflow "
        << overflow << ", scroll bar " << (bar->IsShown() ? "shown" : "hidden") << " of range " << bar->GetRange();
}

/// Scrolls the graphs, where they scroll, so that the graph stands at the top of their area, as its scroll bar does.
void scrollIntoSight(eGraphLogWindow& pane, int graph)
{
    wxScrollBar* bar = graphsScrollBar(pane);
    ASSERT_NE(bar, nullptr);
    eGraphTab tab = pane.canvas().activeDrawer()->tab();
    eGraphView view = pane.canvas().view();
    view.graphsOffset = 0;
    layoutGraphs(tab, view);
    if (graphsOverflow(tab, view) == 0)
        return;
    dragThumbTo(*bar, graphRect(tab, view, graph).y - graphsArea(view).y);
}

/// The columns of the graph's plot, but for its last tenth, in which the trace shows only through the legend's panels,
/// of all those columns; none where the graph is higher than the graphs' area. A column in which it does not show at
/// all lies under another trace, as the compared lap's time slip lies under the base lap's zero line where it is 0.
std::optional<std::pair<int, int>> columnsWithoutTrace(eGraphLogWindow& pane, int graph, const wxColour& trace)
{
    eGraphTab tab = pane.canvas().activeDrawer()->tab();
    const eGraphView view = pane.canvas().view();
    layoutGraphs(tab, view);
    pane.canvas().Refresh();
    pumpEvents();
    const wxImage picture = captureWindow(&pane.canvas());
    if (!picture.IsOk() || graphRect(tab, view, graph).height > graphsArea(view).height)
        return std::nullopt;
    const wxRect area = graphRect(tab, view, graph).Intersect(graphsArea(view)).Intersect({{0, 0}, picture.GetSize()});
    if (area.width <= scaledAxisAreaWidth() + 4 || area.height <= 0)
        return std::nullopt;
    const std::vector<wxRect> panels = legendPanels(tab, view, graph);
    wxBitmap dot(1, 1);
    {
        wxMemoryDC dc(dot);
        dc.SetBackground(wxBrush(trace));
        dc.Clear();
        drawMarkerBitmap(dc, {0, 0, 1, 1}, false);
    }
    const wxImage shaded = dot.ConvertToImage();
    const auto isColour = [&](int x, int y, int red, int green, int blue) {
        return std::abs(picture.GetRed(x, y) - red) + std::abs(picture.GetGreen(x, y) - green) +
                   std::abs(picture.GetBlue(x, y) - blue) <
               40;
    };
    const auto isTrace = [&](int x, int y) { return isColour(x, y, trace.Red(), trace.Green(), trace.Blue()); };
    const auto isShadedTrace = [&](int x, int y) {
        return isColour(x, y, shaded.GetRed(0, 0), shaded.GetGreen(0, 0), shaded.GetBlue(0, 0));
    };
    // The lap fills the plot but for its last tenth, where the view may reach past its end.
    const int left = scaledAxisAreaWidth() + 4;
    const int right = left + (area.GetRight() - left) * 9 / 10;
    int hidden = 0;
    for (int x = left; x < right; ++x) {
        bool seen = false;
        bool shadedOnly = false;
        for (int y = area.y; y <= area.GetBottom() && !seen; ++y) {
            if (std::ranges::any_of(panels, [&](const wxRect& panel) { return panel.Contains(x, y); }))
                shadedOnly = shadedOnly || isShadedTrace(x, y);
            else
                seen = isTrace(x, y);
        }
        hidden += shadedOnly && !seen ? 1 : 0;
    }
    return std::pair(hidden, right - left);
}

}  // namespace

/// Two laps compared in a quarter of the screen, and the driver's tab in its full pane on a laptop at the largest
/// text: the compared lap's time slip and the speed show along the whole plot, clear of the legend's band, however
/// low their graphs (the graphs scroll where the pane is too low for them).
TEST_P(WindowFit, TracesShowClearOfTheirLegendsInLowGraphs)
{
    const auto expectInSight = [&](const std::string& what, int graph, const wxColour& colour) {
        eGraphLogWindow* pane = shownGraphLog();
        ASSERT_NE(pane, nullptr);
        scrollIntoSight(*pane, graph);
        const std::string where = nameOf(GetParam()) + "_" + what;
        const std::optional<std::pair<int, int>> columns = columnsWithoutTrace(*pane, graph, colour);
        saveScreenshot(*pane, where);
        // A laptop's quarter at the largest text is lower than one graph, which shows in parts as it scrolls.
        if (!columns) {
            EXPECT_TRUE(GetParam().width < 1920 && GetParam().dpi >= 192) << where << " is lower than its graph";
            return;
        }
        const auto [hidden, all] = *columns;
        EXPECT_LE(hidden, all / 20) << where << ": the trace shows only through the legend in " << hidden << " of "
                                    << all << " columns";
    };
    if (GetParam().width < 1920 && GetParam().dpi >= 192) {
        eGraphLogWindow* pane = shownGraphLog();
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
        const eGraphTab& tab = pane->canvas().activeDrawer()->tab();
        ASSERT_EQ(toUtf8(tab.name), "Driver");
        // A flying lap, which no excluded range darkens.
        pane->zoomToLaps(1);
        ASSERT_NO_FATAL_FAILURE(waitForPicture(*pane));
        const eGraphContent content = contentOf(tab, pane->canvas().view(), 0);
        ASSERT_FALSE(content.traces.empty());
        ASSERT_NE(content.traces[0].descriptor, nullptr);
        expectInSight("Driver_speed", 0, graphColour(content.traces[0].descriptor->colourIndex));
    }

    showDesktop("Quarters");
    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitForPicture(*pane));
    ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
    const eGraphTab& tab = pane->canvas().activeDrawer()->tab();
    int slip = -1;
    for (int graph = 0; graph < tab.graphCount(); ++graph)
        slip = holdsTimeSlip(tab.graphs[graph]) ? graph : slip;
    ASSERT_GE(slip, 0);
    expectInSight("Quarters_time_slip", slip, kComparedLapTint());
}

/// The demo's bookmark shown from the bookmark overview on the driver's and on the video desktop, the last graph
/// scrolled into sight where the graphs scroll: its label stands in the rows below the last graph's traces, no trace
/// runs through those rows, and none through the numbers of a right-hand scale, as the pedals graph's.
TEST_P(WindowFit, BookmarkLabelsAndRightHandScalesStandClearOfTheTraces)
{
    const auto turn = std::ranges::find(theLogStore.bookmarks(), wxString("Turn 1"), &eBookmark::title);
    ASSERT_NE(turn, theLogStore.bookmarks().end());
    const eBookmark bookmark = *turn;
    for (const char* desktop : {"Driver", "Video"}) {
        showDesktop(desktop);
        eGraphLogWindow* pane = shownGraphLog();
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
        showBookmarkInGraph(bookmark);
        pumpEvents();
        // On a screen 700 high at 150 % text, the Driver desktop's five graphs fit only without the labels' row:
        // they keep their room and leave the labels out, rather than scroll for them.
        if (GetParam().height < 768 && std::string(desktop) == "Driver") {
            eGraphTab placed = pane->canvas().activeDrawer()->tab();
            layoutGraphs(placed, pane->canvas().view());
            EXPECT_TRUE(bookmarkLabelBand(placed, pane->canvas().view()).IsEmpty()) << nameOf(GetParam());
            EXPECT_EQ(graphsOverflow(placed, pane->canvas().view()), 0) << nameOf(GetParam());
            continue;
        }
        // The scroll bar follows the picture, which follows the events.
        (void)waitUntil([&] {
            scrollIntoSight(*pane, pane->canvas().activeDrawer()->tab().graphCount() - 1);
            eGraphTab placed = pane->canvas().activeDrawer()->tab();
            const eGraphView now = pane->canvas().view();
            layoutGraphs(placed, now);
            const wxRect band = bookmarkLabelBand(placed, now);
            return !band.IsEmpty() && graphsArea(now).Contains(band);
        });
        pane->canvas().Refresh();
        pumpEvents();
        const std::string where = nameOf(GetParam()) + "_" + desktop + "_bookmark";
        saveScreenshot(*pane, where);
        const wxImage picture = captureWindow(&pane->canvas());
        ASSERT_TRUE(picture.IsOk()) << where;
        eGraphTab tab = pane->canvas().activeDrawer()->tab();
        const eGraphView view = pane->canvas().view();
        layoutGraphs(tab, view);
        const wxRect shown = graphsArea(view).Intersect({{0, 0}, picture.GetSize()});

        std::vector<wxColour> traces;
        for (int graph = 0; graph < tab.graphCount(); ++graph) {
            for (const eTrace& trace : contentOf(tab, view, graph).traces) {
                if (trace.descriptor)
                    traces.push_back(graphColour(trace.descriptor->colourIndex));
            }
        }
        const auto isTrace = [&](int x, int y) {
            return std::ranges::any_of(traces, [&](const wxColour& colour) {
                return picture.GetRed(x, y) == colour.Red() && picture.GetGreen(x, y) == colour.Green() &&
                       picture.GetBlue(x, y) == colour.Blue();
            });
        };
        const auto tracePixels = [&](const wxRect& area, const std::vector<wxRect>& besides) {
            int count = 0;
            for (int y = area.y; y <= area.GetBottom(); ++y) {
                for (int x = area.x; x <= area.GetRight(); ++x) {
                    const bool aside =
                        std::ranges::any_of(besides, [&](const wxRect& other) { return other.Contains(x, y); });
                    count += !aside && isTrace(x, y) ? 1 : 0;
                }
            }
            return count;
        };

        // The last graph keeps its rows for the labels, and the label stands in them.
        const wxRect band = bookmarkLabelBand(tab, view);
        ASSERT_FALSE(band.IsEmpty()) << where;
        eRecordingDC dc(view.size);
        paintBookmarkLabels(dc, view, band, shown);
        EXPECT_THAT(dc.drawnTexts(), testing::Contains(testing::Field(&eDrawnText::text, wxString("Turn 1")))) << where;
        const wxRect inBand = band.Intersect(shown);
        ASSERT_FALSE(inBand.IsEmpty()) << where;
        const wxRect rows(wxPoint(scaledAxisAreaWidth(), inBand.y), inBand.GetBottomRight());
        EXPECT_EQ(tracePixels(rows, {}), 0) << where << ": traces run through the bookmarks' labels";

        for (int graph = 0; graph < tab.graphCount(); ++graph) {
            const wxRect numbers = rightScaleExtent(dc, tab, view, graph);
            if (numbers.IsEmpty())
                continue;
            const wxRect rowsShown = graphRect(tab, view, graph).Intersect(shown);
            const wxRect column(wxPoint(numbers.x, rowsShown.y), rowsShown.GetBottomRight());
            EXPECT_EQ(tracePixels(column, legendPanels(tab, view, graph)), 0)
                << where << " graph " << graph << ": traces run through the right-hand scale's numbers";
        }
    }
}

namespace {

/// The graphs of the canvas as it shows them now.
eGraphTab shownGraphs(eGraphLogWindow& pane)
{
    eGraphTab tab = pane.canvas().activeDrawer()->tab();
    layoutGraphs(tab, pane.canvas().view());
    return tab;
}

}  // namespace

/// The comparison tab in a quarter of the screen again: where its graphs are too high for the pane, a scroll bar
/// beside them brings each into sight, and a click there finds it; where they fit, there is no scroll bar.
TEST_P(WindowFit, TheComparisonTabScrollsToEveryGraph)
{
    showDesktop("Quarters");
    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
    wxScrollBar* bar = graphsScrollBar(*pane);
    ASSERT_NE(bar, nullptr);
    const auto overflow = [&] { return graphsOverflow(shownGraphs(*pane), pane->canvas().view()); };
    // The bar follows the picture, which follows the events: the bar narrows the canvas, whose legends then may take
    // other heights.
    (void)waitUntil([&] {
        return bar->IsShown() == (overflow() > 0) &&
               (!bar->IsShown() || (bar->GetRange() == graphsArea(pane->canvas().view()).height + overflow() &&
                                    bar->GetThumbSize() == graphsArea(pane->canvas().view()).height));
    });

    const std::string where = nameOf(GetParam());
    const eFitCase& screen = GetParam();
    if (screen.width < 1920 && screen.dpi >= 144)
        EXPECT_GT(overflow(), 0) << where << ": four graphs fit a laptop's quarter at large text";
    if (screen.dpi == 96)
        EXPECT_EQ(overflow(), 0) << where;
    ASSERT_EQ(bar->IsShown(), overflow() > 0) << where;
    if (!bar->IsShown())
        return;
    const wxRect area = graphsArea(pane->canvas().view());
    EXPECT_EQ(bar->GetRange(), area.height + overflow()) << where;
    EXPECT_EQ(bar->GetThumbSize(), area.height) << where;

    const eGraphTab unscrolled = shownGraphs(*pane);
    for (int graph = 0; graph < unscrolled.graphCount(); ++graph) {
        const int offset = graphRect(unscrolled, pane->canvas().view(), graph).y - area.y;
        dragThumbTo(*bar, offset);
        const eGraphView view = pane->canvas().view();
        const eGraphTab tab = shownGraphs(*pane);
        const wxRect shown = graphRect(tab, view, graph);
        const std::string which = where + " graph " + std::to_string(graph);
        // Whole, or over all the area where that is lower than the graph, as at 200 % text on a laptop.
        const wxRect room = graphsArea(view);
        EXPECT_TRUE(room.Contains(shown) || (shown.y <= room.y && shown.GetBottom() >= room.GetBottom())) << which;
        const wxRect seen = shown.Intersect(room);
        EXPECT_EQ(graphAt(tab, view, seen.y + seen.height / 2), graph) << which;
        EXPECT_EQ(bar->GetThumbPosition(), std::min(offset, overflow())) << which;
        saveScreenshot(*pane, where + "_Quarters_comparison_graph" + std::to_string(graph));
    }
}

namespace {

/// The numbers of a graph's left-hand scale as the canvas shows it now, each with how far its middle lies from the
/// value it names, as the traces place that value.
std::vector<std::pair<wxString, int>> leftScaleNumbersOffTheirValues(eGraphLogWindow& pane, int graph)
{
    const eGraphView view = pane.canvas().view();
    const eGraphTab tab = shownGraphs(pane);
    eRecordingDC dc(view.size);
    eSeriesCache cache;
    drawTrace(dc, tab, view, graph, cache);
    const eGraphContent content = contentOf(tab, view, graph);
    const eValueRange* range = content.rangeOf(0);
    if (!range)
        return {};
    const eValueMapping mapping{{}, range->minimum, range->maximum, content.plotHeight, valueMargin()};
    const int plotTop = graphRect(tab, view, graph).y + content.plotTop;
    std::vector<std::pair<wxString, int>> numbers;
    for (const eDrawnText& text : dc.drawnTexts()) {
        double value = 0;
        if (text.rect.GetRight() < scaledAxisAreaWidth() && text.text.ToCDouble(&value))
            numbers.emplace_back(text.text, text.rect.y + text.rect.height / 2 - (plotTop + mapping.yOf(value)));
    }
    return numbers;
}

}  // namespace

/// Two laps compared in a quarter of the screen, whose time slip swings either side of zero by a few tenths of a
/// second, the graphs scrolled through from top to bottom where they scroll: each number of the slip's scale stands at
/// the value it names, also where the strip or the ruler covers part of the graph, and the graph names two values
/// wherever it shows whole.
TEST_P(WindowFit, TheTimeSlipsNumbersStandAtTheirValuesInAQuarter)
{
    showDesktop("Quarters");
    toggleLapRole(3, eLapRole::Base);
    toggleLapRole(5, eLapRole::Compared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitForPicture(*pane));
    ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
    int slip = -1;
    for (int graph = 0; graph < pane->canvas().activeDrawer()->tab().graphCount(); ++graph)
        slip = holdsTimeSlip(pane->canvas().activeDrawer()->tab().graphs[graph]) ? graph : slip;
    ASSERT_GE(slip, 0);
    wxScrollBar* bar = graphsScrollBar(*pane);
    ASSERT_NE(bar, nullptr);
    const int overflow = graphsOverflow(shownGraphs(*pane), pane->canvas().view());
    int wholeViews = 0;
    constexpr int kSteps = 12;
    for (int step = 0; step <= kSteps; ++step) {
        const int offset = overflow * step / kSteps;
        if (overflow > 0)
            dragThumbTo(*bar, offset);
        const std::string where = nameOf(GetParam()) + " scrolled by " + std::to_string(offset);
        const std::vector<std::pair<wxString, int>> numbers = leftScaleNumbersOffTheirValues(*pane, slip);
        for (const auto& [text, off] : numbers)
            EXPECT_LE(std::abs(off), 2) << where << ": \"" << toUtf8(text) << "\" lies " << off << " px off its value";
        const wxRect shown = graphRect(shownGraphs(*pane), pane->canvas().view(), slip);
        if (graphsArea(pane->canvas().view()).Contains(shown)) {
            ++wholeViews;
            EXPECT_GE(numbers.size(), 2U) << where;
        }
        if (step == 0 || step == kSteps / 2 || step == kSteps) {
            pane->canvas().Refresh();
            pumpEvents();
            saveScreenshot(*pane, nameOf(GetParam()) + "_Quarters_time_slip_scrolled_" + std::to_string(offset));
        }
    }
    // At 200 % text on a laptop, and at 150 % on a screen 700 high, the graph is higher than the graphs' area, and
    // shows only in parts.
    if ((GetParam().width >= 1920 || GetParam().dpi < 192) && GetParam().height >= 768)
        EXPECT_GT(wholeViews, 0) << nameOf(GetParam());
}

/// Laps compared on the distance axis with the lap picker while no graph log is in sight: the graph log spans the
/// compared lap on each desktop that shows it, when that desktop is shown.
TEST_P(WindowFit, LapsPickedWhileTheGraphLogIsHiddenFillItWhenShown)
{
    std::vector<wxString> graphDesktops;
    wxString otherDesktop;
    for (const auto& desktop : theContainerWindow->grid().desktops()) {
        showDesktop(desktop->name);
        if (shownGraphLog())
            graphDesktops.push_back(desktop->name);
        else
            otherDesktop = desktop->name;
    }
    ASSERT_GE(graphDesktops.size(), 2U);
    ASSERT_FALSE(otherDesktop.empty());
    showDesktop(otherDesktop);
    ASSERT_GE(theLogStore.lapCount(), 3);
    theLogStore.xAxisMode = eXAxisMode::Distance;
    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    showLapChoiceInGraph(theLogStore.baseLap);
    ASSERT_TRUE(theLogStore.lapComparisonActive);

    // The whole lap, where the narrowest zoom of a comparison lets the pane show it, on every desktop of the graph log.
    const double lap = std::max(theLogStore.lapDistance(1), theLogStore.lapDistance(2)) / 100.0;
    bool mainShown = false;
    for (const wxString& desktop : graphDesktops) {
        showDesktop(desktop);
        const eGraphLogWindow& pane = *shownGraphLog();
        mainShown |= &pane == theGraphLogWindow;
        const auto shown = [&] {
            const eGraphView view = pane.canvas().view();
            return static_cast<double>(view.lastVisibleTick() - view.firstVisibleTick());
        };
        const double least = std::min(lap, pane.canvas().view().plotWidth() / eGraphNavigator::kMinComparisonZoom);
        EXPECT_TRUE(waitUntil([&] { return shown() >= 0.9 * least && shown() <= 1.2 * lap; }))
            << toUtf8(desktop) << ": " << shown() << " of a lap of " << lap;
        saveScreenshot(pane, nameOf(GetParam()) + "_" + toUtf8(desktop) + "_compared_when_shown");
    }
    EXPECT_TRUE(mainShown);
}

namespace {

/// What a user does from a lap's menu in the log manager: the lap becomes the base or the compared one.
void chooseLapRole(const eContainerPane& logManager, int lap, eProjectView::eCommand command)
{
    const std::vector<eLogRow> rows = listLogRows();
    const auto row = std::ranges::find_if(
        rows, [lap](const eLogRow& each) { return each.kind == eLogRowKind::Lap && each.lap == lap; });
    ASSERT_NE(row, rows.end());
    wxTreeListCtrl2& list = *findChildren<wxTreeListCtrl2>(logManager).front();
    wxTreeItemId item = list.GetRootItem();
    for (auto step = rows.begin(); step <= row; ++step)
        item = list.GetNext(item);
    list.SelectItem(item);
    wxCommandEvent event(wxEVT_MENU, command);
    const_cast<eContainerPane&>(logManager).ProcessWindowEvent(event);
    pumpEvents();
}

/// The x range that the graph log shows, as the time slip's graph shows it.
std::pair<double, double> shownRange(const eGraphLogWindow& pane)
{
    const eGraphView view = pane.canvas().view();
    return {view.firstVisibleTick(), view.lastVisibleTick()};
}

}  // namespace

/// The graph log's view of a desktop that was zoomed in closer than a lap, then hidden while two laps are picked in the
/// log manager: when that desktop comes back, its time slip spans the compared laps. A zoom chosen after the pick is
/// the user's, and stays through switches of desktop.
TEST_P(WindowFit, LapsPickedElsewhereShowWholeOnADesktopZoomedInBefore)
{
    showDesktop("Quarters");
    eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    // From the whole log to a few seconds of it.
    while (pane->canvas().view().plotWidth() / pane->zoom() > 5 * kTicksPerSecond)
        pane->zoomIn();
    const double closeZoom = pane->zoom();
    showDesktop("Section times");
    ASSERT_EQ(shownGraphLog(), nullptr);

    const eContainerPane& logManager = *frame->sidePanelPane();
    theLogStore.xAxisMode = eXAxisMode::Distance;
    chooseLapRole(logManager, 1, eProjectView::kToggleBase);
    chooseLapRole(logManager, 2, eProjectView::kToggleCompared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    ASSERT_EQ(std::pair(theLogStore.baseLap, theLogStore.comparedLap), std::pair(1, 2));

    // The zoom that the desktop had when it was left would show a small part of the lap. The desktop that the user
    // goes to first shows the laps whole, and so does this one after it.
    const double lap = std::max(theLogStore.lapDistance(1), theLogStore.lapDistance(2)) / 100.0;
    ASSERT_LT(pane->canvas().view().plotWidth() / closeZoom, 0.5 * lap);
    for (const wxString desktop : {"Driver", "Quarters"}) {
        showDesktop(desktop);
        ASSERT_EQ(shownGraphLog(), pane);
        // As much of the lap, about its middle, as the narrowest zoom of a comparison lets the pane show; measured
        // as the pane stands, since a scroll bar beside the graphs may narrow it once they are painted.
        const auto spansTheLaps = [&] {
            const double least = std::min(lap, pane->canvas().view().plotWidth() / eGraphNavigator::kMinComparisonZoom);
            const auto [first, last] = shownRange(*pane);
            return first <= std::max(0.05 * lap, (lap - least) / 2) && last - first >= 0.9 * least &&
                   last - first <= 1.2 * lap;
        };
        EXPECT_TRUE(waitUntil(spansTheLaps))
            << nameOf(GetParam()) << " " << toUtf8(desktop) << ": " << shownRange(*pane).first << " to "
            << shownRange(*pane).second << " of a lap of " << lap;
    }
    pane->canvas().Refresh();
    pumpEvents();
    saveScreenshot(*frame, nameOf(GetParam()) + "_Quarters_compared_after_zoom");

    // Zoomed in again, after the pick: that view is the user's on this desktop.
    pane->zoomIn();
    const double chosen = pane->zoom();
    const auto range = shownRange(*pane);
    showDesktop("Section times");
    showDesktop("Quarters");
    for (int beat = 0; beat < 10; ++beat) {
        wxMilliSleep(eHeartbeat::kPeriodMs);
        pumpEvents();
    }
    EXPECT_DOUBLE_EQ(pane->zoom(), chosen);
    EXPECT_EQ(shownRange(*pane), range);
}

/// The demo as it opens, no laps picked: the first desktop's graph log shows the whole log, and so does each other
/// desktop's the first time it is shown. Those show the last second and a half at the closest zoom ("zoom: 100%"),
/// flat traces at the log's end, until the user zooms out.
TEST_P(WindowFit, EachDesktopFirstShowsTheWholeLog)
{
    ASSERT_FALSE(theLogStore.lapComparisonActive);
    // What a pixel of the plot spans, so that panes of different widths compare.
    const auto shown = [](const eGraphLogWindow& pane) {
        const eGraphView view = pane.canvas().view();
        return static_cast<double>(view.lastVisibleTick() - view.firstVisibleTick()) / std::max(1, view.plotWidth());
    };
    std::optional<double> first;
    for (const auto& desktop : theContainerWindow->grid().desktops()) {
        showDesktop(desktop->name);
        const eGraphLogWindow* pane = shownGraphLog();
        if (!pane)
            continue;
        if (!first) {
            first = shown(*pane);
            continue;
        }
        // Half as much at least, as where the layout saves a zoom twice as close; within the rounding of the ticks in
        // view to whole ones.
        EXPECT_TRUE(waitUntil([&] { return shown(*pane) >= 0.49 * *first; }))
            << nameOf(GetParam()) << " " << toUtf8(desktop->name) << ": " << shown(*pane) << " ticks a pixel, "
            << *first << " on the first desktop";
        saveScreenshot(*pane, nameOf(GetParam()) + "_" + toUtf8(desktop->name) + "_first_shown");
    }
    EXPECT_TRUE(first.has_value());
}

/// The logs cleared, then one opened again while the desktop in view saves no zoom of its own: that desktop shows the
/// whole log as soon as it is there, each other desktop its own zoom over the log's end, and the first one again the
/// whole log when it is shown again.
TEST_P(WindowFit, ALogOpenedLaterShowsWholeWhereTheDesktopSavesNoZoom)
{
    const wxString log = joinPath(theProjectManager.folder(), "Qualifying.vdxlog");
    ASSERT_TRUE(theProjectManager.clearLogs());
    ASSERT_EQ(theLogStore.visibleLength(), 0);
    showDesktop("Quarters");
    ASSERT_TRUE(openLog(log));
    const int length = theLogStore.visibleLength();
    ASSERT_GT(length, 0);

    const auto spans = [](const eGraphLogWindow& pane) {
        const eGraphView view = pane.canvas().view();
        return std::pair{view.firstVisibleTick(), view.lastVisibleTick()};
    };
    const auto showsWholeLog = [&](const eGraphLogWindow& pane) {
        const auto [first, last] = spans(pane);
        const double least = std::min<double>(length, pane.canvas().view().plotWidth() / eGraphNavigator::kMinZoom);
        return first >= 0 && last - first >= 0.9 * least && last - first <= 1.2 * length;
    };
    const eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(waitUntil([&] { return showsWholeLog(*pane); }))
        << nameOf(GetParam()) << ": ticks " << spans(*pane).first << " to " << spans(*pane).second << " of " << length;
    saveScreenshot(*pane, nameOf(GetParam()) + "_Quarters_log_opened");

    for (const wxString desktop : {"Driver", "Video"}) {
        showDesktop(desktop);
        pane = shownGraphLog();
        ASSERT_NE(pane, nullptr);
        const eGridNode* node = theContainerWindow->grid().currentDesktop()->findNode(pane);
        ASSERT_NE(node, nullptr);
        EXPECT_DOUBLE_EQ(pane->zoom(), node->settings.getDouble("zoom", 0)) << toUtf8(desktop);
        EXPECT_GE(spans(*pane).second, length - 1) << toUtf8(desktop);
    }
    showDesktop("Quarters");
    EXPECT_TRUE(waitUntil([&] { return showsWholeLog(*pane); }))
        << nameOf(GetParam()) << " again: ticks " << spans(*pane).first << " to " << spans(*pane).second;
}

/// Laps compared and shown on every desktop of the graph log, then compared no longer: each desktop gives back the view
/// that it had before, the whole log where it showed that; the one that the user zoomed while the laps were compared
/// keeps that zoom.
TEST_P(WindowFit, LapsComparedNoLongerGiveBackEachDesktopsView)
{
    struct eBefore {
        wxString desktop;
        double zoom = 0;
        int lastTick = 0;
    };
    std::vector<eBefore> before;
    for (const auto& desktop : theContainerWindow->grid().desktops()) {
        showDesktop(desktop->name);
        if (const eGraphLogWindow* pane = shownGraphLog())
            before.push_back({desktop->name, pane->zoom(), pane->canvas().view().lastVisibleTick()});
    }
    ASSERT_GE(before.size(), 3U);

    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    for (const eBefore& each : before) {
        showDesktop(each.desktop);
        EXPECT_TRUE(waitUntil([&] { return shownGraphLog()->zoom() >= eGraphNavigator::kMinComparisonZoom; }))
            << toUtf8(each.desktop) << " shows the laps at " << shownGraphLog()->zoom();
    }
    eGraphLogWindow& zoomed = *shownGraphLog();
    zoomed.zoomIn();
    const double chosen = zoomed.zoom();

    toggleLapRole(2, eLapRole::Compared);
    toggleLapRole(1, eLapRole::Base);
    ASSERT_FALSE(theLogStore.lapComparisonActive);
    for (const eBefore& each : before) {
        showDesktop(each.desktop);
        const eGraphLogWindow& pane = *shownGraphLog();
        const std::string where = nameOf(GetParam()) + " " + toUtf8(each.desktop);
        // As the desktop's settings keep it, to six decimals.
        if (each.desktop == before.back().desktop) {
            EXPECT_NEAR(pane.zoom(), chosen, 1e-6) << where;
            continue;
        }
        EXPECT_TRUE(waitUntil([&] { return std::abs(pane.zoom() / each.zoom - 1) < 1e-4; }))
            << where << ": zoom " << pane.zoom() << ", " << each.zoom << " before the laps were compared";
        EXPECT_EQ(pane.canvas().view().lastVisibleTick(), each.lastTick) << where;
        saveScreenshot(pane, nameOf(GetParam()) + "_" + toUtf8(each.desktop) + "_compared_no_longer");
    }
}

/// A desktop that saves no zoom shows the whole log, laps are compared and the user looks at another desktop, then the
/// laps are compared no longer: the desktop shows the whole log again, and saving the project must keep it that way.
/// The zoom of the comparison, which leaving the desktop wrote into its settings, is saved instead, so that the project
/// opens again on that close zoom over the log's end.
TEST_P(WindowFit, AWholeLogViewGivenBackAfterAComparisonIsSavedWithoutAZoom)
{
    showDesktop("Quarters");
    eGraphLogWindow* pane = shownGraphLog();
    ASSERT_NE(pane, nullptr);
    const auto savedZoom = [&] {
        theContainerWindow->grid().saveCurrentDesktopSettings();
        const eGridNode* node = theContainerWindow->grid().currentDesktop()->findNode(pane);
        return node ? node->settings.getDouble("zoom", std::numeric_limits<double>::quiet_NaN()) : 0.0;
    };
    ASSERT_TRUE(std::isnan(savedZoom())) << nameOf(GetParam()) << ": the layout saves no zoom for this desktop";
    const double whole = pane->zoom();

    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    EXPECT_TRUE(waitUntil([&] { return pane->zoom() >= eGraphNavigator::kMinComparisonZoom; }));
    showDesktop("Driver");
    toggleLapRole(2, eLapRole::Compared);
    toggleLapRole(1, eLapRole::Base);
    ASSERT_FALSE(theLogStore.lapComparisonActive);
    showDesktop("Quarters");
    EXPECT_TRUE(waitUntil([&] { return std::abs(pane->zoom() / whole - 1) < 1e-4; }))
        << nameOf(GetParam()) << ": zoom " << pane->zoom() << ", " << whole << " before the laps were compared";

    const double saved = savedZoom();
    EXPECT_TRUE(std::isnan(saved)) << nameOf(GetParam()) << ": saves zoom " << saved
                                   << " for a view of the whole log at " << pane->zoom();
}

namespace {

/// A desktop whose graph log is a quarter of its height, over the full width, with panes below it.
eGraphLogWindow* showLowGraphLog()
{
    std::string layout = fileContent(dataPath("Xml/MAX/programDefaultCircuit.tmlayout"));
    layout.insert(layout.find("</desktops>"), R"(
    <desktop name="Low">
      <y-list p="500">
        <window type="GraphLog" p="250" s.activeTab="Driver"/>
        <x-list p="750">
          <window type="ScatterPlot" p="500" s.axisX="@LAT_G" s.axisY="@LONG_G" s.axisZ="@SPEED"/>
          <window type="Histogram" p="500" s.channelX="@SPEED"/>
        </x-list>
      </y-list>
    </desktop>
)");
    EXPECT_TRUE(theChildrenManager.loadLayout(sandbox().write("Fit/Low.tmlayout", layout), true));
    showDesktop("Low");
    eGraphLogWindow* pane = shownGraphLog();
    if (pane && pane->canvas().activeDrawer())
        (void)waitUntil([&] { return graphsArea(pane->canvas().view()).height > 0; });
    return pane;
}

}  // namespace

/// A graph log in a pane a quarter of the desktop high, below the full width: at 150 % text on a laptop's screen its
/// tools, tabs, strip and ruler take the whole pane, and a scroll bar stands beside graphs that have no room at all.
/// The pane shows at least one graph whole.
TEST_P(WindowFit, ALowGraphLogShowsAGraph)
{
    eGraphLogWindow* pane = showLowGraphLog();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->canvas().activeDrawer(), nullptr);
    saveScreenshot(*pane, nameOf(GetParam()) + "_low_graph_log");
    const eGraphView view = pane->canvas().view();
    const eGraphTab tab = shownGraphs(*pane);
    ASSERT_GT(tab.graphCount(), 0);
    int lowest = graphRect(tab, view, 0).height;
    for (int graph = 1; graph < tab.graphCount(); ++graph)
        lowest = std::min(lowest, graphRect(tab, view, graph).height);
    EXPECT_GE(graphsArea(view).height, lowest)
        << nameOf(GetParam()) << ": graphs " << graphsArea(view).height << " high in a pane " << pane->GetSize().y
        << " high, the lowest graph " << lowest;
}

namespace {

/// The demo's desktops, with one of four panes, one a track overlay, and one with a map about 240 pixels wide on a
/// laptop's screen.
void loadTrackViewDesktops()
{
    std::string layout = fileContent(dataPath("Xml/MAX/programDefaultCircuit.tmlayout"));
    layout.insert(layout.find("</desktops>"), R"(
    <desktop name="Track quarters">
      <y-list p="500">
        <x-list p="500">
          <window type="TrackOverlay" p="500" s.colourCh="@SPEED" s.turnCh="@SPEED" s.straightCh="@SPEED"/>
          <window type="SectionTimes" p="500" s.isTime="1"/>
        </x-list>
        <x-list p="500">
          <window type="Track" p="500"/>
          <window type="RunChart" p="500" s.isTime="1"/>
        </x-list>
      </y-list>
    </desktop>
    <desktop name="Narrow map">
      <window type="Track" p="240"/>
      <window type="SectionTimes" p="760" s.isTime="1"/>
    </desktop>
)");
    EXPECT_TRUE(theChildrenManager.loadLayout(sandbox().write("Fit/TrackViews.tmlayout", layout), true));
}

template <typename Pane>
Pane* shownPane()
{
    for (eContainerPane* each : theChildrenManager.livePanes()) {
        if (auto* pane = dynamic_cast<Pane*>(each); pane && pane->IsShownOnScreen())
            return pane;
    }
    return nullptr;
}

}  // namespace

/// Two laps of the demo compared, in a quarter of the screen: the track overlay's lap legend stood on the track at
/// 150 % text. Nothing of the track is drawn under it. Without a reference track, the map of a pane about 240 pixels
/// wide fits the logged positions below its hint.
TEST_P(WindowFit, TheTrackViewsKeepTheirTextsClearOfTheTrack)
{
    loadTrackViewDesktops();
    showDesktop("Track quarters");
    toggleLapRole(1, eLapRole::Base);
    toggleLapRole(2, eLapRole::Compared);
    ASSERT_TRUE(theLogStore.lapComparisonActive);
    for (int beat = 0; beat < 20; ++beat)
        pumpEvents();
    auto* overlay = shownPane<eTrackOverlayWindow>();
    ASSERT_NE(overlay, nullptr);
    const std::string where = nameOf(GetParam()) + "_track_quarters";
    ASSERT_TRUE(waitUntil([&] {
        pumpEvents();
        return overlay->data().content == eOverlayContent::Track && overlay->data().laps.compared;
    })) << where;
    const wxSize size = overlay->canvas().GetClientSize();
    eOverlayData withoutLegend = overlay->data();
    withoutLegend.laps.baseChosen = false;
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        eOverlayLabels labels;
        drawOverlayPicture(dc, withoutLegend, {.showLabels = false}, overlay->view(), labels);
    }
    const wxImage picture = bitmap.ConvertToImage();
    const wxRect legend = lapLegendArea(overlay->data().laps).Intersect(wxRect(size));
    const eRgb background = kTrackBackground.rgb();
    int covered = 0;
    for (int y = legend.y; y <= legend.GetBottom(); ++y) {
        for (int x = legend.x; x <= legend.GetRight(); ++x)
            covered += eRgb{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)} != background;
    }
    EXPECT_EQ(covered, 0) << where << ": pixels of the track under the lap legend";
    saveScreenshot(*frame, where);

    showDesktop("Narrow map");
    theReferenceTrack.clear();
    refreshAllViews();
    for (int beat = 0; beat < 20; ++beat)
        pumpEvents();
    auto* map = shownPane<eTrackWindow>();
    ASSERT_NE(map, nullptr);
    const eMapView& view = map->canvas().view();
    ASSERT_TRUE(view.gpsBoundsValid());
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    const wxString hint = mapHint();
    ASSERT_FALSE(hint.empty());
    const int band = hintBandHeight(measure, hint, view.width, hintPointSizeAbovePositions(measure, hint, view));
    const ePixelPoint top = view.mercatorToScreen({view.gpsBounds().centre().x, view.gpsBounds().maximum.y});
    const ePixelPoint bottom = view.mercatorToScreen({view.gpsBounds().centre().x, view.gpsBounds().minimum.y});
    if (GetParam().dpi < 192 || view.width >= 300) {
        EXPECT_GE(top.y, band) << nameOf(GetParam()) << " in " << view.width << "x" << view.height;
        EXPECT_LE(bottom.y, view.height) << nameOf(GetParam());
    }
    saveScreenshot(*frame, nameOf(GetParam()) + "_narrow_map");
}

/// The same pane: where it is too low for its tools, tabs and canvas, the scroll bar at its right edge brings the
/// canvas and the scroll bar under it into sight, or the canvas's foot where the pane cannot hold both, and a click
/// there still puts the cursor where it points.
TEST_P(WindowFit, ALowGraphLogScrollsToItsCanvas)
{
    eGraphLogWindow* pane = showLowGraphLog();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->activeTab(), nullptr);
    std::map<wxString, wxScrollBar*> bars;
    for (wxScrollBar* bar : findChildren<wxScrollBar>(*pane))
        bars[bar->GetName()] = bar;
    ASSERT_TRUE(bars.contains("bodyScrollBar") && bars.contains("scrollBar"));
    wxScrollBar& body = *bars["bodyScrollBar"];
    const wxWindow& view = *body.GetParent();
    // Whole, or where it and the scroll bar below it cannot both be, its foot.
    const int bar = bars["scrollBar"]->GetSize().y;
    const auto inSight = [&](const wxWindow& window) {
        const int top = window.GetParent()->GetPosition().y + window.GetPosition().y;
        const int bottom = top + window.GetSize().y;
        return (top >= 0 || window.GetSize().y + bar > view.GetClientSize().y) && bottom <= view.GetClientSize().y;
    };
    const std::string where = nameOf(GetParam());
    if (body.IsShown()) {
        dragThumbTo(body, body.GetRange() - body.GetThumbSize());
    }
    EXPECT_TRUE(inSight(pane->canvas())) << where << ": canvas at " << pane->canvas().GetPosition().y << " + "
                                         << pane->canvas().GetParent()->GetPosition().y << ", "
                                         << pane->canvas().GetSize().y << " high in " << view.GetClientSize().y;
    EXPECT_TRUE(inSight(*bars["scrollBar"])) << where;
    // The toolkit moves what is drawn over a few turns of its loop.
    const wxWindow& canvas = pane->canvas();
    EXPECT_TRUE(waitUntil([&] {
        return canvas.GetScreenPosition().y ==
               view.GetScreenPosition().y + canvas.GetParent()->GetPosition().y + canvas.GetPosition().y;
    })) << where;
    saveScreenshot(*pane, where + "_low_graph_log_scrolled");

    // The ruler, at the canvas's foot, is in sight: a click there puts the cursor where it points.
    const eGraphView shown = pane->canvas().view();
    const int pixel = shown.plotWidth() * 3 / 4;
    const double before = pane->cursor();
    clickAt(pane->canvas(), {scaledAxisAreaWidth() + pixel, shown.size.y - rulerHeight() / 2});
    EXPECT_TRUE(waitUntil([&] { return pane->cursor() != before; })) << where;
    // The cursor takes the time of a sample near the pointer.
    EXPECT_NEAR(pane->cursor(), shown.pixelToTick(pixel), (shown.lastVisibleTick() - shown.firstVisibleTick()) / 20.0)
        << where;
}

/// The same pane: the wheel over its tools scrolls what scrolls nearest, and zooms no graph. Where their row scrolls,
/// the tools move along it and come back with the wheel turned back; else, where the whole below the caption
/// scrolls, that moves as its scroll bar would; where nothing scrolls, the graph log under them zooms, as it always
/// has.
TEST_P(WindowFit, TheWheelOverALowGraphLogsToolsScrollsWhatScrolls)
{
    eGraphLogWindow* pane = showLowGraphLog();
    ASSERT_NE(pane, nullptr);
    std::map<wxString, wxScrollBar*> bars;
    for (wxScrollBar* bar : findChildren<wxScrollBar>(*pane))
        bars[bar->GetName()] = bar;
    ASSERT_TRUE(bars.contains("bodyScrollBar"));
    const std::vector<wxToolBar*> tools = findChildren<wxToolBar>(*pane);
    ASSERT_FALSE(tools.empty());
    const wxToolBar& bar = *tools.front();
    const wxWindow& body = *pane->canvas().GetParent();
    const std::string where = nameOf(GetParam());
    const double zoom = pane->zoom();
    // Over the middle of the tools in sight. The toolkit takes the wheel from where the pointer last moved to.
    const wxWindow& area = *bar.GetParent();
    const auto wheelOverTheTools = [&](int button) {
        const wxPoint middle(area.GetSize().x / 2, bar.GetSize().y / 2);
        moveMouse(area, middle - wxPoint(2, 0));
        clickAt(area, middle, button);
        pumpEvents();
    };

    if (bars.contains("toolsScrollBar") && bars["toolsScrollBar"]->IsShown()) {
        ASSERT_EQ(bar.GetPosition().x, 0) << where;
        wheelOverTheTools(5);
        EXPECT_TRUE(waitUntil([&] { return bar.GetPosition().x < 0; })) << where << ": the tools stay";
        EXPECT_EQ(bars["toolsScrollBar"]->GetThumbPosition(), -bar.GetPosition().x) << where;
        EXPECT_EQ(body.GetPosition().y, 0) << where;
        EXPECT_NEAR(pane->zoom() / zoom, 1, 0.05) << where << ": zoomed";
        wheelOverTheTools(4);
        EXPECT_TRUE(waitUntil([&] { return bar.GetPosition().x == 0; })) << where;
    } else if (bars["bodyScrollBar"]->IsShown()) {
        ASSERT_EQ(body.GetPosition().y, 0) << where;
        wheelOverTheTools(5);
        EXPECT_TRUE(waitUntil([&] { return body.GetPosition().y < 0; })) << where << ": the body stays";
        EXPECT_EQ(bars["bodyScrollBar"]->GetThumbPosition(), -body.GetPosition().y) << where;
        EXPECT_NEAR(pane->zoom() / zoom, 1, 0.05) << where << ": zoomed";
    } else {
        wheelOverTheTools(5);
        EXPECT_TRUE(waitUntil([&] { return std::abs(pane->zoom() / zoom - 1) > 0.1; })) << where << ": nothing zooms";
    }
}

/// Both screens at 100, 150 and 200 % text, in the dark scheme and in the light one.
const std::vector<eFitCase> kEveryScreen{
    {1366, 768, 96, true},   {1366, 768, 144, true},  {1366, 768, 192, true},   {1920, 1080, 96, true},
    {1920, 1080, 144, true}, {1920, 1080, 192, true}, {1366, 768, 96, false},   {1366, 768, 144, false},
    {1366, 768, 192, false}, {1920, 1080, 96, false}, {1920, 1080, 144, false}, {1920, 1080, 192, false},
    {1024, 700, 144, true},  {1024, 700, 144, false},
};

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit, testing::ValuesIn(kEveryScreen),
                         [](const testing::TestParamInfo<eFitCase>& info) { return nameOf(info.param); });

// The dialogs that the frame's menus, the panes' tools and commands and the editors open, one after another as a user
// reaches them.

namespace {

using eFit = std::function<void(const wxWindow&, const std::string&)>;

/// What the screen shows of the window, headings that the toolkit draws included.
wxImage screenAreaOf(const wxWindow& window)
{
    return captureScreen(window.GetScreenRect());
}

/// A dialog lies within the screen, and its labels stand out from their backgrounds in either scheme.
void expectOnScreenAndReadable(const wxWindow& dialog, const eFitCase& screen, const std::string& name)
{
    const wxSize size = dialog.GetSize();
    EXPECT_TRUE(size.x <= screen.width && size.y <= screen.height)
        << name << ": " << size.x << "x" << size.y << " on a screen " << screen.width << "x" << screen.height;
    std::vector<std::string> problems;
    for (const wxControl* control : findChildren<wxControl>(dialog)) {
        const bool labelled = dynamic_cast<const wxStaticText*>(control) || dynamic_cast<const wxButton*>(control) ||
                              dynamic_cast<const wxCheckBox*>(control) || dynamic_cast<const wxRadioButton*>(control);
        if (!labelled || !control->IsShownOnScreen() || control->GetLabelText().empty())
            continue;
        const double ratio =
            contrastRatio(toRgb(control->GetForegroundColour()), toRgb(control->GetBackgroundColour()));
        if (ratio < kLeastContrastOnLight)
            problems.push_back(name + ": \"" + toUtf8(control->GetLabelText().Left(40)) + "\" has a contrast of " +
                               std::to_string(ratio));
    }
    // A table's column headings, across its top, read as well as its rows, once the toolkit has drawn them.
    for (wxDataViewCtrl* table : findChildren<wxDataViewCtrl>(dialog)) {
        if (!table->IsShownOnScreen() || table->GetColumnCount() == 0)
            continue;
        double contrast = 0;
        (void)waitUntil([&] {
            const wxImage image = screenAreaOf(*table);
            contrast = image.IsOk() ? textContrastIn(image, {0, 0, image.GetWidth(), textExtent(*table, "Mg").y}) : 0;
            return contrast >= kLeastContrastOnLight;
        });
        if (contrast < kLeastContrastOnLight)
            problems.push_back(name + ": the column headings have a contrast of " + std::to_string(contrast));
    }
    // A choice is as high as the toolkit draws it with its items, and as its text.
    for (wxChoice* choice : findChildren<wxChoice>(dialog)) {
        choice->InvalidateBestSize();
        const int need = std::max(choice->GetBestSize().y, textExtent(*choice, "Mg").y);
        if (choice->IsShownOnScreen() && choice->GetCount() > 0 && choice->GetSize().y < need)
            problems.push_back(name + ": a choice \"" + toUtf8(choice->GetStringSelection()) + "\" " +
                               std::to_string(choice->GetSize().y) + " high, which needs " + std::to_string(need));
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

/// Runs `open`, which must open a modal dialog; `fit` checks it, `inside` does what the user does there (it may end
/// the dialog itself, to reach the next one), and what is left open is cancelled.
void visitDialog(const std::string& name, const eFit& fit, const std::function<void()>& open,
                 const std::function<void(wxDialog&)>& inside = {})
{
    bool opened = false;
    onNextDialog([&](wxDialog& dialog) {
        opened = true;
        fit(dialog, name);
        if (inside)
            inside(dialog);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    open();
    pumpEvents();
    EXPECT_TRUE(opened) << name;
}

/// Opens the palette editor as the user does, from the button beside a channel's colour in its properties; `fit`
/// checks the properties dialog and `look` the editor.
void visitPaletteEditor(eGraphLogWindow& graphs, const eFit& fit, const std::string& name, const eFit& look)
{
    visitDialog(
        "graph_channel_properties", fit, [&] { graphs.perform(eKEY_GRAPH_LOG_PROPERTIES); },
        [&](wxDialog& properties) {
            const std::vector<ePropertyGrid*> grids = findChildren<ePropertyGrid>(properties);
            ASSERT_FALSE(grids.empty());
            wxPGProperty* colour = nullptr;
            for (wxPropertyGridIterator row = grids.front()->GetIterator(); !row.AtEnd() && !colour; ++row) {
                if (dynamic_cast<eColorProperty*>(*row))
                    colour = *row;
            }
            ASSERT_NE(colour, nullptr);
            visitDialog(name, look, [&] { grids.front()->editPalette(colour); });
        });
}

/// Shows the first desktop that holds a pane of that type, and gives that pane.
eContainerPane* showPaneOfType(const wxString& type)
{
    const auto& desktops = theContainerWindow->grid().desktops();
    for (int index = 0; index < static_cast<int>(desktops.size()); ++index) {
        postFrameCommand(kCommandFirstDesktop + index);
        for (int beat = 0; beat < 20; ++beat)
            pumpEvents();
        for (eContainerPane* pane : theChildrenManager.livePanes()) {
            if (pane->IsShownOnScreen() && pane->typeName() == type)
                return pane;
        }
    }
    ADD_FAILURE() << "no desktop shows a " << toUtf8(type);
    return nullptr;
}

/// A click on the tool of that label in one of the pane's tool bars.
void clickTool(eContainerPane& pane, const wxString& label)
{
    for (wxToolBar* bar : findChildren<wxToolBar>(pane)) {
        for (int position = 0; position < static_cast<int>(bar->GetToolsCount()); ++position) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(position);
            if (tool->GetLabel() != label)
                continue;
            wxCommandEvent event(wxEVT_TOOL, tool->GetId());
            event.SetEventObject(bar);
            bar->ProcessWindowEvent(event);
            return;
        }
    }
    ADD_FAILURE() << "no tool \"" << toUtf8(label) << "\" in " << toUtf8(pane.typeName());
}

/// A command of a modal dialog's tool bar, which reaches the dialog as a menu event.
void runDialogCommand(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}

}  // namespace

/// The frame's own commands, each dialog kept within the screen of the case.
TEST_P(WindowFit, EveryDialogOfTheMainFrameFits)
{
    for (const int command : {kCommandOptions, kCommandCustomizeKeys, kCommandPackProject, kCommandNewOpenProject,
                              kCommandAddNewPane, kCommandLapEditor}) {
        const std::string name = "command" + std::to_string(command);
        onNextDialog([this, name](wxDialog& dialog) {
            expectFit(dialog, toUtf8(dialog.GetTitle()).empty() ? name : name + "_" + toUtf8(dialog.GetTitle()));
            dialog.EndModal(wxID_CANCEL);
        });
        postFrameCommand(command);
        pumpEvents();
    }
}

/// The project's and the tools' menus, and the dialogs that their dialogs lead to.
TEST_P(WindowFit, EveryDialogOfTheMenusAndTheirFollowersFits)
{
    const eFit fit = [this](const wxWindow& window, const std::string& name) {
        expectFit(window, name);
        expectOnScreenAndReadable(window, GetParam(), nameOf(GetParam()) + " " + name);
    };

    visitDialog("save_project_as", fit, [] { postFrameCommand(kCommandSaveProjectAs); });
    visitDialog(
        "project_selector", fit, [] { postFrameCommand(kCommandNewOpenProject); },
        [&](wxDialog& selector) {
            visitDialog("new_project_location", fit, [&] { pressButton(selector, kFirstTypeTextId); });
        });
    visitDialog(
        "lap_method", fit, [] { postFrameCommand(kCommandLapEditor); },
        [&](wxDialog& method) {
            // The lap editor opens once the method is chosen.
            onNextDialog([&](wxDialog& editor) {
                fit(editor, "lap_editor");
                editor.EndModal(wxID_CANCEL);
            });
            method.EndModal(wxID_OK);
        });
    visitDialog(
        "maths_editor", fit, [] { postFrameCommand(kCommandMathsEditor); },
        [&](wxDialog& tree) {
            for (const eMathKindLook& look : kMathKinds) {
                visitDialog(std::string("maths_new_") + look.label, fit,
                            [&] { runDialogCommand(tree, eMathTree::kFirstNewElement + static_cast<int>(look.kind)); });
            }
        });
}

/// The graph log's tools, its menu "More commands..." and its commands on the current graph.
TEST_P(WindowFit, EveryDialogOfTheGraphLogFits)
{
    const eFit fit = [this](const wxWindow& window, const std::string& name) {
        expectFit(window, name);
        expectOnScreenAndReadable(window, GetParam(), nameOf(GetParam()) + " " + name);
    };
    auto* graphs = dynamic_cast<eGraphLogWindow*>(showPaneOfType("GraphLog"));
    ASSERT_NE(graphs, nullptr);
    ASSERT_NE(graphs->activeTab(), nullptr);

    visitDialog("graph_export_csv", fit, [&] { clickTool(*graphs, "Export to CSV"); });
    visitDialog("graph_x_axis", fit, [&] { clickTool(*graphs, "Axis properties"); });
    visitDialog("graph_auto_export", fit, [&] { showAutoExportWizard(*graphs); });
    visitDialog("graph_conditional_log", fit, [] { showConditionalLogDialog(); });
    for (const auto& [action, name] : std::vector<std::pair<eKey, std::string>>{
             {eKEY_GRAPH_LOG_ADD_BOOKMARK, "graph_add_bookmark"},
             {eKEY_GRAPH_LOG_CHANGE_CHANNEL, "graph_change_channel"},
             {eKEY_GRAPH_LOG_AXIS_PROPERTIES, "graph_axis_properties"},
         })
        visitDialog(name, fit, [&, action = action] { graphs->perform(action); });
    visitPaletteEditor(*graphs, fit, "graph_palette_editor", fit);
}

namespace {

/// The graphs of the synchronisation graph's active tab, each with room for a legend row and two numbers of its
/// scale, where its scroll bar shows them.
void expectSyncGraphReads(const eVideoGraphTimeline& timeline, const std::string& where)
{
    const eGraphLogWindow& graphs = timeline.graphWindow();
    ASSERT_NE(graphs.canvas().activeDrawer(), nullptr) << where;
    const eGraphTab& tab = graphs.canvas().activeDrawer()->tab();
    // Each graph as it reads once scrolled into sight.
    eGraphView view = graphs.canvas().view();
    view.rowsInSight = {};
    eGraphTab laidOut = tab;
    layoutGraphs(laidOut, view);
    for (int graph = 0; graph < tab.graphCount(); ++graph) {
        const std::string which = where + " synchronisation graph " + std::to_string(graph);
        EXPECT_GE(graphRect(laidOut, view, graph).height, legendRowHeight()) << which;
        const std::vector<wxString> numbers = leftScaleNumbers(tab, view, graph);
        EXPECT_GE(numbers.size(), 2U) << which << ": "
                                      << toUtf8(wxJoin(wxArrayString(numbers.size(), numbers.data()), ' '));
    }
}

eVideoWindow* shownVideoPane()
{
    for (eContainerPane* pane : theChildrenManager.livePanes()) {
        if (auto* video = dynamic_cast<eVideoWindow*>(pane); video && video->IsShownOnScreen())
            return video;
    }
    return nullptr;
}

/// A video of the road on the log's time line while the test runs.
class eRoadVideo {
public:
    eRoadVideo()
    {
        initLibVlc();
        EXPECT_TRUE(theVideoFiles.addFile(makeRoadVideo("onboard.mp4", 120), false));
        theVideoFiles.shiftAll(theVideoFiles.getStartTime(), 0);
    }
    ~eRoadVideo() { theVideoFiles.clear(); }
    eRoadVideo(const eRoadVideo&) = delete;
    eRoadVideo& operator=(const eRoadVideo&) = delete;
};

}  // namespace

/// The video pane in a quarter of the screen while the user synchronises a video by hand: the picture, the
/// synchronisation graph and the offset controls; then the summary of the offsets that an automatic synchronisation
/// found. On a laptop's screen at 200 % text a quarter is lower than the picture, the controls and the graph's least
/// heights together, and the pane scrolls below its caption.
TEST_P(WindowFit, TheVideoSynchronisationFits)
{
    const eRoadVideo video;
    ASSERT_FALSE(theVideoFiles.empty());
    showDesktop("Quarters");
    eVideoWindow* pane = shownVideoPane();
    ASSERT_NE(pane, nullptr);
    clickTool(*pane, "Synchronize video");
    ASSERT_TRUE(theVideoFiles.manualSync);
    for (int beat = 0; beat < 20; ++beat)
        pumpEvents();
    if (GetParam().width >= 1920 || GetParam().dpi < 192) {
        expectFit(*pane, "video_manual_sync");
        const std::vector<eVideoGraphTimeline*> timelines = findChildren<eVideoGraphTimeline>(*pane);
        ASSERT_EQ(timelines.size(), 1U);
        expectSyncGraphReads(*timelines.front(), nameOf(GetParam()) + " video_manual_sync");
    } else {
        saveScreenshot(*pane, nameOf(GetParam()) + "_video_manual_sync");
        // Too low for all of it: the pane scrolls, with its bar in sight, rather than squeeze the picture or the
        // graph, which keeps every graph readable.
        const std::vector<wxScrollBar*> bars = findChildren<wxScrollBar>(*pane);
        EXPECT_TRUE(std::ranges::any_of(bars, [](const wxScrollBar* bar) {
            return bar->GetName() == "bodyScrollBar" && bar->IsShown();
        })) << nameOf(GetParam());
        const std::vector<eVideoGraphTimeline*> timelines = findChildren<eVideoGraphTimeline>(*pane);
        ASSERT_EQ(timelines.size(), 1U);
        expectSyncGraphReads(*timelines.front(), nameOf(GetParam()) + " video_manual_sync");
        int pictureHeight = 0;
        for (const eVideoPanel* panel : findChildren<eVideoPanel>(*pane))
            pictureHeight = std::max(pictureHeight, panel->IsShown() ? panel->GetSize().y : 0);
        constexpr int kLeastPicture = 150;
        EXPECT_GE(pictureHeight, kLeastPicture) << nameOf(GetParam());
    }
    clickTool(*pane, "Synchronize video");
    EXPECT_FALSE(theVideoFiles.manualSync);

    std::vector<eSyncCandidate> candidates;
    for (const auto& [lag, correlation, offset] : std::vector<std::tuple<int, double, double>>{
             {12, 0.995, -83456.7}, {-3, 0.949, 5000}, {0, 0.61, -120.5}, {40, 0.25, 6'000'000}, {7, -0.1, 1}}) {
        candidates.push_back(
            {.lag = lag, .correlation = correlation, .offsetMs = offset, .path = theVideoFiles.files().front().path});
    }
    wxWeakRef<eVideoSynchSummary> summary = new eVideoSynchSummary(frame, candidates);
    summary->Show();
    ASSERT_TRUE(waitUntil([&] { return summary->IsShownOnScreen(); }));
    pumpEvents();
    expectFit(*summary, "video_sync_summary");
    expectOnScreenAndReadable(*summary, GetParam(), nameOf(GetParam()) + " video_sync_summary");
    summary->Destroy();
    pumpEvents();
}

/// The map's reference track tools.
TEST_P(WindowFit, EveryDialogOfTheMapFits)
{
    const eFit fit = [this](const wxWindow& window, const std::string& name) {
        expectFit(window, name);
        expectOnScreenAndReadable(window, GetParam(), nameOf(GetParam()) + " " + name);
    };
    eContainerPane* map = showPaneOfType("Track");
    ASSERT_NE(map, nullptr);
    visitDialog("track_wizard", fit, [&] { clickTool(*map, "Reference track wizard"); });
    visitDialog("track_editor", fit, [&] { clickTool(*map, "Edit reference track"); });
}

// The windows that the frame opens outside its menus' dialogs: the project type's choice, the manual, the thanks, the
// error window, the coach mode and the file dialogs. Each at every text scale and screen, in both schemes.

namespace {

/// The top-level window of that type that is shown, if any.
template <typename Window>
Window* shownTopLevel()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* match = dynamic_cast<Window*>(window); match && match->IsShown())
            return match;
    }
    return nullptr;
}

class WindowFitOthers : public WindowFit {
protected:
    void expectFitsAndReads(const wxWindow& window, const std::string& name)
    {
        expectFit(window, name);
        expectOnScreenAndReadable(window, GetParam(), nameOf(GetParam()) + " " + name);
    }

    /// A window that is no dialog: shown at once, no larger than the screen, and saved as a picture. A window that
    /// the program does not place itself is centred on the virtual display, which may be larger than the case's.
    void expectShownWithin(const wxWindow& window, const std::string& name)
    {
        EXPECT_TRUE(waitUntil([&] { return window.IsShownOnScreen(); })) << name;
        pumpEvents();
        expectNoLargerThanTheScreen(window.GetSize(), name);
        saveScreenshot(window, nameOf(GetParam()) + "_" + name);
    }

    /// The window of kind `Window` that the frame command shows, as `expectShownWithin` has it; then closed.
    template <typename Window>
    void expectCommandShowsWithin(int command, const std::string& name)
    {
        postFrameCommand(command);
        pumpEvents();
        auto* window = shownTopLevel<Window>();
        ASSERT_NE(window, nullptr) << name;
        expectShownWithin(*window, name);
        window->Destroy();
        pumpEvents();
    }

    static void expectNoLargerThanTheScreen(const wxSize& size, const std::string& name)
    {
        EXPECT_TRUE(size.x <= GetParam().width && size.y <= GetParam().height)
            << nameOf(GetParam()) << " " << name << ": " << size.x << "x" << size.y;
    }
};

/// The lines "NAME=value" that a command prints.
std::map<std::string, long> shellValues(const std::string& command)
{
    std::map<std::string, long> values;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return values;
    char line[128];
    while (fgets(line, sizeof line, pipe)) {
        const std::string text(line);
        if (const std::size_t equals = text.find('='); equals != std::string::npos)
            values[text.substr(0, equals)] = std::atol(text.c_str() + equals + 1);
    }
    pclose(pipe);
    return values;
}

/// The shown window of that title as the window manager has it, its X window and its area on the screen: the
/// toolkit's own file dialogs tell the program nothing of their size. (xdotool counts the frame's title bar twice in
/// the place of a framed window; xwininfo gives it as the screen has it.)
std::pair<long, wxRect> windowTitled(const std::string& title)
{
    const std::string command = "w=$(xdotool search --onlyvisible --name '^" + title +
                                "$' | head -n 1); [ -n \"$w\" ] && echo WINDOW=$w && xwininfo -id $w | awk -F: "
                                "'/Absolute upper-left X/ {print \"X=\" $2} /Absolute upper-left Y/ {print \"Y=\" $2} "
                                "/Width/ {print \"WIDTH=\" $2} /Height/ {print \"HEIGHT=\" $2}'";
    std::map<std::string, long> values;
    (void)waitUntil([&] {
        values = shellValues(command);
        return values["WIDTH"] > 0;
    });
    const auto value = [&](const char* name) { return static_cast<int>(values[name]); };
    return {values["WINDOW"], {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")}};
}

void saveWindowPicture(long window, const std::string& name)
{
    wxString folder;
    if (!wxGetEnv("TRACEMILL_SCREENSHOTS", &folder) || window == 0)
        return;
    wxMilliSleep(400);  // the dialog draws its contents after it shows
    pumpEvents();
    const wxString command = wxString::Format("import -window %ld '%s.png'", window, joinPath(folder, name));
    EXPECT_EQ(std::system(toUtf8(command).c_str()), 0);
}

}  // namespace

TEST_P(WindowFitOthers, EveryOtherWindowOfTheFrameFits)
{
    const eFit fit = [this](const wxWindow& window, const std::string& name) { expectFitsAndReads(window, name); };

    visitDialog("type_selector", fit, [this] { eTypeSelector(frame).ShowModal(); });
    visitDialog("error_window", fit, [this] {
        // As the test runner shows its results.
        eErrorWindow window(frame, wxID_ANY, "eTestExplorer", wxDefaultPosition, {1000, 800},
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        centreInWorkArea(&window);
        window.setText("Graph log: the cursor moved 3 samples too far\nLap editor: lap 2 expected 1:15.200\n");
        window.ShowModal();
    });
    // The toolkit's own file dialogs, as the program asks for a file. The toolkit sizes them from the text and from
    // the size that the last one had: the program keeps them within the work area of the case.
    const eFit fileFit = [](const wxWindow& dialog, const std::string& name) {
        // The window manager gives it the program's size a moment after it shows.
        const auto* files = dynamic_cast<const wxFileDialogBase*>(&dialog);
        ASSERT_NE(files, nullptr) << name;
        const std::string title = toUtf8(files->GetMessage());
        ASSERT_FALSE(title.empty()) << name;
        std::pair<long, wxRect> found;
        (void)waitUntil([&] {
            found = windowTitled(title);
            return workArea().Contains(found.second);
        });
        const auto [window, area] = found;
        EXPECT_FALSE(area.IsEmpty()) << name;
        EXPECT_TRUE(workArea().Contains(area)) << nameOf(GetParam()) << " " << name << ": " << area.width << "x"
                                               << area.height << " at " << area.x << "," << area.y;
        saveWindowPicture(window, nameOf(GetParam()) + "_" + name);
    };
    visitDialog("open_file", fileFit, [] { postFrameCommand(kCommandOpenLog); });
    visitDialog("save_file", fileFit, [] { postFrameCommand(kCommandExportDesktops); });

    ASSERT_TRUE(showHelpTopic(frame, "graphLog"));
    ASSERT_TRUE(waitUntil([] { return theHelp.isShown(); }));
    auto* manual = shownTopLevel<wxHtmlHelpFrame>();
    ASSERT_NE(manual, nullptr);
    expectShownWithin(*manual, "manual");
    // A frame's status bar lies below its client area.
    for (const wxWindow* part : manual->GetChildren()) {
        if (dynamic_cast<const wxStatusBar*>(part))
            continue;
        eFitChecker checker(nameOf(GetParam()) + " manual");
        checker.check(*part);
        EXPECT_THAT(checker.problems(), testing::IsEmpty());
    }
    // Its tools are drawn for the text scale, as the program's other tools are: the toolkit's own art would be
    // small beside the text, or blurred where it is stretched.
    const wxToolBar* tools = manual->GetHelpWindow()->GetToolBar();
    ASSERT_NE(tools, nullptr);
    const wxSize side = theIconRegistry.getBitmap("help").GetSize();
    EXPECT_GE(side.y, 16 * GetParam().dpi / 96);
    EXPECT_EQ(tools->GetToolBitmapSize(), side) << nameOf(GetParam());
    for (int position = 0; position < static_cast<int>(tools->GetToolsCount()); ++position) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(position);
        if (!tool->IsSeparator())
            EXPECT_EQ(tool->GetNormalBitmap().GetSize(), side)
                << nameOf(GetParam()) << " manual tool " << toUtf8(tool->GetShortHelp());
    }
    theHelp.reset();

    expectCommandShowsWithin<wxSplashScreen>(kCommandContributors, "contributors");
    expectCommandShowsWithin<eCoachMode>(kCommandCoachMode, "coach_mode");
}

/// Coach mode's strip of colour buttons and caption takes the room of the frame's menu and tool bars: its picture
/// shows every tab of the desktops and of the graph log and every pane's title as the frame does, where it does.
TEST_P(WindowFitOthers, CoachModesStripCoversNoTabNorTitle)
{
    const std::string where = nameOf(GetParam());
    std::vector<std::pair<std::string, wxRect>> parts;
    const wxPoint origin = capturedArea(*frame).GetPosition();
    for (const eTabWindow* tabs : findChildren<eTabWindow>(*frame)) {
        if (tabs->IsShownOnScreen())
            parts.emplace_back("tabs", tabs->GetScreenRect());
    }
    for (const eContainerPaneCaption* caption : findChildren<eContainerPaneCaption>(*frame)) {
        const auto* pane = dynamic_cast<const eContainerPane*>(caption->GetParent());
        if (caption->IsShownOnScreen() && pane)
            parts.emplace_back("the title " + toUtf8(pane->title()), caption->GetScreenRect());
    }
    ASSERT_GE(parts.size(), 5U) << where;
    // A frame just resized draws nothing until it has laid itself out: its tabs show once it has.
    const wxRect tabs(parts.front().second.GetPosition() - origin, parts.front().second.GetSize());
    wxImage program;
    EXPECT_TRUE(waitUntil([&] {
        program = captureWindow(frame);
        const wxRect row = program.IsOk() ? wxRect(program.GetSize()).Intersect(tabs) : wxRect();
        if (row.IsEmpty())
            return false;
        const int y = row.y + row.height / 2;
        const wxColour first(program.GetRed(row.x, y), program.GetGreen(row.x, y), program.GetBlue(row.x, y));
        for (int x = row.GetLeft(); x <= row.GetRight(); ++x) {
            if (differs(program, x, y, first))
                return true;
        }
        return false;
    })) << where;

    const wxRect pictured = capturedArea(*frame);
    postFrameCommand(kCommandCoachMode);
    pumpEvents();
    const wxWeakRef<eCoachMode> coach = shownTopLevel<eCoachMode>();
    ASSERT_NE(coach, nullptr);
    // It lies exactly over the frame, and arranges its strip for that size, over a few turns of the loop. A frame that
    // the window manager was still placing when its picture was taken makes the comparison below meaningless.
    const auto describe = [](const wxRect& rect) {
        return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).ToStdString();
    };
    EXPECT_TRUE(waitUntil([&] { return coach->IsShownOnScreen() && capturedArea(*coach) == capturedArea(*frame); }))
        << where << ": coach mode at " << describe(capturedArea(*coach)) << " over a frame at "
        << describe(capturedArea(*frame));
    ASSERT_EQ(capturedArea(*frame), pictured) << where << ": the frame moved from " << describe(pictured);
    for (int turn = 0; turn < 5; ++turn)
        pumpEvents();
    const wxImage board = captureWindow(coach);
    ASSERT_TRUE(program.IsOk() && board.IsOk() && board.GetSize() == program.GetSize()) << where;
    saveScreenshot(*coach, where + "_coach_mode_strip");
    coach->Destroy();
    pumpEvents();

    // Inside the red frame around the board.
    const wxRect inside = wxRect(board.GetSize()).Deflate(6);
    for (const auto& [name, onScreen] : parts) {
        const wxRect rect = wxRect(onScreen.GetPosition() - origin, onScreen.GetSize()).Intersect(inside);
        int unlike = 0;
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y) {
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
                unlike += differs(board, x, y, {program.GetRed(x, y), program.GetGreen(x, y), program.GetBlue(x, y)});
        }
        EXPECT_LE(unlike * 100, rect.width * rect.height)
            << where << ": " << unlike << " pixels of " << name << " at " << rect.x << "," << rect.y << " "
            << rect.width << "x" << rect.height << " differ from the program's";
    }
}

namespace {

int columnsWidth(const wxTreeListCtrl2& list)
{
    int total = 0;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        total += list.IsColumnShown(column) ? list.GetColumnWidth(column) : 0;
    return total;
}

}  // namespace

/// The log manager's toggles stay in sight without a sideways scroll: the names give way first, down to the room
/// of their column's title.
TEST_P(WindowFitOthers, TheLogManagerShowsItsTogglesWithoutScrolling)
{
    const std::vector<wxTreeListCtrl2*> lists = findChildren<wxTreeListCtrl2>(*frame->sidePanelPane());
    ASSERT_EQ(lists.size(), 1U);
    const wxTreeListCtrl2& list = *lists.front();
    const auto room = [&] { return list.GetMainWindow()->GetClientSize().x; };
    (void)waitUntil([&] { return columnsWidth(list) <= room(); });
    EXPECT_LE(columnsWidth(list), room()) << nameOf(GetParam());
    EXPECT_GE(list.GetColumnWidth(0), textExtent(list, list.GetColumnText(0)).x) << nameOf(GetParam());
    // The times give way before the names, down to their widest text: a lap's name, a level below its log's, reads
    // whole beside them.
    int widestTime = 0;
    for (wxTreeItemId item = list.GetNext(list.GetRootItem()); item.IsOk(); item = list.GetNext(item)) {
        widestTime = std::max(widestTime, textExtent(list, list.GetItemText(item, 1)).x);
        if (list.GetItemParent(item) != list.GetRootItem())
            EXPECT_LE(2 * list.GetIndent() + textExtent(list, list.GetItemText(item, 0)).x, list.GetColumnWidth(0))
                << nameOf(GetParam()) << ": " << toUtf8(list.GetItemText(item, 0));
    }
    EXPECT_GE(list.GetColumnWidth(1), widestTime) << nameOf(GetParam());
    saveScreenshot(*frame->sidePanelPane(), nameOf(GetParam()) + "_log_manager");
}

/// The variables inspector in a narrow pane: its names read differently from one another, the bit rows of a channel
/// too; their column is no wider than the pane or its widest name; the values are reached with the scroll bar; and
/// the usual width is what is kept with the desktop while the user has set none.
TEST_P(WindowFitOthers, TheInspectorsNamesReadApartInANarrowPane)
{
    showDesktop("Narrow");
    eContainerPane* pane = nullptr;
    for (eContainerPane* each : theChildrenManager.livePanes()) {
        if (each->IsShownOnScreen() && each->typeName() == "ChannelsInspector")
            pane = each;
    }
    ASSERT_NE(pane, nullptr);
    const std::vector<wxListCtrl*> lists = findChildren<wxListCtrl>(*pane);
    ASSERT_EQ(lists.size(), 1U);
    const wxListCtrl& list = *lists.front();
    ASSERT_GT(list.GetItemCount(), 0);
    eFitChecker checker(nameOf(GetParam()) + " inspector");
    (void)waitUntil([&] {
        checker = eFitChecker(nameOf(GetParam()) + " inspector");
        checker.check(list);
        return checker.problems().empty();
    });
    EXPECT_THAT(checker.problems(), testing::IsEmpty());
    int widest = 0;
    for (int item = 0; item < list.GetItemCount(); ++item)
        widest = std::max(widest, textExtent(list, list.GetItemText(item, 0)).x);
    const int width = list.GetColumnWidth(0);
    EXPECT_GE(width, textExtent(list, "Name").x) << nameOf(GetParam());
    EXPECT_LE(width, std::max(list.GetClientSize().x, widest + 2 * list.GetCharHeight())) << nameOf(GetParam());
    EXPECT_TRUE(canScroll(list, wxHORIZONTAL)) << nameOf(GetParam());
    ePaneSettings settings;
    pane->saveSettings(settings);
    EXPECT_EQ(settings.getInt("cw.name", 0, 0, 10000), 120) << nameOf(GetParam());
    saveScreenshot(*pane, nameOf(GetParam()) + "_variables_inspector");
}

/// The palette editor in the look of the other dialogs: each colour, the selected one too, stands out from the list's
/// ground as the scheme draws it, on rows as high as a line of text.
TEST_P(WindowFitOthers, ThePaletteEditorShowsEveryColourInTheSchemesLook)
{
    auto* graphs = dynamic_cast<eGraphLogWindow*>(showPaneOfType("GraphLog"));
    ASSERT_NE(graphs, nullptr);
    const auto look = [this](const wxWindow& editor, const std::string& name) {
        expectFitsAndReads(editor, name);
        EXPECT_EQ(toRgb(editor.GetBackgroundColour()), toRgb(kWindowBackground())) << nameOf(GetParam());
        const std::vector<wxVListBox*> lists = findChildren<wxVListBox>(editor);
        ASSERT_EQ(lists.size(), 1U);
        wxVListBox& list = *lists.front();
        ASSERT_GE(list.GetSelection(), 0);
        const wxImage image = captureWindow(&list);
        ASSERT_TRUE(image.IsOk());
        const eRgb ground = toRgb(mostCommonColour(image));
        EXPECT_EQ(ground, toRgb(kControlBackground())) << nameOf(GetParam());
        for (std::size_t row = 0; row < list.GetItemCount(); ++row) {
            const wxRect rect = list.GetItemRect(row).Intersect(wxRect(image.GetSize()));
            EXPECT_GE(rect.height, textExtent(list, "Mg").y) << nameOf(GetParam()) << " row " << row;
            double most = 1;
            for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y) {
                const int x = rect.x + rect.width / 2;
                most = std::max(most,
                                contrastRatio({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}, ground));
            }
            // What a coloured mark needs to stand out from its ground.
            constexpr double kLeastMarkContrast = 3;
            EXPECT_GE(most, kLeastMarkContrast)
                << nameOf(GetParam()) << " colour " << row
                << (static_cast<int>(row) == list.GetSelection() ? ", the selected one" : "");
        }
    };
    visitPaletteEditor(
        *graphs, [](const wxWindow&, const std::string&) {}, "palette_editor", look);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitOthers, testing::ValuesIn(kEveryScreen),
                         [](const testing::TestParamInfo<eFitCase>& info) { return nameOf(info.param); });

// The channel editor on screens too low for all its parts at their ordinary heights.

namespace {

class WindowFitChannelEditor : public WindowFitOthers {};

}  // namespace

/// Every list shows a few rows and each view two lines at least; what the screen cannot show at once the body
/// scrolls to, while OK and Cancel stay in sight below it. Where everything fits, nothing scrolls.
TEST_P(WindowFitChannelEditor, ShowsEveryPartUsablyAndKeepsItsButtonsInSight)
{
    const std::string where = nameOf(GetParam());
    constexpr int kLeastRows = 4;
    constexpr int kLeastLines = 2;
    const auto look = [&](const wxWindow& editor, const std::string& name) {
        expectFitsAndReads(editor, name);
        int lists = 0;
        for (const wxListBox* list : findChildren<wxListBox>(editor)) {
            if (list->GetCount() < kLeastRows)
                continue;
            ++lists;
            EXPECT_GE(list->GetCountPerPage(), kLeastRows)
                << where << ": a list " << list->GetClientSize().y << " high";
        }
        EXPECT_GE(lists, 2) << where;
        const std::vector<wxRichTextCtrl*> views = findChildren<wxRichTextCtrl>(editor);
        EXPECT_EQ(views.size(), 2U) << where;
        for (const wxRichTextCtrl* view : views)
            EXPECT_GE(view->GetClientSize().y, kLeastLines * textExtent(*view, "Mg").y) << where << ": a view";

        const wxRect client(editor.ClientToScreen({0, 0}), editor.GetClientSize());
        for (const int id : {wxID_OK, wxID_CANCEL}) {
            const wxWindow* button = editor.FindWindow(id);
            ASSERT_NE(button, nullptr) << where;
            EXPECT_TRUE(button->IsShownOnScreen()) << where;
            EXPECT_FALSE(liesInAScrolledWindow(*button)) << where << ": button " << id << " scrolls away";
            EXPECT_TRUE(client.Contains(button->GetScreenRect())) << where << ": button " << id << " out of sight";
        }
        // The body that holds the lists reaches all of its content: by scrolling where it is lower than that.
        const wxListBox& list = *findChildren<wxListBox>(editor).front();
        std::vector<const wxWindow*> bodies;
        for (const wxWindow* parent = list.GetParent(); parent && parent != &editor; parent = parent->GetParent()) {
            if (isScrolled(*parent))
                bodies.push_back(parent);
        }
        ASSERT_EQ(bodies.size(), 1U) << where;
        const wxWindow& body = *bodies.front();
        const int beyond = body.GetSizer()->GetMinSize().y - body.GetClientSize().y;
        EXPECT_EQ(scrollBarFault(beyond, canScroll(body, wxVERTICAL)), "") << where;
        EXPECT_FALSE(canScroll(body, wxHORIZONTAL)) << where;
        // Where the screen is high enough, the editor shows everything at once.
        if (GetParam().height >= 1080)
            EXPECT_LE(beyond, 0) << where;
        // Scrolled to its end, the body shows the lists whole.
        auto* scrolled = dynamic_cast<wxScrollHelperBase*>(const_cast<wxWindow*>(&body));
        ASSERT_NE(scrolled, nullptr);
        scrolled->Scroll(0, body.GetSizer()->GetMinSize().y);
        pumpEvents();
        const wxRect shown(body.ClientToScreen({0, 0}), body.GetClientSize());
        for (const wxListBox* each : findChildren<wxListBox>(editor))
            EXPECT_TRUE(shown.Contains(each->GetScreenRect())) << where << ": a list scrolled to is cut";
        saveScreenshot(editor, where + "_" + name + "_scrolled");
    };
    visitDialog(
        "maths_editor", [](const wxWindow&, const std::string&) {}, [] { postFrameCommand(kCommandMathsEditor); },
        [&](wxDialog& tree) {
            visitDialog("channel_editor", look, [&] {
                runDialogCommand(tree, eMathTree::kFirstNewElement + static_cast<int>(eMathKind::Channel));
            });
        });
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitChannelEditor,
                         testing::Values(eFitCase{1366, 768, 96, true}, eFitCase{1366, 768, 144, false},
                                         eFitCase{1366, 768, 192, true}, eFitCase{1366, 768, 192, false},
                                         eFitCase{1920, 1080, 192, true}),
                         [](const testing::TestParamInfo<eFitCase>& info) { return nameOf(info.param); });
