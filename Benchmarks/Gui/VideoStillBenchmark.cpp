// A paused video stepped frame by frame, each frame decoded and made into the panel's picture: a 4K file into a pane
// of 960 x 540, against the same frames of a 720p file.
#include "Support/Sandbox.h"
#include "UI/Video/StillPicture.h"

#include <benchmark/benchmark.h>
#include <wx/utils.h>

namespace {

constexpr int kFrames = 60;
constexpr int kFrameMs = 40;

wxString makeTestVideo(const char* name, const char* size)
{
    const wxString path = sandbox().write(name, "");
    const wxString source = wxString("testsrc2=size=") + size + ":rate=25";
    const wxString frames = wxString() << kFrames;
    const wxString target = "file:" + path;
    const char* words[] = {"ffmpeg", "-v",           "error",     "-y",           "-f",           "lavfi",
                           "-i",     source.c_str(), "-frames:v", frames.c_str(), "-pix_fmt",     "yuv420p",
                           "-c:v",   "libx264",      "-preset",   "ultrafast",    target.c_str(), nullptr};
    if (wxExecute(words, wxEXEC_SYNC) != 0)
        throw std::runtime_error("ffmpeg failed");
    return path;
}

/// The argument is the file's height: 2160 or 720.
void videoStillStep(benchmark::State& state)
{
    const bool is4K = state.range(0) == 2160;
    const wxString path = is4K ? makeTestVideo("4k.mp4", "3840x2160") : makeTestVideo("720p.mp4", "1280x720");
    eStillRequest request{.decoder = std::make_shared<eFrameDecoder>(path), .area = {960, 540}};
    const eStillWorker::eOvertaken never = [] { return false; };
    int step = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        request.position = (step++ % kFrames) * kFrameMs;
        std::optional<eStillPicture> still = makeStillPicture(request, never);
        if (!still || !still->picture.IsOk())
            throw std::runtime_error("no picture");
        benchmark::DoNotOptimize(still);
    }
}

/// Opening a file for its pictures, which the panel does on a thread of its own.
void videoOpen(benchmark::State& state)
{
    const wxString path =
        state.range(0) == 2160 ? makeTestVideo("4k.mp4", "3840x2160") : makeTestVideo("720p.mp4", "1280x720");
    for ([[maybe_unused]] const auto iteration : state) {
        eFrameDecoder decoder(path);
        if (!decoder.isOpen())
            throw std::runtime_error("not open");
    }
}

}  // namespace

BENCHMARK(videoOpen)->Arg(2160)->Arg(720)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(videoStillStep)->Arg(2160)->Arg(720)->Unit(benchmark::kMillisecond)->Iterations(120);
