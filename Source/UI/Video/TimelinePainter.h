// Draws the video files as blocks on a time axis that spans the logs and the videos.
#pragma once

#include "Engine/Video/VideoFile.h"

#include <map>

#include <wx/bitmap.h>

class wxDC;

/// Maps the times of the present logs and videos onto a width.
class eTimelineScale {
public:
    struct Block {
        int left = 0;
        int right = 0;
    };

    explicit eTimelineScale(int width);

    [[nodiscard]] bool isEmpty() const { return m_span <= 0; }
    [[nodiscard]] int xOf(double time) const;
    [[nodiscard]] int timeAt(int x) const;
    [[nodiscard]] Block blockOf(const eVideoFile& file) const;

    /// `kNoVideoFile` outside all blocks.
    [[nodiscard]] int fileAt(int x) const;

private:
    int m_width;
    double m_start;
    double m_span;
};

class eTimelinePainter {
public:
    void draw(wxDC& dc, wxSize size);

private:
    void drawFiles(wxDC& dc, const eTimelineScale& scale, int height);

    /// Scaled to `m_thumbnailHeight`.
    std::map<eThumbnail, wxBitmap> m_thumbnails;
    int m_thumbnailHeight = 0;
};
