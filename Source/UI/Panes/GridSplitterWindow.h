// Shows the panes of the current desktop as a grid, whose sashes and panes can be dragged.
#pragma once

#include "UI/Panes/GridGeometry.h"

#include <wx/window.h>

/// Owns the desktops' trees. Every pane in them is a child of this window.
class eGridSplitterWindow : public wxWindow {
public:
    static constexpr int kMinPaneSize = 20;

    explicit eGridSplitterWindow(wxWindow* parent);

    /// In the order of their tabs.
    [[nodiscard]] const std::vector<std::unique_ptr<eDesktopNode>>& desktops() const { return m_desktops; }
    [[nodiscard]] eDesktopNode& desktop(int index) const { return *m_desktops.at(static_cast<std::size_t>(index)); }

    /// None before the first selection and after `removeAllDesktops`.
    [[nodiscard]] eDesktopNode* currentDesktop() const { return m_current; }

    eDesktopNode& addDesktop(std::unique_ptr<eDesktopNode> desktop);
    eDesktopNode& insertDesktop(int index, std::unique_ptr<eDesktopNode> desktop);
    void swapDesktops(int first, int second);

    /// Only makes it current: no pane is saved, loaded, shown or hidden. An index out of range does nothing.
    void selectDesktop(int index);

    /// Its panes that no other desktop holds are destroyed after the running handler.
    void removeDesktop(int index);

    /// Destroys their panes at once.
    void removeAllDesktops();

    void saveCurrentDesktopSettings();

    /// On the current desktop.
    [[nodiscard]] eGridNode* findNodeOfPane(const eContainerPane* pane) const;

    /// Over all desktops; a pane that several share is listed once.
    [[nodiscard]] std::vector<eContainerPane*> collectAllPanes() const;
    [[nodiscard]] bool containsPane(const eContainerPane* pane) const;
    [[nodiscard]] eContainerPane* findPaneOnAnyDesktop(const wxString& type, const ePaneSettings& settings) const;

    /// For a pane that has left a tree: hides it if another desktop holds it, else destroys it after the handler.
    void releasePane(eContainerPane& pane);

    /// Gives one pane of the current desktop the whole window and hides the others; none shows them all again.
    void setFullSizePane(eContainerPane* pane);
    [[nodiscard]] eContainerPane* fullSizePane() const { return m_fullSizePane; }

    void updateLayout();

    /// Starts dragging the pane, with the left button down, to another place.
    void beginPaneMove(eContainerPane& pane);

    /// Writes the current tree to the trace.
    void dumpLayout() const;

    void OnInternalIdle() override;

private:
    void onPaint(wxPaintEvent&);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onRightDown(wxMouseEvent& event);

    [[nodiscard]] eGridNode* sashAt(wxPoint point) const;
    void showSashCursor(const eGridNode* node);
    void dragTo(wxPoint point);
    void endDrag();

    std::vector<std::unique_ptr<eDesktopNode>> m_desktops;
    eDesktopNode* m_current = nullptr;
    eContainerPane* m_fullSizePane = nullptr;
    bool m_layoutDue = false;

    eGridNode* m_draggedNode = nullptr;  ///< the one before the dragged sash, or that of the moved pane
    int m_appliedLength = 0;             ///< of that node, while a sash is dragged
    wxWindow* m_highlight = nullptr;     ///< exists while a pane is moved
};
