#include "UI/Video/StillPicture.h"

#include <algorithm>
#include <cmath>

std::optional<int> eStillPicture::nextFrameAfter(const eFrameDecoder* file, int at, double framesPerSecond) const
{
    if (file != decoder || !frameTime || !nextFrameTime || at < *frameTime)
        return std::nullopt;
    if (at < *nextFrameTime)
        return *nextFrameTime;
    const int since = at - *frameTime;
    if (framesPerSecond <= 0) {
        const int length = *nextFrameTime - *frameTime;
        return *frameTime + (since / length + 1) * length;
    }
    // A frame starts within the millisecond that it is given: the guess lands in it, never before.
    constexpr double kRoundingSlack = 1e-6;
    const double frames = std::floor(since * framesPerSecond / 1000 + kRoundingSlack) + 1;
    return std::max(at + 1, *frameTime + static_cast<int>(std::ceil(frames * 1000 / framesPerSecond - kRoundingSlack)));
}

std::optional<eStillPicture> makeStillPicture(eStillRequest& request, const eStillWorker::eOvertaken& overtaken)
{
    eFrameDecoder& decoder = *request.decoder;
    // Made at the area's size straight from the decoded frame: a 4K frame made whole first costs several times more.
    const std::optional<wxImage> frame = decoder.frameAt(request.position, overtaken, request.area);
    if (!frame)
        return std::nullopt;
    eStillPicture still{.decoder = &decoder,
                        .position = request.position,
                        .area = request.area,
                        .frameTime = decoder.frameTime(),
                        .nextFrameTime = decoder.nextFrameTime(),
                        .isPastPictures = decoder.isPastItsPictures()};
    // The image's count of references is not for two threads: the window's thread gets one of its own.
    if (frame->IsOk())
        still.picture = frame->Copy();
    return still;
}
