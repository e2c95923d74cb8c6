#include "UI/Video/FrameDecoder.h"

#include "Engine/Base/Saturate.h"

#include <algorithm>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr AVRational kMilliseconds{1, 1000};

/// A time this little ahead of the last is reached by decoding on, which costs less than a seek.
constexpr int kDecodeOnMs = 2000;

/// A seek may land on a key frame that is presented after the time; it then goes back further, doubling each time.
constexpr int kFirstStepBackMs = 1000;

std::int64_t presentationOf(const AVFrame& frame)
{
    return frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
}

}  // namespace

wxSize fittedSize(wxSize picture, wxSize area)
{
    if (picture.x <= 0 || picture.y <= 0)
        return {1, 1};
    const double scale = std::min(static_cast<double>(area.x) / picture.x, static_cast<double>(area.y) / picture.y);
    return {std::max(1, roundToInt(picture.x * scale)), std::max(1, roundToInt(picture.y * scale))};
}

void eFrameDecoder::eFreeFormat::operator()(AVFormatContext* format) const
{
    avformat_close_input(&format);
}

void eFrameDecoder::eFreeCodec::operator()(AVCodecContext* codec) const
{
    avcodec_free_context(&codec);
}

void eFrameDecoder::eFreeFrame::operator()(AVFrame* frame) const
{
    av_frame_free(&frame);
}

void eFrameDecoder::eFreePacket::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

eFrameDecoder::eFrameDecoder(const wxString& path, const eGiveUp& giveUp)
{
    // Once, before any decoder's thread reads it.
    static const bool isQuiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    static_cast<void>(isQuiet);
    AVFormatContext* format = avformat_alloc_context();
    if (!format)
        return;
    // Only while it opens: a slow file's reading stops at the next read once it is not wanted. The file's reader keeps
    // the callback for good, so it asks through the decoder, which forgets the question once open.
    m_openingGivesUp = giveUp ? &giveUp : nullptr;
    format->interrupt_callback.callback = [](void* owner) {
        const eGiveUp* givesUp = static_cast<const eFrameDecoder*>(owner)->m_openingGivesUp;
        return givesUp && (*givesUp)() ? 1 : 0;
    };
    format->interrupt_callback.opaque = this;
    const auto stopAsking = [](eFrameDecoder* opened) { opened->m_openingGivesUp = nullptr; };
    const std::unique_ptr<eFrameDecoder, decltype(stopAsking)> asking(this, stopAsking);
    if (avformat_open_input(&format, path.utf8_str(), nullptr, nullptr) < 0)
        return;
    m_format.reset(format);
    const AVCodec* decoder = nullptr;
    if (avformat_find_stream_info(format, nullptr) < 0 ||
        (m_stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0)) < 0 || !decoder)
        return;

    const AVStream& stream = *format->streams[m_stream];
    std::unique_ptr<AVCodecContext, eFreeCodec> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
        return;
    // As many threads as the machine has: a seek decodes from the key frame before it.
    codec->thread_count = 0;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return;
    m_firstPts = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    m_firstFrameTime = milliseconds(m_firstPts);
    if (stream.duration > 0)
        m_promisedEnd = m_firstPts + stream.duration;
    const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    m_framesPerSecond = rate.den > 0 ? av_q2d(rate) : 0;
    m_decoded.reset(av_frame_alloc());
    m_held.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (m_decoded && m_held && m_packet)
        m_codec = std::move(codec);
}

eFrameDecoder::~eFrameDecoder() = default;

int eFrameDecoder::milliseconds(std::int64_t presentation) const
{
    // The first whole millisecond that a frame holds.
    return static_cast<int>(
        av_rescale_q_rnd(presentation, m_format->streams[m_stream]->time_base, kMilliseconds, AV_ROUND_UP));
}

std::optional<int> eFrameDecoder::frameTime() const
{
    if (!m_hasHeld)
        return std::nullopt;
    return milliseconds(presentationOf(*m_held) - m_firstPts);
}

std::optional<int> eFrameDecoder::nextFrameTime() const
{
    if (!m_hasDecoded)
        return std::nullopt;
    return milliseconds(presentationOf(*m_decoded) - m_firstPts);
}

std::int64_t eFrameDecoder::streamTime(int time) const
{
    // A frame that starts within the millisecond does not yet hold it.
    return m_firstPts + av_rescale_q_rnd(time, kMilliseconds, m_format->streams[m_stream]->time_base, AV_ROUND_DOWN);
}

std::optional<wxImage> eFrameDecoder::frameAt(int time, const eGiveUp& giveUp, wxSize area)
{
    if (!isOpen())
        return wxImage();
    const std::int64_t target = streamTime(std::max(0, time));
    // The same picture asked for again, as a panel resized while it is decoded asks, goes on from the frames decoded
    // on its way. Those passed over on the way to another may be the ones that this one needs.
    if (std::exchange(m_gaveUp, false) && (target != m_target || !m_hasHeld))
        abandon();
    const bool decodesOn = m_hasHeld && presentationOf(*m_held) <= target &&
                           target < streamTime(kDecodeOnMs) - m_firstPts + presentationOf(*m_held);
    if (!decodesOn) {
        for (int back = 0;; back = back == 0 ? kFirstStepBackMs : back * 2) {
            const std::int64_t from = target - (streamTime(back) - m_firstPts);
            seekBefore(from);
            decodeUpTo(target, giveUp);
            // Nothing decoded at all: the key frame found lies in the part of a file cut short that is missing.
            if (m_gaveUp || m_hasHeld || from <= m_firstPts)
                break;
        }
    } else {
        decodeUpTo(target, giveUp);
    }
    if (m_gaveUp)
        return std::nullopt;
    // Before the first frame, the first.
    if (!m_hasHeld && m_hasDecoded) {
        hold();
        receiveFrame();
    }
    // The frames decoded so far stand for the next picture too; only the picture itself is not made.
    if (giveUp && giveUp())
        return std::nullopt;
    // The end of what could be decoded, short of the time and of the frames that the file's index promises: the rest
    // of the file is missing. The last frame of a whole file holds until its end, and sound may run on past it.
    m_isPastPictures = m_hasHeld && !m_hasDecoded && m_drained && target >= heldEnd() && heldEnd() < m_promisedEnd;
    if (m_hasHeld && (!m_picture.IsOk() || m_pictureArea != area)) {
        m_picture = picture(*m_held, area);
        m_pictureArea = area;
    }
    return m_picture;
}

void eFrameDecoder::abandon()
{
    m_hasHeld = m_hasDecoded = false;
    m_picture = {};
}

void eFrameDecoder::seekBefore(std::int64_t target)
{
    av_seek_frame(m_format.get(), m_stream, target, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(m_codec.get());
    m_hasHeld = m_hasDecoded = m_drained = false;
    m_latestStartSent = AV_NOPTS_VALUE;
    m_picture = {};
}

void eFrameDecoder::hold()
{
    std::swap(m_held, m_decoded);
    m_hasHeld = true;
    m_hasDecoded = false;
    m_picture = {};
}

bool eFrameDecoder::decodeUpTo(std::int64_t target, const eGiveUp& giveUp)
{
    m_target = target;
    for (;;) {
        if (m_hasDecoded) {
            if (presentationOf(*m_decoded) > target)
                return true;
            hold();
        }
        if (giveUp && giveUp()) {
            m_gaveUp = true;
            return false;
        }
        if (!receiveFrame())
            return false;
    }
}

bool eFrameDecoder::receiveFrame()
{
    for (;;) {
        const int received = avcodec_receive_frame(m_codec.get(), m_decoded.get());
        if (received == 0)
            return m_hasDecoded = true;
        if (received != AVERROR(EAGAIN) || m_drained)
            return false;
        if (av_read_frame(m_format.get(), m_packet.get()) < 0) {
            avcodec_send_packet(m_codec.get(), nullptr);
            m_drained = true;
            continue;
        }
        if (m_packet->stream_index == m_stream)
            send(*m_packet);
        av_packet_unref(m_packet.get());
    }
}

void eFrameDecoder::send(AVPacket& packet)
{
    // A frame presented before one already sent that starts by the target can never be the one shown: when nothing
    // refers to it, it is not decoded at all, which halves the work of a seek over frames stored out of order.
    const std::int64_t start = packet.pts;
    const bool isPassed = start != AV_NOPTS_VALUE && m_latestStartSent != AV_NOPTS_VALUE && start < m_latestStartSent;
    m_codec->skip_frame = isPassed ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    if (start != AV_NOPTS_VALUE && start <= m_target &&
        (m_latestStartSent == AV_NOPTS_VALUE || start > m_latestStartSent))
        m_latestStartSent = start;
    avcodec_send_packet(m_codec.get(), &packet);
}

std::int64_t eFrameDecoder::heldEnd() const
{
    if (m_held->pkt_duration > 0)
        return presentationOf(*m_held) + m_held->pkt_duration;
    const AVStream& stream = *m_format->streams[m_stream];
    const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    const std::int64_t length = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), stream.time_base) : 0;
    return presentationOf(*m_held) + std::max<std::int64_t>(1, length);
}

wxImage eFrameDecoder::picture(const AVFrame& frame, wxSize area) const
{
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    const wxSize size =
        area.x > 0 && area.y > 0 ? fittedSize({frame.width, frame.height}, area) : wxSize(frame.width, frame.height);
    // Rounded exactly, so that a plain colour comes out as it went in, and in the file's own colour space; scaled in
    // the same pass, which for a 4K frame into a pane costs a fraction of converting it whole.
    SwsContext* scaler = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), size.x,
                                        size.y, AV_PIX_FMT_RGB24, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                        nullptr, nullptr, nullptr);
    if (!scaler)
        return {};
    const int* rgb = sws_getCoefficients(SWS_CS_DEFAULT);
    const int* yuv = sws_getCoefficients(frame.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
    constexpr int kNeutral = 1 << 16;
    sws_setColorspaceDetails(scaler, yuv, frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0, rgb, 1, 0, kNeutral, kNeutral);
    wxImage image(size.x, size.y, false);
    std::uint8_t* const planes[] = {image.GetData()};
    const int strides[] = {3 * size.x};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    sws_freeContext(scaler);
    return image;
}
