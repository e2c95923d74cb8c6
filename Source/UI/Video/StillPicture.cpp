#include "UI/Video/StillPicture.h"

#include "Engine/Base/Saturate.h"

#include <algorithm>
#include <cmath>

wxSize fittedSize(wxSize picture, wxSize area)
{
    if (picture.x <= 0 || picture.y <= 0)
        return {1, 1};
    const double scale = std::min(static_cast<double>(area.x) / picture.x, static_cast<double>(area.y) / picture.y);
    return {std::max(1, roundToInt(picture.x * scale)), std::max(1, roundToInt(picture.y * scale))};
}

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
    const std::optional<wxImage> frame = decoder.frameAt(request.position, overtaken);
    if (!frame)
        return std::nullopt;
    eStillPicture still{.decoder = &decoder,
                        .position = request.position,
                        .area = request.area,
                        .frameTime = decoder.frameTime(),
                        .nextFrameTime = decoder.nextFrameTime()};
    if (!frame->IsOk())
        return still;
    const wxSize size = fittedSize(frame->GetSize(), request.area);
    // The image's count of references is not for two threads: the window's thread gets one of its own.
    still.picture = size == frame->GetSize() ? frame->Copy() : frame->Scale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR);
    return still;
}
