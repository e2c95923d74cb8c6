#include "Support/TestChannels.h"

#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"

#include <stdexcept>

namespace {

void attachItems(eLogChannel& channel, const eTestChannel& wanted)
{
    eParamList list{.name = channel.name, .isBitfield = wanted.isBitfield};
    for (const std::string& item : wanted.items)
        list.addItem(fromUtf8(item), fromUtf8(item), fromUtf8(item), static_cast<int>(list.items.size()));
    const int index = theLogMap.addParamList(list);
    channel.setParamList(index, list.name);
    channel.setUnit({kEnumerationQuantity, static_cast<std::uint8_t>(index)});
}

eLogChannel describe(const eTestChannel& wanted, const wxString& nameInGroup)
{
    eLogChannel channel;
    channel.init(nameInGroup, nameInGroup, fromUtf8(wanted.unit), wanted.type, 1, 1, 0, false);
    channel.setScaling(wanted.multiplier, wanted.divider, wanted.offset);
    const eRawLimits limits = storageLimits(channel.storageType);
    channel.setRanges(rawToPhysical(channel, static_cast<double>(limits.min)),
                      rawToPhysical(channel, static_cast<double>(limits.max)));
    channel.fixedMin = 0;
    channel.fixedMax = 0;
    if (!wanted.items.empty())
        attachItems(channel, wanted);
    return channel;
}

const eLogFileSpan& lastSpan()
{
    if (theLogStore.loadedFiles.empty())
        throw std::logic_error("call addTestLog first");
    return theLogStore.loadedFiles.back().span;
}

int frequencyIndexOf(int hertz)
{
    const int index = frequencyIndexFromHz(hertz);
    if (index == kNoFrequency)
        throw std::invalid_argument("no logging rate: " + std::to_string(hertz));
    return index;
}

eLogBuffer& targetBuffer(const wxString& name, int hertz, int offset)
{
    return theLogStore.ensureChannelData(channelSlot(testChannelId(name)))
        .bufferFor(frequencyIndexOf(hertz), lastSpan().startTick + offset);
}

}  // namespace

void declareChannels(const std::vector<eTestChannel>& channels)
{
    theLogStore.clear();
    if (theUnitRegistry.quantities().empty())
        theLogMap.loadProjectDef();
    theLogMap.clear();
    theLogMap.addStandardChannels();

    std::vector<eChannelGroup> groups;
    for (const eTestChannel& wanted : channels) {
        const wxString name = fromUtf8(wanted.name);
        const bool hasGroup = name.Contains(".");
        const wxString groupName = hasGroup ? name.BeforeFirst('.') : wxString("test");
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.name == groupName; });
        if (group == groups.end())
            group = groups.insert(group, eChannelGroup(groupName, hasGroup ? groupName + "." : wxString()));
        group->addChannel(describe(wanted, hasGroup ? name.AfterFirst('.') : name));
    }
    for (eChannelGroup& group : groups)
        theLogMap.addGroup(std::move(group));
    theLogMap.finishLoading();
}

eChannelId testChannelId(const wxString& name)
{
    const eChannelId id = findChannelByName(name);
    if (id == kNoChannel)
        throw std::invalid_argument("no channel " + toUtf8(name));
    return id;
}

int addTestLog(int ticks, const std::string& fileName)
{
    // The first log appends too, and is then moved to tick 0: that keeps what the test has set up before it.
    const bool isFirst = theLogStore.loadedFiles.empty();
    theLogStore.addLoadedFile(sandbox().path(fileName), true);
    eLogFileSpan& span = theLogStore.loadedFiles.back().span;
    if (isFirst)
        span.startTick = 0;
    theLogStore.tickCount = span.startTick + ticks;
    theLogStore.endLogFile();
    return span.startTick;
}

void fillChannel(const wxString& name, int hertz, const std::vector<double>& values, int offset)
{
    const eLogChannel& channel = theLogMap.channel(testChannelId(name));
    std::vector<int> raws;
    raws.reserve(values.size());
    for (const double value : values)
        raws.push_back(channel.physicalToRaw(value));
    targetBuffer(name, hertz, offset).appendValues(raws);
}

void fillArrayChannel(const wxString& name, int hertz, const std::vector<eArraySample>& samples, int offset)
{
    eLogBuffer& buffer = targetBuffer(name, hertz, offset);
    for (const eArraySample& sample : samples)
        buffer.append(sample);
}

void fillChannelWith(const wxString& name, int hertz, const std::function<double(double)>& valueAt)
{
    const int interval = theTicksPerSample[frequencyIndexOf(hertz)];
    std::vector<double> values;
    for (int tick = 0; tick < lastSpan().length(); tick += interval)
        values.push_back(valueAt(ticksToSeconds(tick)));
    fillChannel(name, hertz, values);
}

void fillConstantChannel(const wxString& name, int hertz, double value)
{
    fillChannelWith(name, hertz, [value](double) { return value; });
}

void addTestLaps(const std::vector<int>& boundaries)
{
    const int origin = lastSpan().startTick;
    const int file = theLogStore.fileCount() - 1;
    for (std::size_t i = 1; i < boundaries.size(); ++i)
        theLogStore.laps.edit().push_back(
            {origin + boundaries[i - 1], origin + boundaries[i], file, theLogStore.lapCountOfFile(file)});
}
