// What the managers share in keeping their lists of definitions. A search gives a position, or -1.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

template <typename List, typename Predicate>
[[nodiscard]] int positionWhere(const List& list, Predicate matches)
{
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

/// The first record in which the field has that value.
template <typename List, typename Record, typename Field>
[[nodiscard]] int positionWith(const List& list, Field Record::*field, const Field& value)
{
    return positionWhere(list, [&](const Record& record) { return record.*field == value; });
}

/// The definition keeps its id, by which groups and bookmarks know it, and no file can unlock it.
template <typename Definition>
void replaceDefinition(Definition& existing, Definition replacement)
{
    replacement.id = existing.id;
    replacement.isLocked |= existing.isLocked;
    existing = std::move(replacement);
}

/// Replaces the definitions whose names `find` knows, and offers the others to `insert`, which gives -1 when it has no
/// room. True when all found a place.
template <typename Definition, typename Find, typename Insert>
[[nodiscard]] bool mergeByName(std::vector<Definition>& list, const std::vector<Definition>& incoming, Find find,
                               Insert insert)
{
    bool allFit = true;
    for (const Definition& definition : incoming) {
        if (const int position = find(definition.name); position >= 0)
            replaceDefinition(list[position], definition);
        else if (insert(definition) < 0)
            allFit = false;
    }
    return allFit;
}
