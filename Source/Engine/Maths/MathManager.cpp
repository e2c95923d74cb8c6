#include "Engine/Maths/MathManager.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/DefinitionGroups.h"
#include "Engine/Maths/DefinitionList.h"
#include "Engine/Maths/MathPlan.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Memory.h"

#include <new>

#include <utility>

eMathManager theMathManager;

namespace {

/// Reading the log fills the first half of the progress display.
constexpr int kProgressHalf = 50;

bool isFrequency(int index)
{
    return index >= 0 && index < kFrequencyCount;
}

/// False while the registry is being rebuilt.
bool hasDescriptor(const eMathChannel& channel)
{
    return channel.id < theLogMap.channelCount() && !theLogMap.channel(channel.id).isPlaceholder();
}

void readSettings(eMathChannel& channel)
{
    if (hasDescriptor(channel))
        channel.display = theLogMap.channel(channel.id).displaySettings();
}

void writeSettings(const eMathChannel& channel)
{
    if (!hasDescriptor(channel))
        return;
    eLogChannel& descriptor = theLogMap.channel(channel.id);
    descriptor.setDisplaySettings(channel.display);

    // To a descriptor 0 means automatic, and it takes a negative number as the fewest decimals.
    if (channel.decimals == kAutomaticDecimals)
        descriptor.decimals = 0;
    else
        descriptor.decimals = channel.decimals == 0 ? -1 : channel.decimals;
}

eComputedChannel registryRecord(const eMathChannel& channel)
{
    return {channel.id, channel.name, channel.unit};
}

void writeDescriptor(const eMathChannel& channel)
{
    theLogMap.setComputedChannel(registryRecord(channel), channel.display, false);
    writeSettings(channel);
}

/// For a change of the definition: what the user has set in the descriptor stays.
void rewriteDescriptor(eMathChannel& channel)
{
    readSettings(channel);
    writeDescriptor(channel);
}

}  // namespace

int eMathManager::findChannelIndex(int channelId) const
{
    return positionWith(m_channels, &eMathChannel::id, channelId);
}

int eMathManager::findChannel(const wxString& name) const
{
    return positionWhere(m_channels, [&](const eMathChannel& other) { return equalsIgnoringCase(other.name, name); });
}

int eMathManager::addChannel(eMathChannel channel)
{
    if (channel.name.empty() || !isFrequency(channel.frequencyIndex))
        channel = {.display = channel.display};
    const int id = insertChannel(std::move(channel));
    finishEdit();
    return id;
}

int eMathManager::insertChannel(eMathChannel channel)
{
    channel.id = theLogMap.findFreeMathSlot();
    if (channel.id >= 0) {
        writeDescriptor(channel);
        m_channels.push_back(channel);
    }
    return channel.id;
}

void eMathManager::removeChannel(int channelId)
{
    if (const int channelIndex = findChannelIndex(channelId); channelIndex >= 0) {
        eraseChannel(channelIndex);
        finishEdit();
    }
}

void eMathManager::eraseChannel(int channelIndex)
{
    const int channelId = m_channels[channelIndex].id;
    m_channels.erase(m_channels.begin() + channelIndex);
    m_recipes.erase(channelId);
    theLogStore.removeChannelData(channelId);
    m_samplesChanged = true;
    theLogMap.freeSlot(channelId);
    theDefinitionGroups().forget(eMathKind::Channel, channelId);
}

void eMathManager::renameChannel(int channelId, const wxString& name)
{
    if (const int channelIndex = findChannelIndex(channelId); channelIndex >= 0) {
        m_channels[channelIndex].name = name;
        rewriteDescriptor(m_channels[channelIndex]);
        finishEdit();
    }
}

void eMathManager::setExpression(int channelIndex, const wxString& expression)
{
    m_channels[channelIndex].expression = expression;
    m_recipes.erase(m_channels[channelIndex].id);
    finishEdit();
}

void eMathManager::setFrequency(int channelIndex, int frequencyIndex, bool recompute)
{
    if (!isFrequency(frequencyIndex) || frequencyIndex == m_channels[channelIndex].frequencyIndex)
        return;
    m_channels[channelIndex].frequencyIndex = frequencyIndex;
    setModified();
    if (recompute)
        applyDefinitions();
}

void eMathManager::setDecimals(int channelIndex, int decimals)
{
    m_channels[channelIndex].decimals = std::clamp(decimals, kAutomaticDecimals, kMaxMathDecimals);
    rewriteDescriptor(m_channels[channelIndex]);
    finishEdit();
}

void eMathManager::setUnit(int channelIndex, const wxString& unit)
{
    m_channels[channelIndex].unit = unit;
    rewriteDescriptor(m_channels[channelIndex]);
    finishEdit();
}

void eMathManager::setDescription(int channelIndex, const wxString& description)
{
    m_channels[channelIndex].description = description;
    setModified();
}

int eMathManager::findConstantIndex(int constantId) const
{
    return positionWith(m_constants, &eMathConstant::id, constantId);
}

int eMathManager::findConstant(const wxString& name) const
{
    return positionWith(m_constants, &eMathConstant::name, name);
}

int eMathManager::addConstant(eMathConstant constant)
{
    const int id = insertConstant(std::move(constant));
    finishEdit();
    return id;
}

int eMathManager::insertConstant(eMathConstant constant)
{
    constant.id = m_constants.empty() ? 0 : m_constants.back().id + 1;
    return m_constants.emplace_back(std::move(constant)).id;
}

void eMathManager::setConstant(int constantIndex, const wxString& name, double value, const wxString& unit)
{
    eMathConstant& constant = m_constants[constantIndex];
    constant = {constant.id, name, value, unit, constant.isLocked};
    finishEdit();
}

void eMathManager::removeConstant(int constantIndex)
{
    eraseConstant(constantIndex);
    finishEdit();
}

void eMathManager::eraseConstant(int constantIndex)
{
    theDefinitionGroups().forget(eMathKind::Constant, m_constants[constantIndex].id);
    m_constants.erase(m_constants.begin() + constantIndex);
}

void eMathManager::removeUnlocked()
{
    for (int position = static_cast<int>(m_channels.size()) - 1; position >= 0; --position) {
        if (!m_channels[position].isLocked)
            eraseChannel(position);
    }
    for (int position = static_cast<int>(m_constants.size()) - 1; position >= 0; --position) {
        if (!m_constants[position].isLocked)
            eraseConstant(position);
    }
    finishEdit();
}

bool eMathManager::merge(const std::vector<eMathChannel>& channels, const std::vector<eMathConstant>& constants)
{
    const bool constantsFit = mergeByName(m_constants, constants, std::bind_front(&eMathManager::findConstant, this),
                                          std::bind_front(&eMathManager::insertConstant, this));
    saveDisplaySettings();  // so that the channels which are not replaced keep theirs
    const bool channelsFit = mergeByName(m_channels, channels, std::bind_front(&eMathManager::findChannel, this),
                                         std::bind_front(&eMathManager::insertChannel, this));
    std::for_each(m_channels.begin(), m_channels.end(), writeDescriptor);
    return constantsFit && channelsFit;
}

void eMathManager::finishEdit()
{
    setModified();
    applyDefinitions();
}

void eMathManager::applyDefinitions()
{
    theAliasManager.resolveAll();
    const eMathPlan plan(m_channels);
    std::vector<bool> recomputed(m_channels.size());
    for (const int position : plan.order()) {
        const std::vector<int>& sources = plan.sources(position);
        if (isUpToDate(plan, position) &&
            std::none_of(sources.begin(), sources.end(), [&](int source) { return recomputed[source]; }))
            continue;
        m_samplesChanged = true;
        if (!compute(plan, position, 0, kEndOfTime))
            break;
        recomputed[position] = true;
    }

    if (std::exchange(m_samplesChanged, false))
        theBroadcast.send(eChange::Store);
    theBroadcast.send(eChange::ChannelReferences);
}

void eMathManager::recomputeAll()
{
    m_recipes.clear();
    applyDefinitions();
}

void eMathManager::recomputeAll(int startTick, int endTick, bool append, eProgress* progress)
{
    theAliasManager.resolveAll();
    const eMathPlan plan(m_channels);
    int done = 0;
    for (const int position : plan.order()) {
        if (progress)
            progress->update(kProgressHalf + done++ * kProgressHalf / static_cast<int>(m_channels.size()));
        if (!append)
            theLogStore.removeChannelData(m_channels[position].id);
        if (!compute(plan, position, startTick, endTick))
            break;
    }
}

bool eMathManager::isUpToDate(const eMathPlan& plan, int channelIndex) const
{
    const auto found = m_recipes.find(m_channels[channelIndex].id);
    return found != m_recipes.end() && found->second.frequencyIndex == m_channels[channelIndex].frequencyIndex &&
           *found->second.program == plan.program(channelIndex);
}

bool eMathManager::compute(const eMathPlan& plan, int channelIndex, int startTick, int endTick)
{
    const eMathChannel& channel = m_channels[channelIndex];
    const eMathProgram& program = plan.program(channelIndex);
    try {
        eLogChannelData& samples = theLogStore.ensureChannelData(channel.id);
        for (const eLoadedLogFile& log : theLogStore.loadedFiles) {
            if (log.span.startTick < endTick && log.span.endTick > startTick) {
                samples.removeBuffers(log.span.startTick, log.span.endTick);
                runMathProgram(program, log.span, channel.frequencyIndex, samples);
            }
        }
        if (samples.bufferCount() == 0)
            theLogStore.removeChannelData(channel.id);
        m_recipes[channel.id] = {std::make_shared<eMathProgram>(program), channel.frequencyIndex};
        return true;
    } catch (const std::bad_alloc&) {
        // Half a channel would pass for a whole one. Without recipes, every channel is computed again at the next
        // change.
        theLogStore.removeChannelData(channel.id);
        m_recipes.clear();
        releaseFreedMemory();
        showWarning("Not enough memory to compute the math channel '%s'.", channel.name);
        return false;
    }
}

std::vector<eComputedChannel> eMathManager::computedChannels() const
{
    std::vector<eComputedChannel> records;
    std::transform(m_channels.begin(), m_channels.end(), std::back_inserter(records), registryRecord);
    return records;
}

void eMathManager::saveDisplaySettings()
{
    std::for_each(m_channels.begin(), m_channels.end(), readSettings);
}

void eMathManager::restoreDisplaySettings()
{
    std::for_each(m_channels.begin(), m_channels.end(), writeSettings);
}
