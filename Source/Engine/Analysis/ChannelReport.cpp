#include "Engine/Analysis/ChannelReport.h"

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/LapPass.h"

namespace {

eRawRange rangeOverBlocks(const eChannelReader& channel, const eSampleBlocks& blocks)
{
    eBlockReader reader(channel);
    eRawRange range;
    for (const eSampleBlock& block : blocks) {
        for (const int raw : reader.read(block))
            range.include({raw, raw});
    }
    return range;
}

eRawRange wholeRange(const eChannelReader& reader)
{
    // Not the display range: a math channel's always reaches 0 and 1, values that the channel may never have, and
    // that of a bit would be the whole channel's.
    if (!isBitId(reader.channelId()))
        return reader.rawRange();

    eSampleBlocks everySample;
    for (const auto& buffer : reader.data().buffers())
        appendSampleBlocks(everySample, buffer->startTick(), buffer->endTick(), buffer->interval());
    return rangeOverBlocks(reader, everySample);
}

}  // namespace

void eChannelReport::setChannels(std::vector<eChannelRef> channels)
{
    m_channels = std::move(channels);
    m_selection.clear();
    m_cursor.reset();
}

void eChannelReport::resolveChannels()
{
    for (eChannelRef& channel : m_channels)
        channel.resolve();
}

bool eChannelReport::selectIfListed(const eChannelRef& channel)
{
    const auto listed = std::ranges::find(m_channels, channel.displayName(), &eChannelRef::displayName);
    if (listed != m_channels.end())
        m_selection = {static_cast<int>(listed - m_channels.begin())};
    return listed != m_channels.end();
}

void eChannelReport::addChannel(const eChannelRef& channel)
{
    if (!selectIfListed(channel) && count() < kMaxChannels) {
        m_channels.push_back(channel);
        m_selection = {count() - 1};
    }
    if (!m_cursor && !m_selection.empty())
        m_cursor = *m_selection.begin();
}

void eChannelReport::changeChannel(const eChannelRef& channel)
{
    if (!selectIfListed(channel) && !m_selection.empty())
        m_channels[*m_selection.begin()] = channel;
}

void eChannelReport::deleteSelectedChannels()
{
    std::vector<eChannelRef> kept;
    for (int index = 0; index < count(); ++index) {
        if (!m_selection.contains(index))
            kept.push_back(m_channels[index]);
    }
    setChannels(std::move(kept));
    click(0, false);
}

bool eChannelReport::canMoveChannel(int delta) const
{
    return m_cursor && isIndex(*m_cursor + delta);
}

void eChannelReport::moveChannel(int delta)
{
    if (!canMoveChannel(delta))
        return;
    std::swap(m_channels[*m_cursor], m_channels[*m_cursor + delta]);
    click(*m_cursor + delta, false);
}

eChannelRef eChannelReport::selectedChannel() const
{
    return m_selection.empty() ? eChannelRef() : m_channels[*m_selection.begin()];
}

void eChannelReport::click(int index, bool extend)
{
    if (!isIndex(index))
        return;
    const int anchor = extend ? m_cursor.value_or(index) : index;
    m_selection.clear();
    for (int selected = std::min(anchor, index); selected <= std::max(anchor, index); ++selected)
        m_selection.insert(selected);
    m_cursor = index;
}

void eChannelReport::moveCursor(int delta, bool extend)
{
    if (!canMoveChannel(delta))
        return;
    const int target = *m_cursor + delta;
    if (!extend)
        m_selection.clear();
    else if (m_selection.contains(target))
        m_selection.erase(*m_cursor);
    m_selection.insert(target);
    m_cursor = target;
}

eReportExtremes reportExtremes(eChannelId id, const std::optional<eFrameRange>& frames)
{
    const eChannelReader reader(id);
    if (!reader.hasData())
        return {};
    const bool isLimited = frames && frames->first != frames->end;
    const eRawRange range = isLimited ? rangeOverBlocks(reader, keptFrameBlocks(*frames, {id})) : wholeRange(reader);
    if (range.isEmpty())
        return {};
    if (reader.channel().rawToPhysical(range.minimum) > reader.channel().rawToPhysical(range.maximum))
        return {range.maximum, range.minimum};
    return {range.minimum, range.maximum};
}

std::vector<std::optional<eFrameRange>> reportRowFrames(const std::optional<eFrameRange>& selectionSteps)
{
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active)
        return {selectionSteps};
    // The compared lap is drawn moved by its offset, and so is the part of it that lies under the selection.
    return {selectedFramesOfLap(comparison.baseLap, selectionSteps),
            selectedFramesOfLap(comparison.comparedLap, selectionSteps, comparison.lapOffset)};
}

wxString reportChannelName(const eChannelRef& channel)
{
    const wxString name = channel.displayName();
    wxString rest;
    return name.StartsWith(theLogMap.channel(channel.target()).groupName + " ", &rest) ? rest : name;
}
