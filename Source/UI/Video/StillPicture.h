// A paused video's picture, decoded and scaled for its panel away from the window's thread.
#pragma once

#include "Engine/Base/NewestRequestWorker.h"
#include "UI/Video/FrameDecoder.h"

#include <memory>
#include <optional>

#include <wx/gdicmn.h>
#include <wx/image.h>

/// What a panel asks for: the frame of a file that holds a position, as large as it fits into an area.
struct eStillRequest {
    /// Shared with the panel, which reads what it learnt on opening; only the thread that serves decodes with it.
    std::shared_ptr<eFrameDecoder> decoder;
    int position = 0;
    wxSize area;
};

struct eStillPicture {
    const eFrameDecoder* decoder = nullptr;  ///< only to tell files apart, never used
    int position = 0;                        ///< asked for
    wxSize area;                             ///< asked for
    /// Scaled to fit the area, and shared with no other image; invalid where the file gives no picture.
    wxImage picture;
    std::optional<int> frameTime;      ///< where the frame shown starts
    std::optional<int> nextFrameTime;  ///< where the one after it starts
    bool isPastPictures = false;       ///< the file was cut short before the position: its last picture is shown

    /// The frame shown at this position too.
    [[nodiscard]] bool holds(const eFrameDecoder* file, int at) const
    {
        return file == decoder && frameTime && nextFrameTime && *frameTime <= at && at < *nextFrameTime;
    }

    /// Where the frame after the one at the position starts. Beyond the frame shown, while the picture there is still
    /// on its way, the best guess is frames of the file's average rate from this one on, or as long as this one where
    /// the file tells no rate: that is right for frames of even length, which a rate's milliseconds rounded down, 33
    /// for 30 frames a second, would not be for long.
    [[nodiscard]] std::optional<int> nextFrameAfter(const eFrameDecoder* file, int at, double framesPerSecond) const;
};

using eStillWorker = eNewestRequestWorker<eStillRequest, eStillPicture>;

/// Serves a request on the worker's thread; none where it was overtaken.
[[nodiscard]] std::optional<eStillPicture> makeStillPicture(eStillRequest& request,
                                                            const eStillWorker::eOvertaken& overtaken);
