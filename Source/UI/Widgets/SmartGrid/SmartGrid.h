// A compact property editor: a filterable tree of rows with in-place editors, and an optional description panel.
// The host builds the tree under `root()` and calls `refreshRows`.
//
// Kept, tested, for the device settings windows to come: no window of the program opens one yet.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Widgets/SmartGrid/SmartPainter.h"
#include "UI/Widgets/SmartGrid/SmartRows.h"

#include <wx/splitter.h>

class wxStaticText;
class wxTextCtrl;

class wxSGEvent : public wxCommandEvent {
public:
    using wxCommandEvent::wxCommandEvent;
    [[nodiscard]] wxEvent* Clone() const override { return new wxSGEvent(*this); }

    wxSGProperty* property = nullptr;
    wxSGSmartGrid* grid = nullptr;
    int value = 0;  ///< the key code of wxEVT_SG_KEY
};

wxDECLARE_EVENT(wxEVT_SG_VALUE_CHANGED, wxSGEvent);
wxDECLARE_EVENT(wxEVT_SG_SELECTION_CHANGED, wxSGEvent);
wxDECLARE_EVENT(wxEVT_SG_EDITOR_CLOSED, wxSGEvent);
wxDECLARE_EVENT(wxEVT_SG_KEY, wxSGEvent);  ///< a key typed with Alt

class wxSGSmartGrid : public wxSplitterWindow {
public:
    static constexpr int kWithDescription = 1;

    wxSGSmartGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, int flags);
    ~wxSGSmartGrid() override;

    [[nodiscard]] wxSGProperty& root() { return m_rows.root; }
    [[nodiscard]] const eSmartRows& rows() const { return m_rows; }
    [[nodiscard]] wxWindow& rowsArea() const { return *m_rowsArea; }
    [[nodiscard]] wxSGProperty* currentProperty() const { return m_rows.currentProperty(); }
    [[nodiscard]] int visibleRowCount() const;
    [[nodiscard]] wxRect editorRect(int row) const { return look().valueCell(row - m_rows.topRow); }

    void refreshRows();
    void resetView();
    void collapseAll();

    /// Opens the current row's editor, or folds a group.
    void editCurrentRow(int initialKey = 0);
    void quickChangeCurrent(bool backwards);
    void changeValue(wxSGProperty& property, int value);
    void closeEditor();
    void onEditorAccept();
    void onEditorCancel();

    /// Closes the editor without an event.
    void cancelEditor();

    void selectNext() { selectRow(m_rows.currentRow + 1); }
    void selectPrevious() { selectRow(m_rows.currentRow - 1); }
    void selectFirst() { selectRow(0); }
    void selectLast();
    void pageDown();
    void pageUp();
    void collapseOrSelectParent();
    void expandOrSelectNext();
    void scrollRowsDown();
    void scrollRowsUp();

    /// None without `kWithDescription`. It is the parent of the description texts.
    [[nodiscard]] wxWindow* descriptionPanel() const { return m_descriptionPanel; }
    void addDescriptionText(wxStaticText* text);

    /// Text 0 is the grid's own, empty one.
    void showDescriptionText(int index);

    void sendGridEvent(wxEventType type, wxSGProperty* property, int value = 0);
    void SetFocus() override;

private:
    [[nodiscard]] eSmartGridLook look() const;
    void createDescriptionPanel();
    void bindEvents();
    void selectRow(int row);
    void scrollTo(int topRow);
    void focusRows();
    void dropEditor();
    void onFilterChanged();
    bool handleSharedKey(const wxKeyEvent& event);
    void onRowsChar(wxKeyEvent& event);
    void onFilterKey(wxKeyEvent& event);
    void onRowsButton(const wxMouseEvent& event);
    void onChildFocus(wxChildFocusEvent& event);

    eSmartRows m_rows;
    wxTextCtrl* m_filter = nullptr;
    wxWindow* m_rowsArea = nullptr;
    wxWindow* m_descriptionPanel = nullptr;
    std::vector<wxStaticText*> m_descriptionTexts;
    wxSGEditor* m_activeEditor = nullptr;
    bool m_hasFocus = false;
    bool m_focusOnRows = false;  ///< otherwise the filter field takes the grid's focus
};
