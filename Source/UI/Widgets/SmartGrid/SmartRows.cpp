#include "UI/Widgets/SmartGrid/SmartRows.h"

#include "Engine/Base/Text.h"

#include <algorithm>

namespace {

using eWordGroups = std::vector<eArray<wxString>>;

template <typename Action>
void forEachBelow(const wxSGProperty& parent, const Action& action)
{
    for (const auto& child : parent.listedChildren()) {
        action(*child);
        forEachBelow(*child, action);
    }
}

bool matches(const wxString& path, const eWordGroups& groups)
{
    const auto occurs = [&](const wxString& word) { return path.Contains(word); };
    return groups.empty() || std::any_of(groups.begin(), groups.end(), [&](const auto& words) {
               return std::all_of(words.begin(), words.end(), occurs);
           });
}

/// Whether anything below `parent` is shown. A path holds its ancestors', so a match shows its whole subtree.
bool markMatches(const wxSGProperty& parent, const wxString& parentPath, const eWordGroups& groups)
{
    bool anyShown = false;
    for (const auto& child : parent.listedChildren()) {
        const wxString path = parentPath + " " + child->label.Lower();
        child->shownInFilter = child->expandedInFilter = markMatches(*child, path, groups) || matches(path, groups);
        anyShown = anyShown || child->shownInFilter;
    }
    return anyShown;
}

}  // namespace

void eSmartRows::rebuildRows()
{
    m_rows.clear();
    forEachBelow(root, [](wxSGProperty& property) { property.rowIndex = wxSGProperty::kNotListed; });
    list(root, 0, wxSGProperty::kNotListed);
    const int lastRow = std::max(count() - 1, 0);
    currentRow = std::min(currentRow, lastRow);
    topRow = std::min(topRow, lastRow);
}

void eSmartRows::list(const wxSGProperty& parent, int depth, int parentRow)
{
    for (const auto& child : parent.listedChildren()) {
        if (!child->shownInFilter)
            continue;
        child->rowIndex = count();
        m_rows.push_back({child.get(), depth, parentRow});
        if (child->value != 0 && (child->isValueRow || isOpen(*child)))
            list(*child, depth + 1, child->isValueRow ? child->rowIndex : parentRow);
    }
}

void eSmartRows::applyFilter(const wxString& text)
{
    eWordGroups groups;
    for (const wxString& piece : splitString(text.Lower(), ',')) {
        if (!piece.empty())
            groups.push_back(splitString(piece, ' '));
    }
    m_filterActive = !groups.empty();
    markMatches(root, {}, groups);
    rebuildRows();
}

void eSmartRows::collapseAll()
{
    forEachBelow(root, [](wxSGProperty& property) { setOpen(property, false); });
}

int eSmartRows::shallowerRow() const
{
    int row = currentRow;
    while (row > 0 && m_rows[row].depth >= m_rows[currentRow].depth)
        --row;
    return row;
}
