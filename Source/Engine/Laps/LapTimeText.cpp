#include "Engine/Laps/LapTimeText.h"

#include "Engine/Channels/Ticks.h"

#include <cstdlib>

namespace {

wxString formatSeconds(int seconds)
{
    return seconds < 60 ? wxString::Format("%d", seconds) : wxString::Format("%d:%02d", seconds / 60, seconds % 60);
}

}  // namespace

wxString formatLapTimeMs(unsigned milliseconds)
{
    return formatSeconds(static_cast<int>(milliseconds / 1000)) + wxString::Format(".%03u", milliseconds % 1000);
}

wxString formatLapTimeTicks(int ticks)
{
    constexpr int kTicksPerHundredth = kTicksPerSecond / 100;
    const auto hundredths = static_cast<int>((std::llabs(ticks) + kTicksPerHundredth - 1) / kTicksPerHundredth);
    return (ticks < 0 ? "-" : "") + formatSeconds(hundredths / 100) + wxString::Format(".%02d", hundredths % 100);
}
