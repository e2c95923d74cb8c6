// Makes a packet log from a device's description and a function of time for each channel:
//
//     const eDeviceSpec device = deviceWith({{"ECU", "ecu.", {{"rpm"}, {"speed", eSpecType::U16, "km/h", 10}}}});
//     ePacketLogWriter log(device, {{"ecu.rpm", [](int tick) { return 3000 + tick; }, 50},
//                                   {"ecu.speed", [](int) { return 36.0; }}});
//     log.addFrames(25);
//     log.save(sandbox().path("run.vdxlog"));
#pragma once

#include "Support/Logs/DictionaryWriter.h"
#include "Support/Logs/PacketWriter.h"

#include <functional>

#include <wx/string.h>

struct eSignal {
    std::string name;                       ///< as `packetChannels` gives it
    std::function<double(int tick)> value;  ///< physical; rounded, and clamped to the channel's type
    int hertz = 25;                         ///< 500, 250, 50, 25, 5 or 1; and see eFrameForm
    std::function<double(int tick, int element)> elementValue{};  ///< for a 16-byte channel, in place of `value`
};

enum class eFrameForm {
    Listed,    ///< E8 frames, which also know 125 Hz
    Profiled,  ///< an EC packet and ED frames, which also know 100 and 10 Hz but leave 16-byte channels out
};

class ePacketLogWriter {
public:
    /// Begins the log with its header and dictionary. Throws for a signal that names no channel.
    ePacketLogWriter(const eDeviceSpec& device, const std::vector<eSignal>& signals,
                     eFrameForm form = eFrameForm::Listed, const eHeaderSpec& header = {});

    /// Where the next frame begins.
    [[nodiscard]] int tick() const { return m_frame * 20; }

    /// Throws when the signals do not fit into a frame.
    void addFrames(int count);
    void loseFrames(int count) { m_frame += count; }
    void addPacket(eByteSpan packet);

    [[nodiscard]] const eBytes& bytes() const { return m_bytes; }

    /// Returns the path; throws on failure.
    wxString save(const wxString& path, bool gzipped = false) const;

private:
    struct eTrack {
        ePacketChannel channel;
        eSignal signal;
    };

    /// Channels of one width and rate whose ids follow each other.
    struct eRun {
        eRunSpec ids;
        int sampleBytes = 0;
        std::vector<eTrack> tracks;
    };

    void addTrack(const eTrack& track);
    void addLogRequest();
    void writeReading(const eRun& run, int tick, eBytes& samples) const;
    [[nodiscard]] eBytes listedFrame() const;
    [[nodiscard]] eBytes profiledFrame() const;

    std::vector<eRun> m_runs;
    eBytes m_request;  ///< empty for listed frames
    eBytes m_bytes;
    int m_frame = 0;
};

/// Writes the bytes of a log and returns the path; throws on failure.
wxString saveLog(const wxString& path, eByteSpan bytes, bool gzipped = false);
