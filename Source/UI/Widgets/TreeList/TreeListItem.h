// One item of the tree list control, and the ways to walk from it.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <wx/itemattr.h>
#include <wx/treebase.h>

class wxTreeListItem2 : public std::enable_shared_from_this<wxTreeListItem2> {
public:
    static constexpr int kNoImage = -1;

    /// The item behind an identifier; none for the invalid one.
    [[nodiscard]] static wxTreeListItem2* of(const wxTreeItemId& id)
    {
        return static_cast<wxTreeListItem2*>(id.GetID());
    }

    [[nodiscard]] wxTreeListItem2* parent() const { return m_parent; }
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] int indexInParent() const { return m_index; }

    /// None for an index out of range.
    [[nodiscard]] wxTreeListItem2* child(int index) const;
    [[nodiscard]] wxTreeListItem2* lastChild() const { return child(childCount() - 1); }
    [[nodiscard]] wxTreeListItem2* nextSibling() const { return m_parent ? m_parent->child(m_index + 1) : nullptr; }
    [[nodiscard]] wxTreeListItem2* previousSibling() const { return m_parent ? m_parent->child(m_index - 1) : nullptr; }

    /// The neighbours in tree order. Without `fullTree` they skip what lies inside collapsed items.
    [[nodiscard]] wxTreeListItem2* next(bool fullTree) const;
    [[nodiscard]] wxTreeListItem2* previous(bool fullTree) const;

    /// The last item of this one's subtree in tree order.
    [[nodiscard]] wxTreeListItem2* lastDescendant(bool fullTree);

    [[nodiscard]] int descendantCount() const;
    [[nodiscard]] int depth() const { return m_parent ? m_parent->depth() + 1 : 0; }
    [[nodiscard]] bool isInsideCollapsedItem() const;
    [[nodiscard]] bool isExpandable() const { return hasPlus || !m_children.empty(); }
    [[nodiscard]] bool showsChildren() const { return isExpanded && !m_children.empty(); }

    /// The main column's image for the present state.
    [[nodiscard]] int currentImage() const;

    void insertChild(int index, std::shared_ptr<wxTreeListItem2> item);
    void removeChild(int index);

    template <typename Less>
    void sortChildren(Less less)
    {
        std::stable_sort(m_children.begin(), m_children.end(),
                         [&](const auto& a, const auto& b) { return less(a.get(), b.get()); });
        renumberFrom(0);
    }

    std::vector<wxString> texts;  ///< by column; may be shorter than the column list
    std::vector<int> columnImages;
    std::array<int, wxTreeItemIcon_Max> images{kNoImage, kNoImage, kNoImage, kNoImage};
    std::unique_ptr<wxTreeItemData> data;
    wxItemAttr attributes;
    bool isExpanded = false;
    bool isSelected = false;
    bool hasPlus = false;  ///< expandable even without children
    bool isBold = false;

    // Unscrolled results of the last layout. `x` is the middle of the expand button.
    int x = 0;
    int y = 0;
    int height = 0;

private:
    void renumberFrom(int index);

    wxTreeListItem2* m_parent = nullptr;
    int m_index = 0;
    std::vector<std::shared_ptr<wxTreeListItem2>> m_children;
};

/// Points to an item, and to none once it is deleted. Any event handler may delete items, so whatever is still
/// needed after sending an event is held in one of these.
class eTreeItemRef {
public:
    eTreeItemRef(wxTreeListItem2* item = nullptr)
    {
        if (item)
            m_item = item->weak_from_this();
    }

    [[nodiscard]] wxTreeListItem2* get() const { return m_item.lock().get(); }
    operator wxTreeListItem2*() const { return get(); }
    wxTreeListItem2* operator->() const { return get(); }

private:
    std::weak_ptr<wxTreeListItem2> m_item;
};
