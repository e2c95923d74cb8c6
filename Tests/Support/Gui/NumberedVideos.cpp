#include "Support/Gui/NumberedVideos.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Saturate.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <wx/window.h>

// X11's macros must not reach the toolkit's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kStripes = 10;
constexpr int kStripeWidth = 32;
constexpr int kDark = 48;
constexpr int kBright = 230;

/// Below this the screen shows black, around the picture.
constexpr int kBlackBelow = 24;

eProgramResult mustRun(const std::vector<wxString>& words)
{
    eProgramResult result = runProgram(words);
    if (result.exitCode != 0)
        throw std::runtime_error(words.front().ToStdString() + " failed: " + result.errors);
    return result;
}

/// The first whole ms of each frame, as the file's first frame starts at 0, in presentation order.
std::vector<int> readPresentationTimes(const wxString& path)
{
    const eProgramResult listed = mustRun({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                           "frame=pts_time", "-of", "csv=p=0", "file:" + path});
    std::vector<double> seconds;
    std::istringstream lines(listed.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            seconds.push_back(std::stod(line));
    }
    std::vector<int> times;
    for (const double second : seconds)
        times.push_back(static_cast<int>(std::ceil((second - seconds.front()) * 1000 - 1e-3)));
    return times;
}

}  // namespace

int eNumberedVideo::frameAt(int position) const
{
    const auto after = std::upper_bound(presentationTimes.begin(), presentationTimes.end(), position);
    return std::max(0, static_cast<int>(after - presentationTimes.begin()) - 1);
}

eNumberedVideo makeNumberedVideo(std::string_view name, const eNumberedVideoForm& form)
{
    wxString picture =
        wxString::Format("color=size=%dx64:rate=%g,format=gray,geq=lum='if(mod(floor(N/pow(2,floor(X/%d))),2),%d,%d)'",
                         kStripes * kStripeWidth, form.framesPerSecond, kStripeWidth, kBright, kDark);
    // In ms: 0, 20, 60, then 130 on.
    if (form.variableRate)
        picture += ",settb=1/1000,setpts='(130*floor(N/3)+20*gte(mod(N,3),1)+40*gte(mod(N,3),2))'";

    const wxString path = sandbox().write(name, "");
    std::vector<wxString> words{"ffmpeg",
                                "-v",
                                "error",
                                "-y",
                                "-f",
                                "lavfi",
                                "-i",
                                picture,
                                "-frames:v",
                                wxString() << form.frames,
                                "-pix_fmt",
                                "yuv420p",
                                "-c:v",
                                "libx264",
                                "-g",
                                "50",
                                "-bf",
                                wxString() << form.bFrames,
                                "-sc_threshold",
                                "0"};
    if (form.variableRate)
        words.insert(words.end(), {"-fps_mode", "passthrough", "-video_track_timescale", "1000"});
    if (form.indexFirst)
        words.insert(words.end(), {"-movflags", "+faststart"});
    if (form.firstFrameSeconds != 0)
        words.insert(words.end(), {"-output_ts_offset", wxString() << form.firstFrameSeconds});
    words.push_back("file:" + path);
    mustRun(words);
    return {path, readPresentationTimes(path)};
}

wxString cutShortAfterFrame(const eNumberedVideo& video, int frame, std::string_view name)
{
    const eProgramResult listed = mustRun({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                           "packet=pos,size", "-of", "csv=p=0", "file:" + video.path});
    std::istringstream lines(listed.output);
    std::size_t end = 0;
    int packet = 0;
    for (std::string line; std::getline(lines, line) && packet <= frame; ++packet) {
        const std::size_t comma = line.find(',');
        end = std::stoul(line.substr(comma + 1)) + std::stoul(line.substr(0, comma));
    }
    const std::optional<eBytes> whole = tryReadWholeFile(video.path);
    if (!whole || packet <= frame || end > whole->size())
        throw std::runtime_error("the video has no such frame");
    return sandbox().write(name, eByteSpan(*whole).first(end));
}

std::optional<int> videoFrameNumberOf(const wxWindow& window)
{
    const wxRect area = window.GetScreenRect();
    static Display* const display = XOpenDisplay(nullptr);
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y + area.height / 2, area.width, 1,
                              AllPlanes, ZPixmap);
    std::vector<int> levels(area.width);
    for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, 0);
        levels[x] = static_cast<int>(((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF)) / 3);
    }
    XDestroyImage(image);

    const auto first = std::find_if(levels.begin(), levels.end(), [](int level) { return level >= kBlackBelow; });
    const auto last = std::find_if(levels.rbegin(), levels.rend(), [](int level) { return level >= kBlackBelow; });
    const int left = static_cast<int>(first - levels.begin());
    const int width = static_cast<int>(levels.rend() - last) - left;
    if (width < kStripes * 4)
        return std::nullopt;
    int number = 0;
    for (int stripe = kStripes - 1; stripe >= 0; --stripe) {
        const int level = levels[left + (2 * stripe + 1) * width / (2 * kStripes)];
        number = number * 2 + (level > (kDark + kBright) / 2 ? 1 : 0);
    }
    return number;
}
