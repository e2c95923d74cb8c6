// The kinds of pane, and the making of one by its type name. The application says which class each kind is.
#pragma once

#include "UI/Panes/PaneSettings.h"

#include <functional>
#include <span>

class eContainerPane;
class wxWindow;

struct ePaneKind {
    const char* type;
    const char* caption;  ///< in the pane tree; empty for a kind that is not listed there
    const char* iconName;
    int firstWindowId;        ///< of a block of 20 for a duplicable kind; -1 leaves the id to the toolkit
    bool duplicable = false;  ///< a desktop may show several; of any other kind all desktops share one
    bool namedAsFavourite = false;
};

/// In the order of the pane tree.
[[nodiscard]] std::span<const ePaneKind> paneKinds();

/// Type names are compared exactly.
[[nodiscard]] const ePaneKind* findPaneKind(const wxString& type);
[[nodiscard]] bool isDuplicable(const wxString& type);

using ePaneCreator = std::function<eContainerPane*(wxWindow* parent)>;

/// The type is one of `paneKinds`. Only registered kinds can be made and are offered to the user.
void registerPaneKind(const wxString& type, ePaneCreator creator);
[[nodiscard]] bool isPaneKindRegistered(const wxString& type);
void forgetPaneKinds();

template <typename Pane>
void registerPaneKind(const wxString& type)
{
    registerPaneKind(type, [](wxWindow* parent) { return new Pane(parent); });
}

/// A hidden child of the pane grid, in the current colour scheme and with default settings; none for a type that is
/// not registered.
[[nodiscard]] eContainerPane* createPane(const wxString& type);

/// Activates the desktop's variables inspector, which is added at the end if there is none.
eContainerPane* openChannelsInspector();

/// Like "scatter_plot.html"; empty for a kind that the pane tree does not list.
[[nodiscard]] wxString helpPageForType(const wxString& type);

struct ePaneTitle {
    wxString caption;
    wxString iconName;
};

/// What a favourite is listed as; empty for a kind that cannot be one.
[[nodiscard]] ePaneTitle paneTitleFromSpec(const ePaneSpec& spec);
