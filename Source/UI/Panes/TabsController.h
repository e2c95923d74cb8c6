// How a tab row tells its owner what the user did.
#pragma once

#include <memory>

#include <wx/string.h>

/// Whatever the controller wants handed back with each report about a tab; may be empty.
using eTabData = std::shared_ptr<void>;

enum class eRenameMode {
    FromMenu,
    NewTab,  ///< the editor opened by itself after New or Duplicate
};

/// An index is the tab's place in the row before the change. A name passed for writing may be changed.
class eTabsController {
public:
    virtual ~eTabsController() = default;

    /// `programmatic` when the selection comes from `addTab` or from loading a layout.
    virtual void onTabSelected(int index, const eTabData& data, bool programmatic) = 0;

    virtual bool canAddTab() { return true; }
    virtual eTabData onTabAdded(int index, wxString& name) = 0;

    /// Index and data are the source's; the copy follows it.
    virtual bool canDuplicateTab(int /*index*/, const eTabData&) { return true; }
    virtual eTabData OnTabDuplicated(int index, const eTabData& data, wxString& newName) = 0;

    virtual void onTabClosing(int /*index*/, const eTabData&) {}

    /// The tab has left the row; if it was active, a neighbour already is.
    virtual void OnTabClosed(int /*index*/, const eTabData&) {}

    virtual bool canRenameTab(int /*index*/, const eTabData&, wxString& /*newName*/) { return true; }
    virtual void onTabRename(int /*index*/, const eTabData&, const wxString& /*newName*/, eRenameMode) {}

    /// After every editing: applied, refused, empty or cancelled.
    virtual void onAfterTabRename(int /*index*/, const eTabData&) {}

    virtual void onTabMovedLeft(int /*index*/, const eTabData&) {}
    virtual void onTabMovedRight(int /*index*/, const eTabData&) {}

    /// A tab was pressed with any button; it is not selected yet.
    virtual void focusTabContent() {}
};
