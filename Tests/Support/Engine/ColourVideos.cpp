#include "Support/Engine/ColourVideos.h"

#include "Engine/Base/Saturate.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"

#include <stdexcept>

#include <wx/utils.h>

namespace {

/// Red, green and blue are the three ternary digits of the colour's number plus one, far enough apart for any codec.
constexpr int kLevels = 3;
constexpr double kLevelStep = 127;

}  // namespace

wxString makeColourVideo(std::string_view name, int seconds, int firstColour)
{
    const auto digit = [&](int weight) {
        return wxString::Format("'%d*mod(floor((1+mod(floor(N/25)+%d,26))/%d),3)'", roundToInt(kLevelStep), firstColour,
                                weight);
    };
    const wxString picture = "color=size=16x10:rate=25,format=gbrp,geq=r=" + digit(1) + ":g=" + digit(3) +
                             ":b=" + digit(9) + ",scale=160:90";
    const wxString path = sandbox().write(name, "");
    const eProgramResult result =
        runProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-t", wxString() << seconds,
                    "-pix_fmt", "yuv420p", "-g", "100", "-sc_threshold", "0", "file:" + path});
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed: " + result.errors);
    return path;
}

std::optional<int> videoColourAt(int x, int y)
{
    const std::string pixel = runProgram({"import", "-display", wxGetenv("DISPLAY"), "-silent", "-window", "root",
                                          "-crop", wxString::Format("1x1+%d+%d", x, y), "-depth", "8", "rgb:-"})
                                  .output;
    int number = 0;
    for (auto byte = pixel.rbegin(); byte != pixel.rend(); ++byte)
        number = number * kLevels + roundToInt(static_cast<unsigned char>(*byte) / kLevelStep);
    return number > 0 ? std::optional(number - 1) : std::nullopt;
}
