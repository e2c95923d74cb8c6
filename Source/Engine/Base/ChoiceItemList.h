// The entries of a choice: what a chooser shows, and the value that each label stands for.
#pragma once

#include "Engine/Base/Text.h"

struct eChoiceItem {
    wxString label;
    int value = 0;

    bool operator==(const eChoiceItem&) const = default;
};

class eChoiceItemList : public eArray<eChoiceItem> {
public:
    using eArray<eChoiceItem>::vector;

    /// Returns the entry's position.
    int add(eChoiceItem item)
    {
        push_back(std::move(item));
        return static_cast<int>(size()) - 1;
    }
};

/// The natural order of the labels: -1, 0 or 1.
[[nodiscard]] inline int compareChoiceLabels(const eChoiceItem& a, const eChoiceItem& b)
{
    return naturalCompareW(a.label, b.label);
}
