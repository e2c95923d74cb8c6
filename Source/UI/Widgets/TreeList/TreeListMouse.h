// The mouse of the tree list control: selecting, expanding, starting an edit and dragging items.
#pragma once

#include <optional>

#include <wx/event.h>
#include <wx/timer.h>

class wxTreeListCtrl2;
class wxTreeListItem2;
class wxTreeListMainWindow2;
struct eTreeHit;

class eTreeListMouse {
public:
    eTreeListMouse(wxTreeListCtrl2& control, wxTreeListMainWindow2& rows);

    /// Where the pointer is while an item is being dragged.
    [[nodiscard]] std::optional<wxPoint> dragPosition() const;

private:
    using Item = wxTreeListItem2;

    void onMouse(wxMouseEvent& event);
    void onPress(const wxMouseEvent& event, const eTreeHit& hit);
    void onRelease(const wxMouseEvent& event, const eTreeHit& hit);
    void onDoubleClick(const eTreeHit& hit);
    void select(const wxMouseEvent& event, const eTreeHit& hit);
    void beginDrag(const wxMouseEvent& event);
    void continueDrag(const wxMouseEvent& event, const eTreeHit& hit);
    void sendAt(wxEventType type, Item* item, const wxMouseEvent& event);

    wxTreeListCtrl2& m_control;
    wxTreeListMainWindow2& m_rows;
    wxTimer m_renameTimer;
    bool m_pressSelected = false;  ///< the press has done the selecting, so its release does none
    bool m_lastOnSame = false;     ///< the left press hit the current item
    std::optional<wxPoint> m_dragStart;
    std::optional<wxPoint> m_dragPosition;
};
