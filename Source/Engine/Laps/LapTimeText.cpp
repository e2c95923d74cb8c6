#include "Engine/Laps/LapTimeText.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/Ticks.h"

#include <cmath>
#include <cstdlib>
#include <limits>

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

std::optional<int> parseLapTime(const wxString& text)
{
    const wxString minutesText = trimmed(text.BeforeLast(':'));
    int minutes = 0;
    double seconds = 0;
    if ((text.Contains(":") && !parseInt(minutesText, minutes)) ||
        !parseFiniteDouble(trimmed(text.AfterLast(':')), seconds) || minutesText.StartsWith("-") || seconds < 0)
        return std::nullopt;
    const double ticks = std::round((minutes * 60.0 + seconds) * kTicksPerSecond);
    return ticks <= std::numeric_limits<int>::max() ? std::optional(static_cast<int>(ticks)) : std::nullopt;
}
