// A paused video stepped frame by frame, each frame decoded and made into the panel's picture: a 4K file against the
// same frames of a 720p file, and opening the 4K file against a step of it.
#include "Support/Sandbox.h"
#include "UI/Video/StillPicture.h"
#include "Yardstick.h"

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

/// Frame steps of a paused file, each frame decoded and made into the picture of a pane of 960 x 540.
class eStepper {
public:
    explicit eStepper(const wxString& path)
        : m_request{.decoder = std::make_shared<eFrameDecoder>(path), .area = {960, 540}}
    {
    }

    void step()
    {
        const eStillWorker::eOvertaken never = [] { return false; };
        m_request.position = (m_step++ % kFrames) * kFrameMs;
        std::optional<eStillPicture> still = makeStillPicture(m_request, never);
        if (!still || !still->picture.IsOk())
            throw std::runtime_error("no picture");
        benchmark::DoNotOptimize(still);
    }

private:
    eStillRequest m_request;
    int m_step = 0;
};

/// A step of a 4K file against a step of the same frames at 720p: what the larger frames cost beyond their decoding,
/// since each picture is made at the pane's size in the pass that converts it.
void videoStill4KStepAgainst720p(benchmark::State& state)
{
    eStepper large(makeTestVideo("4k.mp4", "3840x2160"));
    eStepper small(makeTestVideo("720p.mp4", "1280x720"));
    measureAgainst(
        state, [&] { large.step(); }, [&] { small.step(); });
}

/// Opening a 4K file for its pictures, which the panel does on a thread of its own, against one frame step of it.
void videoOpen4KAgainstStep(benchmark::State& state)
{
    const wxString path = makeTestVideo("4k.mp4", "3840x2160");
    eStepper stepper(path);
    measureAgainst(
        state,
        [&] {
            const eFrameDecoder decoder(path);
            if (!decoder.isOpen())
                throw std::runtime_error("not open");
        },
        [&] { stepper.step(); });
}

}  // namespace

BENCHMARK(videoStill4KStepAgainst720p)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(videoOpen4KAgainstStep)->Unit(benchmark::kMillisecond)->Iterations(20);
