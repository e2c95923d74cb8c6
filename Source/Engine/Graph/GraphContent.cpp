#include "Engine/Graph/GraphContent.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Graph/SampleLookup.h"
#include "Engine/Store/LogStore.h"

#include <algorithm>

namespace {

/// The kind of values on which all axes with a range agree.
eValueRange commonKindOf(std::span<const eValueRange> ranges)
{
    eValueRange common;
    for (const eValueRange& range : ranges) {
        if (range.valid && common.valid)
            common.keepCommonKind(range);
        else if (range.valid)
            common = range;
    }
    return common;
}

eTraceKind kindOf(const eLogChannelData* data, const eValueRange& common)
{
    if (!data)
        return eTraceKind::None;
    if (data->width() == eSampleWidth::Array)
        return common.isArray ? eTraceKind::HeatMap : eTraceKind::ArrayReadout;
    if (!common.list)
        return eTraceKind::Line;
    return common.isEnum ? eTraceKind::Enumeration : eTraceKind::BitLanes;
}

eTrace traceOf(const eGraphChannel& channel, const eValueRange& common)
{
    eTrace trace{.channel = &channel, .descriptor = channel.descriptor(), .list = common.list};
    if (!trace.descriptor)
        return trace;
    trace.id = channel.ref.target();
    trace.data = theLogStore.samplesOf(trace.id);
    trace.kind = kindOf(trace.data, common);
    if (trace.kind == eTraceKind::Line)
        trace.filterSamples = std::min<int>(trace.descriptor->filterSamples, eTrace::kMaxFilterSamples);
    if (!isBitId(trace.id))
        trace.mapping.scaling = trace.descriptor->scaling();
    return trace;
}

eCursorReadout arrayReadout(const eTrace& trace, int tick)
{
    const std::optional<eArraySample> sample = findSegmentItemAtTick(trace.data, tick);
    if (!sample)
        return {};
    const auto textOf = [&](int raw) { return formatRounded(trace.mapping.scaling.toPhysical(raw), 1); };
    return {.text = textOf(arraySampleMin(*sample)) + " - " + textOf(arraySampleMax(*sample))};
}

}  // namespace

eCursorReadout eTrace::readout(int cursorTick, std::optional<int> referenceTick) const
{
    if (kind == eTraceKind::None || kind == eTraceKind::BitLanes)
        return {};
    if (kind == eTraceKind::HeatMap || kind == eTraceKind::ArrayReadout)
        return arrayReadout(*this, cursorTick);

    const double raw = readChannelValueAtTick(data, id, cursorTick, filterSamples);
    if (raw == kNoSample)
        return {};
    const int y = mapping.yOf(raw);
    if (kind == eTraceKind::Enumeration)
        return {.text = list->valueName(truncateToInt(raw)), .y = y};

    const double value = mapping.scaling.toPhysical(raw);
    if (!referenceTick)
        return {.text = descriptor->formatValue(value), .y = y};

    const double rawReference = readChannelValueAtTick(data, id, *referenceTick);
    if (rawReference == kNoSample)
        return {};
    const double reference = mapping.scaling.toPhysical(rawReference);
    return {descriptor->formatValue(value - reference), descriptor->formatValue(reference), y};
}

eGraphContent::eGraphContent(const eGraph& graph, int graphHeight, int margin, int topInset)
{
    for (const eGraphAxis& axis : graph.axes) {
        eValueRange& range = ranges.emplace_back(axis.valueRange(false));
        if (!(range.maximum > range.minimum))
            range.maximum = range.minimum + 1;
    }

    const eValueRange common = commonKindOf(ranges);
    list = common.list;
    plotTop = (common.isEnum ? kEnumerationInset : 0) + std::max(topInset, 0);
    plotHeight = std::max(graphHeight - plotTop, 1);

    for (int axis = 0; axis < std::ssize(graph.axes); ++axis) {
        for (int index = 0; index < graph.axes[axis].visibleChannelCount(); ++index) {
            eTrace& trace = traces.emplace_back(traceOf(graph.axes[axis].channels[index], common));
            trace.axis = axis;
            trace.mapping = {trace.mapping.scaling, ranges[axis].minimum, ranges[axis].maximum, plotHeight, margin};
        }
    }
}

const eValueRange* eGraphContent::rangeOf(int axis) const
{
    return axis >= 0 && axis < std::ssize(ranges) && ranges[axis].valid ? &ranges[axis] : nullptr;
}
