#include "Engine/Channels/ColourBehaviourMap.h"

#include "Engine/Base/Palette.h"
#include "Engine/Base/Trace.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/ChannelNameIndex.h"
#include "Engine/Channels/LogMap.h"

eColourBehaviourMap theColourBehaviours;

namespace {

eColourBehaviour behaviourFromText(const wxString& text)
{
    if (text == "inverse")
        return eColourBehaviour::Inverse;
    return text == "symmetrical" ? eColourBehaviour::Symmetrical : eColourBehaviour::None;
}

}  // namespace

void eColourBehaviourMap::setBehaviour(eChannelId id, std::uint8_t colourIndex)
{
    if (id == kNoChannel)
        return;
    const wxString name = channelDisplayName(id, true);
    const eChannelId target = resolveAlias(id);
    const bool isDeviceChannel = target != kNoChannel && channelSlot(target) < kFirstMathSlot;
    const std::uint8_t defaultColour = isDeviceChannel ? defaultBehaviourOf(theLogMap.channel(target)) : 0;

    const auto isForChannel = [&name](const eColourAssignment& assignment) { return assignment.name == name; };
    if (colourIndex == defaultColour) {
        std::erase_if(m_assignments, isForChannel);
        return;
    }
    if (std::ranges::none_of(m_assignments, isForChannel))
        append({name, colourIndex});

    // A settings file may have named the channel twice, and reading it back applies every entry.
    for (eColourAssignment& assignment : m_assignments) {
        if (isForChannel(assignment))
            assignment.colourIndex = colourIndex;
    }
}

void eColourBehaviourMap::addIfValid(const wxString& name, int colourIndex)
{
    if (colourIndex >= 0 && colourIndex < theGraphPalette.size())
        append({name, static_cast<std::uint8_t>(colourIndex)});
}

void eColourBehaviourMap::append(eColourAssignment assignment)
{
    m_assignments.push_back(std::move(assignment));
}

std::uint8_t eColourBehaviourMap::defaultBehaviourOf(const eLogChannel& channel) const
{
    const auto found = m_defaults.find(channel.name);
    return found == m_defaults.end() ? 0 : found->second;
}

void eLogMap::parseColourBehaviourXML(const wxString& path)
{
    debugTrace("Start parsing colour behaviour map\n");
    const eXmlRoot root = loadXmlFile(path);
    if (!root) {
        debugTrace("XML file %s not found! eLogMap::parseXMLFilparseColourBehaviourXML\n", path);
        return;
    }
    for (const wxXmlNode* node : xmlChildren(root.get(), "behaviour")) {
        const wxString name = node->GetAttribute("friendlyName");
        const int colourIndex = xmlIntAttribute(node, "colourIndex", 0);
        for (const int slot : nameIndex().slotsDefinedAs(name)) {
            m_channels[slot].colourBehaviour = behaviourFromText(node->GetAttribute("colourBehaviour"));
            m_channels[slot].colourIndex = colourIndex;
            theColourBehaviours.addDefault(name, static_cast<std::uint8_t>(colourIndex));
        }
    }
}

void eLogMap::resetColourBehaviour(int colourIndex)
{
    for (eLogChannel& each : m_channels) {
        if (each.colourIndex == colourIndex)
            each.colourIndex = theColourBehaviours.defaultBehaviourOf(each);
    }
}
