#include "Engine/Channels/ParamList.h"

#include <algorithm>

void eParamList::addItem(const wxString& id, const wxString& itemName, const wxString& shortName, int value,
                         std::int32_t colour)
{
    items.push_back({id, itemName, shortName, value, colour});
}

int eParamList::indexOfValue(int value) const
{
    const auto item = std::ranges::find(items, value, &eParamItem::value);
    return item == items.end() ? -1 : static_cast<int>(item - items.begin());
}

wxString eParamList::valueName(int value, const wxString& fallback) const
{
    const int index = indexOfValue(value);
    return index < 0 ? fallback : items[index].name;
}

int eParamList::valueOfName(const wxString& itemName) const
{
    const auto item = std::ranges::find(items, itemName, &eParamItem::name);
    return item == items.end() ? -1 : item->value;
}
