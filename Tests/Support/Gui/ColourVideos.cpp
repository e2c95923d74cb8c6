#include "Support/Gui/ColourVideos.h"

#include "Engine/Base/Saturate.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"

#include <stdexcept>

#include <wx/window.h>

// X11's macros must not reach the toolkit's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    // The video library, which plays the videos, places the frames of a file with B-frames two frames late.
    const eProgramResult result =
        runProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-t", wxString() << seconds,
                    "-pix_fmt", "yuv420p", "-g", "100", "-bf", "0", "-sc_threshold", "0", "file:" + path});
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed: " + result.errors);
    return path;
}

wxString makeRoadVideo(std::string_view name, int seconds)
{
    // Sky above the horizon; below it the road, which widens towards the camera, with grass on either side.
    const auto level = [](int sky, int road, int grass) {
        return wxString::Format("'if(lt(Y,H*0.42),%d,if(lt(abs(X-W/2),(Y-H*0.42)*W*1.1/H+2),%d,%d))'", sky, road,
                                grass);
    };
    // One picture, repeated: a long video costs little to make.
    const wxString picture = "color=size=640x360:rate=25:duration=0.04,format=gbrp,geq=r=" + level(120, 88, 64) +
                             ":g=" + level(165, 88, 118) + ":b=" + level(215, 94, 52) + ",loop=loop=-1:size=1,fps=2";
    const wxString path = sandbox().write(name, "");
    const eProgramResult result =
        runProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-t", wxString() << seconds,
                    "-pix_fmt", "yuv420p", "-g", "100", "-bf", "0", "file:" + path});
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed: " + result.errors);
    return path;
}

std::optional<int> videoColourOf(const wxWindow& window)
{
    const wxRect area = window.GetScreenRect();
    static Display* const display = XOpenDisplay(nullptr);
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x + area.width / 2, area.y + area.height / 2, 1,
                              1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    int number = 0;
    for (const std::uint8_t level : {pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF})
        number = number * kLevels + roundToInt(level / kLevelStep);
    return number > 0 ? std::optional(number - 1) : std::nullopt;
}
