#include "Support/Logs/PacketLogWriter.h"

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/Ticks.h"

#include <stdexcept>

namespace {

constexpr std::size_t kLargestFrame = 1024;
constexpr int kLongestRun = 248;  // ids; a log request counts them in a byte
constexpr int kArrayBytes = 16;

std::int64_t toRaw(double value, const ePacketChannel& channel)
{
    const eChannelSpec& spec = channel.spec;
    const int bits = channel.sampleBytes == kArrayBytes ? 8 : 8 * channel.sampleBytes;
    const bool isSigned = spec.type == eSpecType::S8 || spec.type == eSpecType::S16 || spec.type == eSpecType::S32;
    const std::int64_t lowest = isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
    const auto raw = truncateToInt<std::int64_t>(std::round((value - spec.ofs) * spec.div / spec.mult));
    return std::clamp(raw, lowest, lowest + (std::int64_t{1} << bits) - 1);
}

bool isFast(int hertz)
{
    return hertz >= kFramesPerSecond;
}

/// A slow rate is sent whole, in the first frame of its period; 10 Hz alternates between two and three frames.
bool isDue(int hertz, int frame)
{
    if (hertz == 10)
        return frame % 5 == 0 || frame % 5 == 2;
    return isFast(hertz) || frame % (kFramesPerSecond / hertz) == 0;
}

}  // namespace

ePacketLogWriter::ePacketLogWriter(const eDeviceSpec& device, const std::vector<eSignal>& signals, eFrameForm form,
                                   const eHeaderSpec& header)
    : m_bytes(joined({packetLogHeader(header), dictionaryPacket(device)}))
{
    std::size_t found = 0;
    for (const ePacketChannel& channel : packetChannels(device)) {
        const auto signal = std::find_if(signals.begin(), signals.end(),
                                         [&](const eSignal& each) { return each.name == channel.name; });
        if (signal == signals.end())
            continue;
        ++found;
        if (form == eFrameForm::Listed || channel.sampleBytes != kArrayBytes)
            addTrack({channel, *signal});
    }
    if (found != signals.size())
        throw std::invalid_argument("A signal names no channel of the device.");
    if (form == eFrameForm::Profiled)
        addLogRequest();
}

void ePacketLogWriter::addTrack(const eTrack& track)
{
    const auto continues = [&](const eRun& run) {
        return run.ids.firstId + run.ids.idCount == track.channel.id && run.ids.hertz == track.signal.hertz &&
               run.sampleBytes == track.channel.sampleBytes && run.ids.idCount < kLongestRun;
    };
    if (m_runs.empty() || !continues(m_runs.back()))
        m_runs.push_back({{track.channel.id, 0, track.signal.hertz}, track.channel.sampleBytes, {}});
    m_runs.back().ids.idCount += track.channel.idCount;
    m_runs.back().tracks.push_back(track);
}

void ePacketLogWriter::addLogRequest()
{
    const auto placeInProfile = [](const eRun& run) {
        return std::pair(-std::min(run.ids.hertz, kFramesPerSecond), -run.sampleBytes);
    };
    std::stable_sort(m_runs.begin(), m_runs.end(),
                     [&](const eRun& a, const eRun& b) { return placeInProfile(a) < placeInProfile(b); });

    eProfileSpec profile;
    for (const eRun& run : m_runs) {
        const auto addSlow = [&](eRunsByWidth& rate, int& firstShare) -> eRunsByWidth& {
            firstShare += run.ids.idCount;
            return rate;
        };
        eRunsByWidth& rate = isFast(run.ids.hertz) ? profile.fast
                             : run.ids.hertz == 10 ? addSlow(profile.tenHertz, profile.tenHertzShares[0])
                             : run.ids.hertz == 5  ? addSlow(profile.fiveHertz, profile.fiveHertzShares[0])
                                                   : addSlow(profile.oneHertz, profile.oneHertzShares[0]);
        rate[2 - run.sampleBytes / 2].push_back(run.ids);
    }
    m_request = logRequestPacket(profile, profile);
    addPacket(m_request);
}

void ePacketLogWriter::addFrames(int count)
{
    for (const int end = m_frame + count; m_frame < end; ++m_frame) {
        const eBytes frame = m_request.empty() ? listedFrame() : profiledFrame();
        if (frame.size() > kLargestFrame)
            throw std::length_error("The signals do not fit into a frame.");
        addPacket(frame);
    }
}

void ePacketLogWriter::addPacket(eByteSpan packet)
{
    eByteWriter(m_bytes).bytes(packet);
}

void ePacketLogWriter::writeReading(const eRun& run, int tick, eBytes& samples) const
{
    eByteWriter output(samples);
    for (const eTrack& track : run.tracks) {
        if (run.sampleBytes != kArrayBytes) {
            output.integer(toRaw(track.signal.value(tick), track.channel), run.sampleBytes);
            continue;
        }
        for (int element = 0; element < kArrayBytes; ++element)
            output.u8(toRaw(track.signal.elementValue(tick, element), track.channel));
    }
}

eBytes ePacketLogWriter::listedFrame() const
{
    std::vector<eRunSpec> runs;
    eFrameSpec frame{.sequence = m_frame % kFramesPerSecond};
    for (const eRun& run : m_runs) {
        if (!isDue(run.ids.hertz, m_frame))
            continue;
        runs.push_back(run.ids);
        for (int offset = 0; offset < kTicksPerFrame; offset += kTicksPerSecond / run.ids.hertz)
            writeReading(run, tick() + offset, frame.samples);
    }
    return dataFrame(runs, frame);
}

eBytes ePacketLogWriter::profiledFrame() const
{
    eFrameSpec frame{.sequence = m_frame % kFramesPerSecond};
    for (int now = tick(); now < tick() + kTicksPerFrame; ++now) {
        for (const eRun& run : m_runs) {
            if (isFast(run.ids.hertz) && now % (kTicksPerSecond / run.ids.hertz) == 0)
                writeReading(run, now, frame.samples);
        }
    }
    for (const eRun& run : m_runs) {
        const int interval = kTicksPerSecond / run.ids.hertz;
        if (!isFast(run.ids.hertz) && isDue(run.ids.hertz, m_frame))
            writeReading(run, (tick() + interval - 1) / interval * interval, frame.samples);
    }
    return profileFrame(m_request, frame);
}

wxString ePacketLogWriter::save(const wxString& path, bool gzipped) const
{
    return saveLog(path, m_bytes, gzipped);
}

wxString saveLog(const wxString& path, eByteSpan bytes, bool gzipped)
{
    const auto writeGzipped = [&] {
        eGzipOutput output(path);
        output.write(bytes);
        return output.commit();
    };
    if (!(gzipped ? writeGzipped() : tryWriteWholeFile(path, bytes)))
        throw std::runtime_error("Cannot write " + toUtf8(path));
    return path;
}
