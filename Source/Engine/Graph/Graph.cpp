#include "Engine/Graph/Graph.h"

#include "Engine/Base/Options.h"
#include "Engine/Channels/LogChannel.h"

#include <optional>
#include <utility>

namespace {

struct ePlace {
    int axis = 0;
    int channel = 0;
};

std::optional<ePlace> placeOf(const eGraph& graph, int index)
{
    for (int axis = 0; index >= 0 && axis < std::ssize(graph.axes); ++axis) {
        if (index < graph.axes[axis].channelCount())
            return ePlace{axis, index};
        index -= graph.axes[axis].channelCount();
    }
    return std::nullopt;
}

void adoptUnit(eGraphAxis& axis, const eGraphChannel& channel)
{
    if (axis.unitName == channel.unitText())
        return;
    axis.unitName = channel.unitText();
    if (const eLogChannel* descriptor = channel.descriptor(); descriptor && axis.autoscale) {
        axis.min = descriptor->gaugeMin;
        axis.max = descriptor->gaugeMax;
    }
}

}  // namespace

void eGraph::addChannel(eGraphChannel channel)
{
    const wxString unit = channel.unitText();
    auto axis = std::find_if(axes.begin(), axes.end(), [&](const eGraphAxis& other) { return other.unitName == unit; });
    if (axis == axes.end())
        axis = axes.emplace(axis, unit);
    axis->channels.push_back(std::move(channel));
}

void eGraph::addChannelByName(const wxString& name)
{
    addChannel({eChannelRef{.name = name}});
}

void eGraph::removeChannelAt(int index)
{
    const std::optional<ePlace> place = placeOf(*this, index);
    if (!place)
        return;
    std::vector<eGraphChannel>& channels = axes[place->axis].channels;
    channels.erase(channels.begin() + place->channel);
    if (channels.empty())
        axes.erase(axes.begin() + place->axis);
}

void eGraph::setHidden(int index, bool hidden)
{
    if (eGraphChannel* channel = channelAt(index))
        channel->hidden = hidden;
}

int eGraph::channelCount() const
{
    int count = 0;
    for (const eGraphAxis& axis : axes)
        count += axis.channelCount();
    return count;
}

std::vector<eGraphChannel> eGraph::allChannels() const
{
    std::vector<eGraphChannel> channels;
    for (const eGraphAxis& axis : axes)
        channels.insert(channels.end(), axis.channels.begin(), axis.channels.end());
    return channels;
}

bool eGraph::containsChannel(eChannelId id) const
{
    return std::any_of(axes.begin(), axes.end(), [id](const eGraphAxis& axis) {
        return std::any_of(axis.channels.begin(), axis.channels.end(),
                           [id](const eGraphChannel& channel) { return channel.ref.id == id; });
    });
}

const eGraphChannel* eGraph::channelAt(int index) const
{
    std::optional<ePlace> place = placeOf(*this, index);
    if (!place)
        place = placeOf(*this, 0);
    return place ? &axes[place->axis].channels[place->channel] : nullptr;
}

eGraphChannel* eGraph::channelAt(int index)
{
    return const_cast<eGraphChannel*>(std::as_const(*this).channelAt(index));
}

int eGraph::axisIndexOf(int index) const
{
    return placeOf(*this, index).value_or(ePlace{}).axis;
}

void eGraph::regroupAxes(bool force)
{
    if (channelCount() == 1) {
        adoptUnit(axes[axisIndexOf(0)], *channelAt(0));
        return;
    }
    const bool predatesUnits = axes.size() == 1 && axes.front().unitName.empty() && axes.front().autoscale;
    if (!force && !predatesUnits)
        return;
    std::vector<eGraphChannel> channels = allChannels();
    axes.clear();
    for (eGraphChannel& channel : channels)
        addChannel(std::move(channel));
}

void eGraph::resolveChannels()
{
    for (eGraphAxis& axis : axes)
        axis.resolveChannels();
    regroupAxes(false);
}

void eGraph::refreshChannelNames()
{
    for (eGraphAxis& axis : axes)
        axis.resolveChannelsByName();
    regroupAxes(false);
}

bool eGraph::labelsAvoidCursor(int plotWidth, int labelWidth, int cursorX) const
{
    return theOptions.moveChannelBox && cursorX < labelWidth && cursorX < plotWidth - axisAreaWidth - labelWidth;
}
