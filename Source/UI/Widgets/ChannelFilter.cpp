#include "UI/Widgets/ChannelFilter.h"

#include "Engine/Base/Text.h"

#include <algorithm>

eChannelFilter parseChannelFilter(const wxString& text)
{
    eChannelFilter filter;
    for (const wxString& piece : splitString(text.Lower(), ',')) {
        if (!piece.empty())
            filter.push_back({piece, splitString(piece, ' ')});
    }
    return filter;
}

bool channelFilterMatches(const eChannelFilter& filter, const wxString& name)
{
    const auto isInName = [&name](const wxString& word) { return name.find(word) != wxString::npos; };
    return filter.empty() || std::any_of(filter.begin(), filter.end(), [&](const eChannelFilterGroup& group) {
               return std::all_of(group.words.begin(), group.words.end(), isInName);
           });
}

bool channelFilterContains(const eChannelFilter& filter, const wxString& name)
{
    return std::any_of(filter.begin(), filter.end(),
                       [&name](const eChannelFilterGroup& group) { return group.text == name; });
}

bool channelFilterStartsWith(const eChannelFilter& filter, const wxString& name)
{
    return !filter.empty() && !filter.front().words.empty() && name.StartsWith(filter.front().words.front());
}
