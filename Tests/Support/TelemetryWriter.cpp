#include "Support/TelemetryWriter.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Saturate.h"

#include <fstream>

namespace {

constexpr int kTimeScale = 1000;
constexpr int kTrackId = 9;

eBytes joined(std::initializer_list<eBytes> parts)
{
    eBytes all;
    for (const eBytes& part : parts)
        eByteWriter(all).bytes(part);
    return all;
}

eBytes words(std::initializer_list<std::int64_t> values)
{
    eBytes bytes;
    for (const std::int64_t value : values)
        eByteWriter(bytes).u32(value);
    return bytes;
}

eBytes letters(std::string_view text)
{
    return {text.begin(), text.end()};
}

eBytes box(std::string_view type, std::initializer_list<eBytes> parts)
{
    const eBytes content = joined(parts);
    return joined({words({8 + std::ssize(content)}), letters(type), content});
}

eBytes trackBox(const eTelemetryTrack& track, std::int64_t offset)
{
    const std::int64_t count = std::ssize(track.payloads);
    const auto perChunk = static_cast<std::int64_t>(track.payloadsPerChunk);
    const bool isLong = track.holeBytes > 0;
    eBytes sizes;
    eBytes chunks;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i % perChunk == 0)
            eByteWriter(chunks).integer(offset, isLong ? 8 : 4);
        eByteWriter(sizes).u32(std::ssize(track.payloads[i]));
        offset += std::ssize(track.payloads[i]);
    }
    const std::int64_t chunkCount = (count + perChunk - 1) / perChunk;
    const eBytes runs = count % perChunk == 0 ? words({0, 1, 1, perChunk, 1})
                                              : words({0, 2, 1, perChunk, 1, chunkCount, count % perChunk, 1});
    const eBytes tables = box("stbl", {box("stsd", {words({0, 1}), box("gpmd", {words({0, 1})})}),
                                       box("stts", {words({0, 1, count, track.payloadMs})}), box("stsc", {runs}),
                                       box("stsz", {words({0, 0, count}), sizes}),
                                       box(isLong ? "co64" : "stco", {words({0, chunkCount}), chunks})});
    return box("trak",
               {box("tkhd", {words({1, 0, 0, kTrackId}), eBytes(68)}),
                box("mdia", {box("mdhd", {words({0, 0, 0, kTimeScale, count * track.payloadMs, 0})}),
                             box("hdlr", {words({0, 0}), letters("meta"), eBytes(13)}), box("minf", {tables})})});
}

/// Cuts the "moov" box off the file's end, and returns its content.
eBytes takeMovie(eBytes& file)
{
    for (eByteReader input(file); input.has(8);) {
        const std::size_t start = input.position();
        const std::size_t size = input.u32();
        if (input.text(4) == "moov") {
            eBytes movie = letters(asText(input.rest()));
            file.resize(start);
            return movie;
        }
        input.skip(size - 8);
    }
    return {};
}

}  // namespace

eBytes telemetryEntry(std::string_view key, char type, std::size_t structureSize, eByteSpan data)
{
    eBytes entry;
    eByteWriter output(entry);
    output.text(key, 4).u8(type).u8(static_cast<int>(structureSize)).u16(static_cast<int>(data.size() / structureSize));
    output.bytes(data).zeros((4 - data.size() % 4) % 4);
    return entry;
}

eBytes nestedEntry(std::string_view key, std::initializer_list<eBytes> entries)
{
    return telemetryEntry(key, 0, 4, joined(entries));
}

eBytes gpsPayload(const std::vector<eCameraFix>& fixes)
{
    eBytes samples;
    for (const eCameraFix& fix : fixes) {
        eByteWriter(samples).bytes(words({roundToInt(fix.latitude * 1e7), roundToInt(fix.longitude * 1e7), 400'000,
                                          roundToInt(fix.speed * 1000), 0}));
    }
    const eBytes other = nestedEntry(
        "STRM", {telemetryEntry("SCAL", 's', 2, eBytes{1, 0}), telemetryEntry("ACCL", 's', 6, eBytes(18, 7))});
    const eBytes gps =
        nestedEntry("STRM", {telemetryEntry("UNIT", 'c', 3, asBytes("degdegm  m/sm/s")),
                             telemetryEntry("SCAL", 'l', 4, words({10'000'000, 10'000'000, 1000, 1000, 100})),
                             telemetryEntry("GPS5", 'l', 20, samples)});
    return nestedEntry("DEVC",
                       {telemetryEntry("DVNM", 'c', 1, asBytes("Camera")), other, fixes.empty() ? eBytes() : gps});
}

eTelemetryTrack recordTelemetry(double seconds, double hertz, const std::function<eCameraFix(double)>& fixAtSecond)
{
    eTelemetryTrack track;
    for (int sample = 0; sample / hertz < seconds;) {
        const double end = std::min(seconds, static_cast<double>(track.payloads.size() + 1) * track.payloadMs / 1000);
        std::vector<eCameraFix> fixes;
        for (; sample / hertz < end; ++sample)
            fixes.push_back(fixAtSecond(sample / hertz));
        track.payloads.push_back(gpsPayload(fixes));
    }
    return track;
}

wxString writeTelemetry(const wxString& path, const eTelemetryTrack& track)
{
    eBytes head = tryReadWholeFile(path).value_or(box("ftyp", {letters("mp41"), words({0})}));
    const eBytes movie = takeMovie(head);
    eBytes tail;
    for (const eBytes& payload : track.payloads)
        eByteWriter(tail).bytes(payload);
    if (track.holeBytes > 0)
        eByteWriter(head).u32(1).text("mdat", 4).u64(16 + track.holeBytes + std::ssize(tail));
    else
        eByteWriter(head).u32(8 + std::ssize(tail)).text("mdat", 4);
    const std::int64_t firstPayload = std::ssize(head) + track.holeBytes;
    eByteWriter(tail).bytes(box("moov", {movie, trackBox(track, firstPayload)}));

    std::ofstream file(path.fn_str().data(), std::ios::binary);
    file << asText(head);
    file.seekp(firstPayload) << asText(tail);
    return path;
}

double wanderingSpeed(double seconds)
{
    return 35 + 12 * std::sin(0.21 * seconds + 3 * std::sin(0.0171 * seconds)) + 8 * std::sin(0.057 * seconds + 1) +
           4 * std::sin(0.83 * seconds + 2 * std::sin(0.0413 * seconds));
}
