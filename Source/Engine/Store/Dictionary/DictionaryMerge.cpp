#include "Engine/Store/Dictionary/DictionaryMerge.h"

#include <algorithm>
#include <functional>

namespace {

/// From an index of the log's list to that of the merged list.
using eIndexMap = std::vector<int>;

template <typename Item, typename Same = std::equal_to<>>
eIndexMap mergeList(std::vector<Item>& merged, const std::vector<Item>& log, Same same = {})
{
    eIndexMap map;
    for (const Item& item : log) {
        const auto found =
            std::find_if(merged.begin(), merged.end(), [&](const Item& known) { return same(known, item); });
        map.push_back(static_cast<int>(found - merged.begin()));
        if (found == merged.end())
            merged.push_back(item);
    }
    return map;
}

int mapped(const eIndexMap& map, int index)
{
    return index == kNoDictIndex ? kNoDictIndex : map[index];
}

/// Merged links lie back to back, each as long as the longest of its name.
eIndexMap mergeLinks(eBaseBuffer& merged, const eBaseBuffer& log)
{
    eIndexMap map =
        mergeList(merged.links, log.links, [](const eDictLink& a, const eDictLink& b) { return a.name == b.name; });
    for (std::size_t i = 0; i < map.size(); ++i) {
        int& nameCount = merged.links[map[i]].nameCount;
        nameCount = std::max(nameCount, log.links[i].nameCount);
    }
    merged.names = 0;
    for (eDictLink& link : merged.links) {
        link.startName = merged.names;
        merged.names += link.nameCount;
    }
    return map;
}

struct eIndexMaps {
    eIndexMap prefixes;
    eIndexMap units;
    eIndexMap enums;
    eIndexMap links;
};

eDictGroup& groupFor(eBaseBuffer& merged, const wxString& name, int prefixIndex)
{
    for (eDictGroup& group : merged.groups) {
        if (group.prefixIndex == prefixIndex && group.name == name)
            return group;
    }
    merged.groups.push_back({static_cast<int>(merged.entries.size()), 0, prefixIndex, name});
    return merged.groups.back();
}

/// A new entry goes behind the one that precedes it in the log.
void mergeGroup(eBaseBuffer& merged, const eBaseBuffer& log, const eDictGroup& logGroup, const eIndexMaps& maps)
{
    eDictGroup& group = groupFor(merged, logGroup.name, maps.prefixes[logGroup.prefixIndex]);
    std::ptrdiff_t insertionPoint = group.start;
    for (const eDictEntry& logEntry : log.entriesOf(logGroup)) {
        if (const eDictEntry* known = merged.findMatchingEntry(group, logEntry, log)) {
            insertionPoint = known - merged.entries.data() + 1;
            continue;
        }
        eDictEntry& entry = *merged.entries.insert(merged.entries.begin() + insertionPoint++, logEntry);
        entry.ch = kNoDictIndex;
        entry.unit = mapped(maps.units, entry.unit);
        entry.enumIndex = mapped(maps.enums, entry.enumIndex);
        entry.linkIndex = mapped(maps.links, entry.linkIndex);
        ++group.count;
    }

    int start = 0;
    for (eDictGroup& each : merged.groups) {
        each.start = start;
        start += each.count;
    }
}

}  // namespace

void mergeDictionary(eBaseBuffer& merged, const eBaseBuffer& log)
{
    const auto sameEnum = [](const eDictEnum& a, const eDictEnum& b) { return a.name == b.name && a.hasSameType(b); };
    const eIndexMaps maps{mergeList(merged.prefixes, log.prefixes), mergeList(merged.units, log.units),
                          mergeList(merged.enums, log.enums, sameEnum), mergeLinks(merged, log)};
    for (const eDictGroup& group : log.groups)
        mergeGroup(merged, log, group, maps);
    for (eDictEntry& entry : merged.entries) {
        if (entry.isLinked())
            entry.link = merged.links[entry.linkIndex].startName;
    }
    merged.version20 = log.version20;
}
