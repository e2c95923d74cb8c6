#include "UI/Project/ProjectView.h"

#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Project/GraphNavigation.h"
#include "UI/Project/Lists.h"
#include "UI/Theme/Colours.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <set>

#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr eSchemeColour kBestLap{{80, 220, 100}, {0, 130, 30}};
constexpr eSchemeColour kDimmed{{125, 125, 125}, {140, 140, 140}};

constexpr std::array<eListColumn, 5> kColumns{{
    {"Lap", 85, wxALIGN_LEFT, 40},         // gives way first, so that the toggles stay in sight
    {"Time", 78, wxALIGN_RIGHT, 0, true},  // then the times and the toggles, down to what they show
    {"", 24, wxALIGN_CENTER, 0, true},
    {"", 24, wxALIGN_CENTER, 0, true},
    {"", 24, wxALIGN_CENTER, 0, true},
}};

enum eImage { kLogImage, kWarningImage, kOffImage, kBaseImage, kComparedImage, kIncludedImage, kExcludedImage };

/// The columns that are clicked, from `kBaseColumn` on.
struct eToggle {
    int command;
    const char* label;
    eImage onImage;
    eImage offImage;
};

constexpr std::array<eToggle, 3> kToggles{{
    {eProjectView::kToggleBase, "Base lap", kBaseImage, kOffImage},
    {eProjectView::kToggleCompared, "Compare lap", kComparedImage, kOffImage},
    {eProjectView::kToggleExcluded, "Exclude lap", kExcludedImage, kIncludedImage},
}};

int columnOf(const eToggle& toggle)
{
    return eProjectView::kBaseColumn + static_cast<int>(&toggle - kToggles.data());
}

const eToggle* toggleInColumn(int column)
{
    const int index = column - eProjectView::kBaseColumn;
    return index >= 0 && index < std::ssize(kToggles) ? &kToggles[index] : nullptr;
}

/// A disc, or without a colour a ring.
wxBitmap markerBitmap(wxSize size, const wxColour& fill = {})
{
    wxImage image(size);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), size.x * size.y, wxALPHA_TRANSPARENT);
    {
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
        context->SetPen(wxPen(kDimmed()));
        context->SetBrush(fill.IsOk() ? wxBrush(fill) : *wxTRANSPARENT_BRUSH);
        const double margin = size.x / 8.0;
        context->DrawEllipse(margin, margin, size.x - 2 * margin - 1, size.y - 2 * margin - 1);
    }
    return image;
}

bool appliesTo(int command, const eLogRow& row)
{
    switch (command) {
    case eProjectView::kMoveUp: return row.file > 0;
    case eProjectView::kMoveDown: return row.file >= 0 && row.file + 1 < theLogStore.fileCount();
    case eProjectView::kZoom: return row.file >= 0;
    case eProjectView::kToggleBase:
    case eProjectView::kToggleCompared: return row.kind == eLogRowKind::Lap;
    case eProjectView::kToggleExcluded: return !row.isLog();
    default: return true;
    }
}

eLapRole roleOf(int command)
{
    return command == eProjectView::kToggleBase ? eLapRole::Base : eLapRole::Compared;
}

bool isOn(const eToggle& toggle, const eLogRow& row)
{
    return toggle.command == eProjectView::kToggleExcluded ? row.isExcluded
                                                           : lapHasRole(row.lap, roleOf(toggle.command));
}

void toggleRole(int lap, eLapRole role)
{
    const bool wasComparing = theLogStore.lapComparisonActive;
    toggleLapRole(lap, role);
    if (wasComparing || theLogStore.lapComparisonActive)
        showLapChoiceInGraph(role == eLapRole::Base ? theLogStore.comparedLap : theLogStore.baseLap);
}

void removeLogOf(const eLogRow& row)
{
    if (row.kind == eLogRowKind::UnloadedLog)
        theProjectManager.forgetUnloadedLog(row.path);
    else
        theProjectManager.removeLog(row.file);
}

void run(int command, const eLogRow& row)
{
    if (!appliesTo(command, row))
        return;
    switch (command) {
    case eProjectView::kMoveUp: theProjectManager.swapLogWithNext(row.file - 1); break;
    case eProjectView::kMoveDown: theProjectManager.swapLogWithNext(row.file); break;
    case eProjectView::kRemove: removeLogOf(row); break;
    case eProjectView::kZoom: showRowInGraph(row); break;
    case eProjectView::kToggleExcluded: toggleExclusion(row.exclusion()->first, row.exclusion()->second); break;
    default: toggleRole(row.lap, roleOf(command)); break;
    }
}

/// Whether both stand for one thing, even if its log has moved.
bool isSameRow(const eLogRow& a, const eLogRow& b)
{
    return a.kind == b.kind && a.path == b.path && (a.isLog() || a.label == b.label);
}

}  // namespace

eProjectView::eProjectView(wxWindow* parent) : eContainerPane(parent)
{
    SetId(kLogManagerId);
    setClosable(false);
    createCaption("Log Manager", "logManager");
    setRebuildTriggers({eChange::Project, eChange::Laps, eChange::Store, eChange::Palette});

    addTool(kMoveUp, "Move log up", "moveUp", [this] { runOnSelected(kMoveUp); });
    addTool(kMoveDown, "Move log down", "moveDown", [this] { runOnSelected(kMoveDown); });
    addTool(kRemove, "Remove log", "lqx_delete", [this] { runOnSelected(kRemove); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { runOnSelected(event.GetId()); }, kZoom, kToggleExcluded);

    m_tree = makeList(this, kColumns, kNameColumn, wxTR_HAS_BUTTONS);
    m_tree->SetFullRowHighlight(true);
    setContent(m_tree);
    m_tree->Bind(wxEVT_LEFT_DOWN, &eProjectView::onLeftButton, this);
    m_tree->Bind(wxEVT_LEFT_DCLICK, &eProjectView::onLeftButton, this);
    m_tree->Bind(wxEVT_MOTION, &eProjectView::onMotion, this);
    m_tree->GetMainWindow()->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        event.Skip();
        showTip({});
    });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { updateTools(); });
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { runOnSelected(kZoom); });
    m_tree->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent&) { showMenu(); });
    eProjectView::applyColourScheme();
}

void eProjectView::applyColourScheme()
{
    eContainerPane::applyColourScheme();
    applyListColours(*m_tree);
    const wxBitmap& log = theIconRegistry.getBitmap("log");
    const wxBitmap& excluded = theIconRegistry.getBitmap("projectViewExclude");
    const wxSize size = log.GetSize();
    setListImages(*m_tree,
                  std::array{log, theIconRegistry.getBitmap("warning"), markerBitmap(size),
                             markerBitmap(size, kBaseLapMark()), markerBitmap(size, kComparedLapMark()),
                             wxBitmap(excluded.ConvertToImage().ConvertToGreyscale().ChangeLightness(80)), excluded});
    for (const eToggle& toggle : kToggles)
        m_tree->SetColumnImage(columnOf(toggle), toggle.onImage);
}

void eProjectView::rebuild(eChangeSet)
{
    std::vector<eLogRow> rows = listLogRows();
    if (!std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(), isSameRow))
        fillTree(rows);
    m_rows = std::move(rows);
    for (std::size_t position = 0; position < m_rows.size(); ++position)
        showRow(m_rows[position], m_items[position]);
    fitListColumns(*m_tree);
    updateTools();
}

/// What was selected or collapsed stays so.
void eProjectView::fillTree(const std::vector<eLogRow>& rows)
{
    const std::optional<eLogRow> selected = selectedRow();
    std::set<wxString> collapsed;
    for (std::size_t position = 0; position < m_rows.size(); ++position) {
        if (m_tree->HasChildren(m_items[position]) && !m_tree->IsExpanded(m_items[position]))
            collapsed.insert(m_rows[position].path);
    }

    m_rows = rows;
    m_items.clear();
    refillList(*m_tree, [&](const wxTreeItemId& root) {
        wxTreeItemId log;
        for (const eLogRow& row : rows) {
            m_items.push_back(appendListRow(*m_tree, row.isLog() ? root : log, std::ssize(m_items), {}));
            if (row.isLog())
                log = m_items.back();
            else if (!collapsed.contains(row.path))
                m_tree->Expand(log);
            if (selected && isSameRow(*selected, row))
                m_tree->SelectItem(m_items.back());
        }
    });
}

void eProjectView::showRow(const eLogRow& row, const wxTreeItemId& item)
{
    const bool isUnloaded = row.kind == eLogRowKind::UnloadedLog;
    m_tree->SetItemText(item, kNameColumn, row.label);
    m_tree->SetItemText(item, kTimeColumn, row.time);
    m_tree->SetItemBold(item, row.isBest || row.kind == eLogRowKind::Log);
    m_tree->SetItemTextColour(item, row.isExcluded || isUnloaded ? kDimmed() : row.isBest ? kBestLap() : kTextColour());
    if (row.isLog())
        m_tree->SetItemImage(item, kNameColumn, isUnloaded ? kWarningImage : kLogImage);
    for (const eToggle& toggle : kToggles) {
        if (appliesTo(toggle.command, row))
            m_tree->SetItemImage(item, columnOf(toggle), isOn(toggle, row) ? toggle.onImage : toggle.offImage);
    }
}

void eProjectView::updateTools()
{
    const std::optional<eLogRow> row = selectedRow();
    for (const int command : {kMoveUp, kMoveDown, kRemove})
        toolBar().EnableTool(command, row && appliesTo(command, *row));
}

std::optional<eLogRow> eProjectView::rowOf(const wxTreeItemId& item) const
{
    const int position = listRowOf(*m_tree, item);
    return position < 0 ? std::nullopt : std::optional(m_rows[position]);
}

std::optional<eLogRow> eProjectView::selectedRow() const
{
    return rowOf(m_tree->GetSelection());
}

void eProjectView::runOnSelected(int command)
{
    rebuildIfStale();
    if (const std::optional<eLogRow> row = selectedRow(); row && !isStale())
        run(command, *row);
}

void eProjectView::onLeftButton(wxMouseEvent& event)
{
    rebuildIfStale();
    const eTreeHit hit = m_tree->GetMainWindow()->hitTest(event.GetPosition());
    const std::optional<eLogRow> row = rowOf(hit.item);
    const eToggle* toggle = toggleInColumn(hit.column);
    if (!row || !toggle || !appliesTo(toggle->command, *row) || isStale())
        event.Skip();
    else
        run(toggle->command, *row);
}

void eProjectView::onMotion(wxMouseEvent& event)
{
    event.Skip();
    wxTreeListMainWindow2& window = *m_tree->GetMainWindow();
    const eTreeHit hit = window.hitTest(event.GetPosition());
    const std::optional<eLogRow> row = rowOf(hit.item);
    const eToggle* toggle = toggleInColumn(hit.column);
    wxString tip;
    if (row && row->isLog())
        tip = row->path;
    else if (row && toggle && appliesTo(toggle->command, *row))
        tip = toggle->label;
    showTip(tip);
}

void eProjectView::showTip(const wxString& tip)
{
    // An empty tip would leave the one shown where it is, over the rows below it or over a menu.
    wxWindow& window = *m_tree->GetMainWindow();
    if (tip == window.GetToolTipText())
        return;
    if (tip.empty())
        window.UnsetToolTip();
    else
        window.SetToolTip(tip);
}

void eProjectView::showMenu()
{
    const std::optional<eLogRow> row = selectedRow();
    if (!row)
        return;
    wxMenu menu;
    const auto append = [&](int command, const wxString& label, const wxString& iconName) {
        appendMenuItem(menu, command, label, iconName)->Enable(appliesTo(command, *row));
    };
    append(kZoom, row->isLog() ? "Zoom to log" : "Zoom to lap", "zoomExtent");
    for (const eToggle& toggle : kToggles) {
        if (appliesTo(toggle.command, *row))
            menu.AppendCheckItem(toggle.command, toggle.label)->Check(isOn(toggle, *row));
    }
    menu.AppendSeparator();
    append(kMoveUp, "Move log up", "moveUp");
    append(kMoveDown, "Move log down", "moveDown");
    append(kRemove, "Remove log", "lqx_delete");
    showTip({});
    PopupMenu(&menu);
}
