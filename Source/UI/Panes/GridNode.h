// The layout tree of a desktop: lists that lay their children side by side or stack them, with panes at the leaves.
#pragma once

#include "UI/Panes/PaneSettings.h"

#include <memory>
#include <vector>

#include <wx/gdicmn.h>

class eContainerPane;

inline constexpr int kSashWidth = 4;

/// A pane node has a pane and no children; a list has children; only a desktop's root may have neither.
struct eGridNode {
    std::vector<std::unique_ptr<eGridNode>> children;
    eGridNode* parent = nullptr;
    ePaneSettings settings;          ///< of the pane on this desktop, as last saved
    eContainerPane* pane = nullptr;  ///< several desktops may share it
    int proportion = 1;              ///< its share of the parent's length; below 1 counts as 1
    int size = 100;                  ///< pixels along the parent's axis
    bool horizontal = true;          ///< the children run from left to right
    wxRect rect;                     ///< as the last layout left it

    eGridNode& append(std::unique_ptr<eGridNode> child) { return insert(children.size(), std::move(child)); }
    eGridNode& insert(std::size_t index, std::unique_ptr<eGridNode> child);

    /// A new last child; a list is vertical at first.
    eGridNode& appendPaneNode(eContainerPane& childPane, int childSize);
    eGridNode& appendListNode(int childSize);

    /// Takes the child out, and tidies nothing.
    std::unique_ptr<eGridNode> removeChild(const eGridNode& child);

    /// The node must have a parent.
    [[nodiscard]] std::size_t indexInParent() const;

    /// Replaces every list below this node that has one child by that child, which takes over its proportion.
    void collapseSingleChildLists();

    /// Appends copies of the source's children, which show the same panes.
    void copyChildrenOf(const eGridNode& source);

    /// The first pane node, in layout order, for which the test holds.
    template <typename Test>
    [[nodiscard]] eGridNode* findPaneNode(const Test& test)
    {
        if (pane)
            return test(*this) ? this : nullptr;
        for (const auto& child : children) {
            if (eGridNode* found = child->findPaneNode(test))
                return found;
        }
        return nullptr;
    }

    template <typename Visitor>
    void forEachPaneNode(const Visitor& visit)
    {
        if (pane)
            visit(*this);
        for (const auto& child : children)
            child->forEachPaneNode(visit);
    }

    [[nodiscard]] eGridNode* findNode(const eContainerPane* wanted);
    [[nodiscard]] eContainerPane* firstPane();

    /// The first pane of that type; for a duplicable type, the first whose present settings are these too.
    [[nodiscard]] eContainerPane* findPane(const wxString& type, const ePaneSettings& wanted);

    /// In layout order.
    [[nodiscard]] std::vector<eContainerPane*> collectPanes();

    /// Between the panes and their nodes. Keys that a pane does not write stay in the node.
    void savePaneSettings();
    void loadPaneSettings();
};

/// Counts the desktops made in this run.
inline int theDesktopSerials = 0;

struct eDesktopNode : eGridNode {
    wxString name;

    /// Tells this desktop apart from every other of the run, also from those closed before it was made.
    const int serial = ++theDesktopSerials;

    // Only kept for the layout file.
    int storedWidth = 0;
    int storedHeight = 0;
};

/// Puts `node` on that side of a pane node: into its list when that runs this way, else by halving its cell.
void insertNode(eGridNode& reference, wxDirection side, std::unique_ptr<eGridNode> node);

/// Takes a node with a parent out of its tree. A list below the root that is left with one child absorbs it; when
/// that child was `*reference`, the reference becomes the list.
std::unique_ptr<eGridNode> removeNode(eGridNode& node, eGridNode** reference = nullptr);

/// The pane that one meets first on entering the node while moving in that direction.
[[nodiscard]] eContainerPane* edgePaneOf(const eGridNode& node, wxDirection direction);

[[nodiscard]] constexpr bool isHorizontal(wxDirection direction)
{
    return direction == wxLEFT || direction == wxRIGHT;
}

[[nodiscard]] constexpr bool isBackward(wxDirection direction)
{
    return direction == wxLEFT || direction == wxUP;
}
