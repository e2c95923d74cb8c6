#include "Application/KeysWizardDialog.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

enum eColumn { kNameColumn, kShortcutColumn, kActionColumn, kColumnCount };

constexpr int kWidth = 599;
constexpr int kHeight = 687;
constexpr int kBorder = 5;
constexpr int kButtonGap = 20;
constexpr int kColumnWidth = 200;
constexpr int kLabelHeight = 30;
constexpr eRgb kGridLineColour{70, 70, 70};

int actionOfRow(const wxGrid& grid, int row)
{
    return parseIntegerText(grid.GetCellValue(row, kActionColumn));
}

bool askYesNo(const wxString& question)
{
    return showMessageBox(question, wxYES_NO | wxCENTRE) == wxYES;
}

/// Binds the keys if the rules allow it; keys that another action has, only if the user takes them over.
void tryToBind(int action, const eKeyChord& chord)
{
    eKeyBinding& binding = theKeyBindings.entry(action);
    if (!eKeyBindings::isAllowed(binding.group == eKeyGroup::Menu, chord)) {
        showMessageBox("You cannot assign one-key shortcuts other than F1-F12 to menu items. "
                       "Use a modifier such as: control, alt or shift.");
        return;
    }
    const int holder = theKeyBindings.find(chord, binding.group);
    if (holder == eKeyBindings::kReserved) {
        showMessageBox("This shortcut is reserved. Please use a different combination.");
        return;
    }
    if (holder != eKeyBindings::kNotFound && holder != action) {
        eKeyBinding& other = theKeyBindings.entry(holder);
        if (!askYesNo(eKeyBindings::keyText(other) + " is already assigned to " + other.name +
                      ". \nDo you want to take over?"))
            return;
        other.clear();
    }
    binding.setChord(chord);
}

/// Keeps the current cell in the shortcut column, with its whole row selected.
void onSelectCell(wxGrid& grid, wxGridEvent& event)
{
    if (event.GetCol() == kShortcutColumn) {
        grid.SelectRow(event.GetRow());
        return;
    }
    event.Veto();
    grid.SetGridCursor(event.GetRow(), kShortcutColumn);
}

void setupGrid(wxGrid& grid)
{
    grid.CreateGrid(0, kColumnCount, wxGrid::wxGridSelectRows);
    grid.SetColLabelValue(kNameColumn, "Name");
    grid.SetColLabelValue(kShortcutColumn, "Shortcut");
    grid.SetColLabelValue(kActionColumn, "ID");
    grid.SetColLabelSize(scaledY(kLabelHeight));
    grid.SetColSize(kShortcutColumn, scaledX(kColumnWidth));
    grid.HideCol(kActionColumn);
    grid.HideRowLabels();
    grid.DisableDragRowSize();
    grid.SetCellHighlightPenWidth(0);
    grid.SetCellHighlightROPenWidth(0);
    grid.SetGridLineColour(toColour(kGridLineColour));
    grid.SetMinSize(scaledSize({2 * kColumnWidth, kColumnWidth}));
    makeControlsCompact(&grid);

    grid.Bind(wxEVT_GRID_SELECT_CELL, [&grid](wxGridEvent& event) { onSelectCell(grid, event); });
    grid.Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [&grid](wxGridEvent&) { grid.EnableCellEditControl(); });
    grid.Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [](wxGridEvent&) {});
    grid.Bind(wxEVT_GRID_TABBING, [&grid](wxGridEvent& event) {
        grid.Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    });

    // The editor only shows that keys are awaited; text that is pasted into it goes nowhere.
    grid.Bind(wxEVT_GRID_CELL_CHANGING, [](wxGridEvent& event) { event.Veto(); });
}

}  // namespace

eKeysWizardDialog::eKeysWizardDialog(wxWindow* parent, bool developerMode)
    : wxDialog(parent, wxID_ANY, "Shortcuts wizard"), m_notebook(new wxNotebook(this, wxID_ANY)),
      m_menuGrid(addPage("Menu", kMenuGridId)), m_graphLogGrid(addPage("Graph Log", kGraphLogGridId)),
      m_developerMode(developerMode)
{
    theKeyBindingsBackup = theKeyBindings;

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, kRestoreDefaultId, "Restore default"), 0, wxALL, kBorder);
    buttons->AddSpacer(kButtonGap);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, kBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, kBorder);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_notebook, 1, wxEXPAND | wxALL, kBorder);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(kBorder);
    SetSizer(column);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { onRestoreDefault(); }, kRestoreDefaultId);
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { copyShownPage(); });
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { copyShownPage(); });
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent&) { endCapture(); });

    fillGrids();
    setScaledDialogSize(this, {kWidth, kHeight});
    m_menuGrid->SetFocus();
}

wxGrid* eKeysWizardDialog::addPage(const wxString& title, int gridId)
{
    auto* page = new wxPanel(m_notebook);
    auto* grid = new wxGrid(page, gridId);
    setupGrid(*grid);
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    page->GetSizer()->Add(grid, 1, wxEXPAND);
    m_notebook->AddPage(page, title);

    grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [this, grid](wxGridEvent&) { beginCapture(*grid); });
    grid->Bind(wxEVT_GRID_EDITOR_HIDDEN, [this](wxGridEvent&) {
        m_capturedAction.reset();
        showBindings();
    });
    grid->Bind(wxEVT_CHAR_HOOK,
               [this](wxKeyEvent& event) { m_capturedAction ? onCapturedKey(event) : onBrowsingKey(event); });
    return grid;
}

wxGrid& eKeysWizardDialog::shownGrid() const
{
    return m_notebook->GetSelection() == 0 ? *m_menuGrid : *m_graphLogGrid;
}

void eKeysWizardDialog::fillGrids()
{
    auto bindings = theKeyBindings.entries();
    std::stable_sort(bindings.begin(), bindings.end(),
                     [](const eKeyBinding& a, const eKeyBinding& b) { return a.name < b.name; });
    for (const eKeyBinding& binding : bindings) {
        wxGrid& grid = binding.group == eKeyGroup::Menu ? *m_menuGrid : *m_graphLogGrid;
        const int row = grid.GetNumberRows();
        grid.AppendRows();
        grid.SetCellValue(row, kNameColumn, binding.name);
        grid.SetCellValue(row, kActionColumn, intToString(binding.action));
    }
    showBindings();
    for (wxGrid* grid : {m_menuGrid, m_graphLogGrid}) {
        grid->AutoSizeColumn(kNameColumn, false);
        grid->SetColSize(kNameColumn, std::max(grid->GetColSize(kNameColumn), scaledX(kColumnWidth)));
        grid->SetGridCursor(0, kShortcutColumn);
    }
}

void eKeysWizardDialog::showBindings()
{
    for (wxGrid* grid : {m_menuGrid, m_graphLogGrid}) {
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            grid->SetCellValue(row, kShortcutColumn,
                               eKeyBindings::keyText(theKeyBindings.entry(actionOfRow(*grid, row))));
    }
}

// A capture lasts exactly as long as a cell's editor is open.
void eKeysWizardDialog::beginCapture(wxGrid& grid)
{
    const int row = grid.GetGridCursorRow();
    m_capturedAction = actionOfRow(grid, row);
    grid.SetCellValue(row, kShortcutColumn, {});
    grid.SelectRow(row);
}

void eKeysWizardDialog::endCapture()
{
    for (wxGrid* grid : {m_menuGrid, m_graphLogGrid})
        grid->DisableCellEditControl();
}

void eKeysWizardDialog::onCapturedKey(wxKeyEvent& event)
{
    const eKeyChord chord = eKeyChord::of(event);
    if (chord.key == WXK_SHIFT || chord.key == WXK_CONTROL || chord.key == WXK_ALT) {
        event.Skip();
        return;
    }
    if (chord.key == WXK_NONE)
        return;

    const int action = *m_capturedAction;
    endCapture();
    if (chord.key != WXK_ESCAPE)
        tryToBind(action, chord);
    showBindings();
}

void eKeysWizardDialog::onBrowsingKey(wxKeyEvent& event)
{
    wxGrid& grid = shownGrid();
    const int row = grid.GetGridCursorRow();
    switch (event.GetKeyCode()) {
    case WXK_TAB:
    case WXK_ESCAPE:
    case WXK_SPACE: event.Skip(); break;
    case WXK_RETURN: grid.EnableCellEditControl(); break;
    case WXK_DELETE:
        theKeyBindings.entry(actionOfRow(grid, row)).clear();
        showBindings();
        break;
    case WXK_PAGEUP:
    case WXK_PAGEDOWN: turnPage(event.GetKeyCode() == WXK_PAGEUP); break;
    case WXK_UP: event.Skip(row > 0); break;
    case WXK_DOWN: event.Skip(row + 1 < grid.GetNumberRows()); break;
    default: break;
    }
}

void eKeysWizardDialog::turnPage(bool forward)
{
    m_notebook->AdvanceSelection(forward);
    shownGrid().SetFocus();
}

void eKeysWizardDialog::onRestoreDefault()
{
    endCapture();
    if (askYesNo("Do you want to restore default shortcuts?")) {
        theKeyBindings.setDefaults();
        showBindings();
    }
}

void eKeysWizardDialog::copyShownPage() const
{
    if (!m_developerMode)
        return;
    const wxGrid& grid = shownGrid();
    eArray<wxString> lines;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        lines.push_back(grid.GetCellValue(row, kNameColumn) + "\t" + grid.GetCellValue(row, kShortcutColumn));
    if (const wxClipboardLocker clipboard; !!clipboard)
        wxTheClipboard->SetData(new wxTextDataObject(joinStrings(lines, "\n")));
}
