#include "Engine/Store/Dictionary/BaseBuffer.h"

#include "Engine/Base/Trace.h"

#include <algorithm>

namespace {

constexpr int kFixedWideIdStart = 512;

/// A number for each id block.
struct ePerBlock {
    std::array<int, kStorageClassCount> values{};

    int& operator[](eStorageClass block) { return values[static_cast<std::size_t>(block)]; }
};

eStorageClass blockOf(const eBaseBuffer& dictionary, const eDictEntry& entry)
{
    return storageClassOf(storageTypeOf(dictionary.entryType(entry)));
}

ePerBlock countElements(const eBaseBuffer& dictionary)
{
    ePerBlock counts;
    for (const eDictEntry& entry : dictionary.entries)
        counts[blockOf(dictionary, entry)] += entry.count;
    return counts;
}

/// Gives every entry the next ids of its block, and notes in `moves` where the ids that it had before went.
void assignIds(eBaseBuffer& dictionary, bool fixed512Split, eIdRemap* moves)
{
    using enum eStorageClass;
    ePerBlock counts = countElements(dictionary);
    debugTrace("channels: %i+%i+%i+%i\n", counts[Bits8], counts[Bits16], counts[Bits32], counts[Array]);

    const eIdBlocks blocks = dictionary.neededIdBlocks(fixed512Split);
    dictionary.idBlocks = blocks;
    ePerBlock next{{0, blocks.wideIdStart, blocks.start32, blocks.start16}};
    for (eDictEntry& entry : dictionary.entries) {
        const eStorageClass block = blockOf(dictionary, entry);
        const int width = slotsPerElement(block);
        if (moves && entry.ch != kNoDictIndex) {
            for (int offset = 0; offset < entry.count * width; offset += width)
                (*moves)[entry.ch + offset] = static_cast<std::uint16_t>(next[block] + offset);
        }
        entry.ch = next[block];
        next[block] += entry.count * width;
    }
}

}  // namespace

eStorageType storageTypeOf(eDictType type)
{
    using enum eStorageType;
    constexpr std::array kByTypeCode{U8, S8, U16, S16, Bool, U32, S32, U8x16};
    const auto code = static_cast<std::size_t>(type);
    return code < kByTypeCode.size() ? kByTypeCode[code] : None;
}

int slotWidth(eDictType type)
{
    return slotsPerElement(storageClassOf(storageTypeOf(type)));
}

std::span<const eDictEntry> eBaseBuffer::entriesOf(const eDictGroup& group) const
{
    return std::span(entries).subspan(group.start, group.count);
}

eDictType eBaseBuffer::entryType(const eDictEntry& entry) const
{
    return entry.type == eDictType::Enum ? enums[entry.enumIndex].type : entry.type;
}

const eDictGroup* eBaseBuffer::findGroup(const wxString& name, const wxString& prefix) const
{
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const eDictGroup& group) {
        return group.name == name && prefixOf(group) == prefix;
    });
    return found == groups.end() ? nullptr : &*found;
}

const eDictEntry* eBaseBuffer::findEntryInGroup(const eDictGroup& group, const wxString& name) const
{
    for (const eDictEntry& entry : entriesOf(group)) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

const eDictEntry* eBaseBuffer::findMatchingEntry(const eDictGroup& group, const eDictEntry& other,
                                                 const eBaseBuffer& otherDictionary) const
{
    const eDictEntry* entry = findEntryInGroup(group, other.name);
    if (!entry || entry->type != other.type || entry->isArray != other.isArray)
        return nullptr;
    if (entry->type == eDictType::Enum && !enums[entry->enumIndex].hasSameType(otherDictionary.enums[other.enumIndex]))
        return nullptr;
    return entry;
}

eIdBlocks eBaseBuffer::neededIdBlocks(bool fixed512Split) const
{
    using enum eStorageClass;
    ePerBlock counts = countElements(*this);
    eIdBlocks blocks;
    blocks.wideIdStart = fixed512Split ? kFixedWideIdStart : (counts[Bits8] + 3) / 4 * 4;
    blocks.start32 = blocks.wideIdStart + counts[Array] * slotsPerElement(Array);
    blocks.start16 = blocks.start32 + counts[Bits32] * slotsPerElement(Bits32);
    blocks.end = blocks.start16 + counts[Bits16];
    return blocks;
}

void eBaseBuffer::computeIndices(bool fixed512Split)
{
    debugTrace("computeIndices: fixed512Split=%i\n", static_cast<int>(fixed512Split));
    assignIds(*this, fixed512Split, nullptr);
}

eIdRemap eBaseBuffer::computeUnassignedIndices()
{
    debugTrace("computeUnassignedIndices: fixed512Split=%i\n", 0);
    eIdRemap slotMap;
    slotMap.fill(kUnmappedId);
    assignIds(*this, false, &slotMap);
    return slotMap;
}
