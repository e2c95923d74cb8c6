// The base of every view that sits in a cell of a desktop: caption, tool bar, content, settings and upkeep.
#pragma once

#include "UI/Panes/ChangeSet.h"
#include "UI/Panes/PaneSettings.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/weakref.h>

class eContainerPaneCaption;
class wxScrollBar;
class wxToolBar;

/// A pane kind builds itself in its constructor and overrides the hooks that it needs:
///
///     eExamplePane::eExamplePane(wxWindow* parent) : eContainerPane(parent, "Example", "histogram")
///     {
///         addTool(kProperties, "Panel properties", "properties", [this] { editProperties(); });
///         setContent(new ePaneCanvas(*this, [this](wxDC& dc, wxSize size) { paintExample(dc, size, m_result); }));
///     }
///
/// It computes only in `rebuild`. Whatever changes its settings, `loadSettings` too, calls `requestRebuild`. Any
/// number of requests and broadcasts give one rebuild, and none until the pane can be seen.
class eContainerPane : public wxPanel {
public:
    eContainerPane(wxWindow* parent, const wxString& title, const wxString& iconName);

    /// Without a caption: for a view embedded in another window, or one that calls `createCaption` itself.
    explicit eContainerPane(wxWindow* parent);
    ~eContainerPane() override;

    virtual void saveSettings(ePaneSettings&) const {}
    virtual void loadSettings(const ePaneSettings&) {}

    /// What `saveSettings` writes into an empty map, and that with the type name.
    [[nodiscard]] ePaneSettings currentSettings() const;
    [[nodiscard]] ePaneSpec spec() const { return {m_typeName, currentSettings()}; }

    /// Empty for a pane that the factory did not make.
    [[nodiscard]] const wxString& typeName() const { return m_typeName; }
    void setTypeName(const wxString& typeName) { m_typeName = typeName; }

    [[nodiscard]] const wxString& title() const { return m_title; }
    void setTitle(const wxString& title);
    [[nodiscard]] const wxString& iconName() const { return m_iconName; }
    [[nodiscard]] eContainerPaneCaption* caption() const { return m_caption; }

    /// The name that the user gave the pane, for the kinds that have one. They save it as "title", and it stays when
    /// the pane's settings change: only taking the pane off the favourites gives it its plain title again.
    virtual void setReportTitle(const wxString& title) { setTitle(title); }

    /// False for the side panel's pane, whose caption has a collapse button and no menu.
    [[nodiscard]] bool isClosable() const { return m_closable; }

    /// Becoming active gives the focus to the focus child. Others use `eChildrenManager::setActivePane`.
    virtual void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }

    /// The window that last had the focus here; once that is gone its parent, or the pane.
    [[nodiscard]] wxWindow* focusChild();
    void setFocusChild(wxWindow* window);

    /// Recolours the direct children and fetches the tools' icons again.
    virtual void applyColourScheme();
    virtual void onUndoRedo() {}

    /// One beat: a rebuild that is due, `onCursorMoved` if it has, then `onTick`. The children manager calls it for
    /// the panes on view, and the owner of an embedded pane for that.
    void tick();

    /// True for a beat every 47 ms, also on another desktop; false for every third.
    [[nodiscard]] virtual bool wantsEveryTick() const { return false; }

    void requestRebuild() { noteChanges(eChangeSet::all()); }
    [[nodiscard]] bool isStale() const { return !m_pendingChanges.empty(); }

    /// For whoever needs the results now, even of a hidden pane. Waits while a progress dialog is open.
    void rebuildIfStale();

    /// Hides the pane and ends its upkeep at once; it is deleted after the running handler has returned.
    void destroyLater();

    bool Show(bool show = true) override;
    void OnInternalIdle() override;
    bool Layout() override;

protected:
    void createCaption(const wxString& title, const wxString& iconName);
    void setClosable(bool closable) { m_closable = closable; }

    /// The bar below the caption, which is made on first use, or the group of tools begun last. Call `Realize` after
    /// adding to it directly.
    wxToolBar& toolBar();

    /// Begins a group of tools in a bar of its own. In a pane too narrow for all its tools on one line, a group that
    /// does not fit goes whole onto a line below.
    void startToolGroup();

    /// The bar of the group that holds the tool.
    [[nodiscard]] wxToolBar& toolBarWith(int id);

    /// The label is the tool tip. The action also runs for a menu item of that id in the pane's pop-up menus.
    void addTool(int id, const wxString& label, const wxString& iconName, std::function<void()> action,
                 wxItemKind kind = wxITEM_NORMAL);
    void setToolIcon(int id, const wxString& iconName);

    /// The child that takes all the room that the bars leave, however little, and at first the focus.
    void setContent(wxWindow* content);

    /// A child of its own height, below those added before: a tab row before `setContent`, a scroll bar after it.
    void addBar(wxWindow* bar);

    /// From now on everything below the caption scrolls up and down as one, with a scroll bar beside it, where the
    /// pane is too low for its tools and bars together with `leastContentHeight` of the content; where it is high
    /// enough, nothing changes. Call it once the pane is built, and `followLeastContentHeight` whenever that height
    /// may have changed.
    void scrollBelowCaption(std::function<int()> leastContentHeight);
    /// The same for a pane whose content is the column of windows that `column` lays out, with no `setContent`.
    void scrollBelowCaption(std::function<int()> leastContentHeight, wxSizer& column);

    /// The parent of a window that joins the pane's sizers later: the pane, or what scrolls below its caption.
    [[nodiscard]] wxWindow& contentParent();

    /// Lays out what lies below the caption again where a change of the content's least height needs it.
    void followLeastContentHeight();

    /// The changes that make the pane stale; `kDataChanges` unless set.
    void setRebuildTriggers(eChangeSet triggers) { m_rebuildTriggers = triggers; }

    /// Computes what the pane shows; a repaint follows. At first and after `requestRebuild` the set holds all.
    virtual void rebuild(eChangeSet) {}

    // These three are called at once, on hidden panes too, perhaps in the middle of a load: they compute nothing.

    /// Forgets every reader, buffer pointer and lap index that is kept.
    virtual void dropReaders() {}

    /// Calls `resolve` on every channel reference.
    virtual void resolveChannels() {}

    /// Every change, after the two above.
    virtual void onChange(eChange) {}

    /// The log's cursor is not where the last beat saw it, or the pane was rebuilt since.
    virtual void onCursorMoved() {}
    virtual void onTick() {}

private:
    void addToolGroup();
    /// Makes the tools' icons smaller, down to those of normal text, while a group would not fit the width.
    void fitToolIcons(int width);
    [[nodiscard]] wxBitmap toolBitmap(const wxString& iconName) const;
    void receive(eChange change);
    void noteChanges(eChangeSet changes);
    void onChildFocus(wxChildFocusEvent& event);
    void layoutBody();
    [[nodiscard]] bool hasContent() const { return m_content || m_contentColumn; }
    [[nodiscard]] wxSize contentSize() const;

    /// In one row the groups lie side by side, and scroll where they are wider than the pane.
    void setToolsInOneRow(bool oneRow);
    [[nodiscard]] wxSize toolRowSize() const;
    void layoutToolRow();
    [[nodiscard]] int toolLineCount() const;
    void onBodyScroll(wxScrollEvent& event);
    void onToolsWheel(wxMouseEvent& event);

    wxString m_typeName;
    wxString m_title;
    wxString m_iconName;
    bool m_active = false;
    bool m_closable = true;

    eContainerPaneCaption* m_caption = nullptr;
    wxPanel* m_toolArea = nullptr;
    std::vector<wxToolBar*> m_toolBars;  ///< one for each group, in order
    std::map<int, wxString> m_toolIcons;
    int m_toolIconSide = 0;  ///< that of the text scale's icons while 0
    bool m_toolsInOneRow = false;
    wxScrollBar* m_toolRowScrollBar = nullptr;
    int m_toolRowOffset = 0;
    wxWindow* m_content = nullptr;
    wxSizer* m_contentColumn = nullptr;  ///< lays out the content where it is no window of its own

    // Where everything below the caption scrolls: the body moves within the view.
    wxPanel* m_bodyView = nullptr;
    wxPanel* m_body = nullptr;
    wxScrollBar* m_bodyScrollBar = nullptr;
    std::function<int()> m_leastContentHeight;
    int m_bodyOffset = 0;
    std::array<int, 3> m_settledFor{};  ///< the view's size and the content's least height as the last layout left them
    bool m_layingOutBody = false;

    wxWeakRef<wxWindow> m_focusChild;
    wxWeakRef<wxWindow> m_focusChildParent;

    eSubscription m_subscription;
    eChangeSet m_rebuildTriggers = kDataChanges;
    eChangeSet m_pendingChanges = eChangeSet::all();
    bool m_rebuilding = false;
    std::optional<int> m_seenCursorTick;
};
