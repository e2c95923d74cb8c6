#include "Engine/Graph/GraphTab.h"

#include "Engine/Base/Saturate.h"

namespace {

constexpr double kHeightTolerance = 1e-6;

/// How many pixels the mouse may be off a boundary between graphs.
constexpr int kBoundaryReach = 2;

void addChannels(eGraph& graph, std::span<const eChannelId> ids)
{
    for (const eChannelId id : ids)
        graph.addChannel({eChannelRef::fromId(id)});
}

}  // namespace

bool eGraphTab::containsChannel(eChannelId id) const
{
    return std::any_of(graphs.begin(), graphs.end(), [id](const eGraph& graph) { return graph.containsChannel(id); });
}

void eGraphTab::removeGraph(int index)
{
    if (isGraph(index))
        graphs.erase(graphs.begin() + index);
}

int eGraphTab::insertGraph(eGraph graph, int position, bool before)
{
    const int index = std::clamp(before ? position : position + 1, 0, graphCount());
    graph.height = 1.0 / std::max(graphCount(), 1);
    graphs.insert(graphs.begin() + index, std::move(graph));
    normalizeHeights();
    return index;
}

void eGraphTab::swapGraphs(int index)
{
    if (isGraph(index) && isGraph(index + 1))
        std::swap(graphs[index], graphs[index + 1]);
}

void eGraphTab::moveCurrentGraphUp()
{
    if (!isGraph(current.graph - 1))
        return;
    swapGraphs(--current.graph);
    anchor = current;
}

void eGraphTab::moveCurrentGraphDown()
{
    if (!isGraph(current.graph + 1))
        return;
    swapGraphs(current.graph++);
    anchor = current;
}

void eGraphTab::normalizeHeights()
{
    double sum = 0;
    for (const eGraph& graph : graphs)
        sum += graph.height;
    if (graphs.empty() || std::abs(sum - 1) <= kHeightTolerance)
        return;

    // Heights from a damaged layout may give nothing to divide by.
    const bool hasProportions = std::isfinite(sum) && sum > 0;
    double used = 0;
    for (eGraph& graph : std::span(graphs).first(graphs.size() - 1)) {
        graph.height = hasProportions ? graph.height / sum : 1.0 / graphCount();
        used += graph.height;
    }
    graphs.back().height = 1 - used;
}

void eGraphTab::layoutGraphs(int plotTop, int plotHeight, double uiScaleX)
{
    scrolledBy = 0;
    double used = 0;
    for (eGraph& graph : graphs) {
        used += graph.height;
        graph.bottom = roundToInt(plotTop + plotHeight * used);
        graph.axisAreaWidth = truncateToInt(eGraph::kAxisAreaWidth * uiScaleX);
    }
}

void eGraphTab::resizeGraph(int index, int y, int plotHeight)
{
    if (!isGraph(index) || !isGraph(index + 1) || plotHeight <= 0)
        return;
    const int top = index > 0 ? graphs[index - 1].bottom : 0;
    const double height = static_cast<double>(y - top) / plotHeight;
    graphs[index + 1].height += graphs[index].height - height;
    graphs[index].height = height;
}

int eGraphTab::graphBoundaryAt(int y) const
{
    for (int index = 0; index + 1 < graphCount(); ++index) {
        if (std::abs(y - graphs[index].bottom) <= kBoundaryReach)
            return index;
    }
    return -1;
}

bool eGraphTab::isSelected(int graph, int channel) const
{
    const auto [first, last] = selectionRange();
    const eGraphPosition position{graph, channel};
    return first <= position && position <= last;
}

eGraphPosition eGraphTab::selectAxisAt(eGraphPosition position)
{
    if (isGraph(position.graph))
        graphs[position.graph].selectAxisOf(position.channel);
    return position;
}

eGraphPosition eGraphTab::nextPosition(eGraphPosition position)
{
    if (!isGraph(position.graph))
        position = {};
    else if (position.channel + 1 < graphs[position.graph].channelCount())
        ++position.channel;
    else if (isGraph(position.graph + 1))
        position = {position.graph + 1, 0};
    return selectAxisAt(position);
}

eGraphPosition eGraphTab::previousPosition(eGraphPosition position)
{
    if (!isGraph(position.graph))
        position = {};
    else if (position.channel > 0)
        --position.channel;
    else if (position.graph > 0)
        position = {position.graph - 1, std::max(graphs[position.graph - 1].channelCount() - 1, 0)};
    return selectAxisAt(position);
}

void eGraphTab::selectNext(bool extend)
{
    current = nextPosition(current);
    if (!extend)
        anchor = current;
}

void eGraphTab::selectPrevious(bool extend)
{
    current = previousPosition(current);
    if (!extend)
        anchor = current;
}

void eGraphTab::setCurrent(int graph, int channel)
{
    anchor = current = selectAxisAt({graph, channel});
}

eGraphChannel* eGraphTab::currentGraphChannel()
{
    return isGraph(current.graph) ? graphs[current.graph].channelAt(current.channel) : nullptr;
}

eGraphAxis* eGraphTab::currentAxis()
{
    if (!currentGraphChannel())
        return nullptr;
    eGraph& graph = graphs[current.graph];
    return &graph.axes[graph.axisIndexOf(current.channel)];
}

void eGraphTab::createGraph(std::span<const eChannelId> ids, bool before)
{
    if (ids.empty())
        return;
    eGraph graph;
    addChannels(graph, ids);
    setCurrent(insertGraph(std::move(graph), current.graph, before), 0);
    anchor.channel = static_cast<int>(ids.size()) - 1;
}

void eGraphTab::insertChannels(std::span<const eChannelId> ids)
{
    if (!isGraph(current.graph))
        return createGraph(ids, false);
    addChannels(graphs[current.graph], ids);
    setCurrent(current.graph, current.channel);
}

void eGraphTab::changeChannel(eChannelId id)
{
    if (id == kNoChannel)
        return;
    if (!isGraph(current.graph))
        return createGraph({&id, 1}, false);
    graphs[current.graph].removeChannelAt(current.channel);
    addChannels(graphs[current.graph], {&id, 1});
    selectAxisAt(current);
}

void eGraphTab::removeSelectedGraphs()
{
    const auto [first, last] = selectionRange();
    for (int index = last.graph; index >= first.graph; --index)
        removeGraph(index);
    setCurrent(std::max(std::min(first.graph, graphCount() - 1), 0), 0);
    normalizeHeights();
}

std::vector<eGraphChannel> eGraphTab::takeSelection()
{
    std::vector<eGraphChannel> taken;
    for (int index = graphCount() - 1; index >= 0; --index) {
        eGraph& graph = graphs[index];
        for (int channel = graph.channelCount() - 1; channel >= 0; --channel) {
            if (isSelected(index, channel)) {
                taken.push_back(*graph.channelAt(channel));
                graph.removeChannelAt(channel);
            }
        }
        if (isSelected(index, 0) && graph.channelCount() == 0)
            removeGraph(index);
    }
    normalizeHeights();
    std::reverse(taken.begin(), taken.end());
    return taken;
}

void eGraphTab::removeSelectedChannels()
{
    const eGraphPosition first = selectionRange().first;
    const eGraphPosition kept = previousPosition(first);
    takeSelection();
    anchor = current = first == eGraphPosition{} ? selectAxisAt(kept) : nextPosition(kept);
}

void eGraphTab::groupSelection()
{
    const int place = selectionRange().first.graph;
    eGraph graph;
    for (eGraphChannel& channel : takeSelection())
        graph.addChannel(std::move(channel));
    const int index = graph.axes.empty() ? 0 : insertGraph(std::move(graph), place, true);
    setCurrent(index, 0);
}

void eGraphTab::ungroupSelection()
{
    const int place = selectionRange().first.graph;
    std::vector<eGraphChannel> channels = takeSelection();
    int index = 0;
    for (auto channel = channels.rbegin(); channel != channels.rend(); ++channel) {
        eGraph graph;
        graph.addChannel(std::move(*channel));
        index = insertGraph(std::move(graph), place, true);
    }
    setCurrent(index, 0);
}

void eGraphTab::toggleHidden()
{
    if (eGraphChannel* channel = currentGraphChannel())
        channel->hidden = !channel->hidden;
}

void eGraphTab::toggleAutoscale()
{
    const eGraphChannel* channel = currentGraphChannel();
    if (channel && channel->ref.id != kNoChannel)
        currentAxis()->autoscale = !currentAxis()->autoscale;
}

eChannelExtremes eGraphTab::channelExtremes(eGraphPosition position, int from, int to) const
{
    const eGraphChannel* channel =
        isGraph(position.graph) ? graphs[position.graph].channelAt(position.channel) : nullptr;
    return findChannelExtremes(channel ? channel->ref.id : kNoChannel, from, to);
}

void eGraphTab::fitAxis(int graph, int axis, int from, int to)
{
    if (!isGraph(graph) || axis < 0 || axis >= std::ssize(graphs[graph].axes))
        return;
    eGraphAxis& fitted = graphs[graph].axes[axis];
    std::vector<double> values;
    for (const eGraphChannel& channel : fitted.channels) {
        if (const eChannelExtremes extremes = findChannelExtremes(channel.ref.id, from, to); extremes.found())
            values.insert(values.end(), {extremes.minValue, extremes.maxValue});
    }
    if (values.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    fitted.min = *lowest;
    fitted.max = *highest > *lowest ? *highest : *lowest + 1;
    fitted.autoscale = false;
}

void eGraphTab::fitCurrentAxis(int from, int to)
{
    if (isGraph(current.graph))
        fitAxis(current.graph, graphs[current.graph].selectedAxis, from, to);
}
