// The still pictures of a video file, each the frame that the file presents at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

/// Times are ms from the file's first frame, in presentation order: frames stored out of that order, frame rates that
/// vary and a first frame that does not stand at the file's time 0 all count as the file presents them. One thread at
/// a time may decode; what the constructor learnt may be read on any thread meanwhile.
/// The whole picture as large as it fits into the area, at least a pixel each way.
[[nodiscard]] wxSize fittedSize(wxSize picture, wxSize area);

class eFrameDecoder {
public:
    /// True where the picture asked for is no longer wanted.
    using eGiveUp = std::function<bool()>;

    /// One that cannot read the file gives no pictures, nor one whose opening gave up when `giveUp`, asked between
    /// reads, said so.
    explicit eFrameDecoder(const wxString& path, const eGiveUp& giveUp = {});
    ~eFrameDecoder();
    eFrameDecoder(const eFrameDecoder&) = delete;
    eFrameDecoder& operator=(const eFrameDecoder&) = delete;

    [[nodiscard]] bool isOpen() const { return m_codec != nullptr; }

    /// The frame whose presentation holds the time: the last that starts at or before it, the first before the first,
    /// and the last that can be decoded beyond the end of what a file cut short holds. As large as it fits into the
    /// area (`fittedSize`), or at its own size for an empty area. Invalid when nothing can be decoded; none where
    /// `giveUp`, asked between frames, said so, and then the same time asked for again goes on from where that stopped.
    [[nodiscard]] std::optional<wxImage> frameAt(int time, const eGiveUp& giveUp, wxSize area = {});

    /// The time last asked for lies beyond the last frame that the file holds, which it shows: the file was cut short.
    [[nodiscard]] bool isPastItsPictures() const { return m_isPastPictures; }

    /// Where the first frame stands in the file's own time, in ms.
    [[nodiscard]] int firstFrameTime() const { return m_firstFrameTime; }

    /// Where the last frame given starts; none before one was given.
    [[nodiscard]] std::optional<int> frameTime() const;

    /// Where the frame after the last one given starts; none at the end.
    [[nodiscard]] std::optional<int> nextFrameTime() const;

    /// The file's average; 0 when it does not tell.
    [[nodiscard]] double framesPerSecond() const { return m_framesPerSecond; }

private:
    struct eFreeFormat {
        void operator()(AVFormatContext* format) const;
    };
    struct eFreeCodec {
        void operator()(AVCodecContext* codec) const;
    };
    struct eFreeFrame {
        void operator()(AVFrame* frame) const;
    };
    struct eFreePacket {
        void operator()(AVPacket* packet) const;
    };

    /// In the stream's time base.
    [[nodiscard]] std::int64_t streamTime(int time) const;
    void seekBefore(std::int64_t target);
    /// Decodes on until the frame after the target is known; false at the end of the file, and where it gave up.
    bool decodeUpTo(std::int64_t target, const eGiveUp& giveUp);
    /// Forgets every frame, so that the next picture starts with a seek.
    void abandon();
    bool receiveFrame();
    void send(AVPacket& packet);
    void hold();
    [[nodiscard]] wxImage picture(const AVFrame& frame, wxSize area) const;
    /// Where the frame held ends, in the stream's time base.
    [[nodiscard]] std::int64_t heldEnd() const;
    [[nodiscard]] int milliseconds(std::int64_t presentation) const;

    std::unique_ptr<AVFormatContext, eFreeFormat> m_format;
    std::unique_ptr<AVCodecContext, eFreeCodec> m_codec;
    std::unique_ptr<AVFrame, eFreeFrame> m_decoded;  ///< the last frame decoded
    std::unique_ptr<AVFrame, eFreeFrame> m_held;     ///< the last frame that starts at or before the target
    std::unique_ptr<AVPacket, eFreePacket> m_packet;
    const eGiveUp* m_openingGivesUp = nullptr;  ///< while the constructor opens the file
    int m_stream = -1;
    std::int64_t m_firstPts = 0;
    std::int64_t m_promisedEnd = 0;  ///< where the frames that the file lists end; 0 where it does not tell
    int m_firstFrameTime = 0;
    double m_framesPerSecond = 0;
    bool m_hasHeld = false;
    bool m_hasDecoded = false;  ///< `m_decoded` lies after `m_held` and has not been taken
    bool m_drained = false;
    bool m_gaveUp = false;      ///< the last decoding gave up on its way to `m_target`
    std::int64_t m_target = 0;  ///< of the decoding under way
    /// The latest presentation among the packets sent since the seek that starts by the target; none yet when unset.
    std::int64_t m_latestStartSent = std::numeric_limits<std::int64_t>::min();
    bool m_isPastPictures = false;
    wxImage m_picture;     ///< of the frame held, once asked for
    wxSize m_pictureArea;  ///< that `m_picture` was made for
};
