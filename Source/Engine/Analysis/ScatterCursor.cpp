#include "Engine/Analysis/ScatterCursor.h"

#include "Engine/Analysis/ChannelValueText.h"

namespace {

eScatterReadout readoutAt(const eScatterSettings& settings, std::optional<int> tick)
{
    return {rawValueOfChannel(settings.x.channel.id, tick), rawValueOfChannel(settings.y.channel.id, tick),
            rawValueOfChannel(settings.colour.channel.id, tick)};
}

}  // namespace

void eScatterCursor::update(const eScatterSettings& settings, const eCursorTicks& ticks, bool playing)
{
    base = readoutAt(settings, ticks.base);
    compared = readoutAt(settings, ticks.compared);
    if (!playing) {
        trace.clear();
    } else if (base.x) {
        if (std::ssize(trace) != settings.traceLength)
            trace.assign(settings.traceLength, {});
        trace.push_back(base);
        trace.pop_front();
    }
}
