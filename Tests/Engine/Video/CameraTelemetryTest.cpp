#include "Engine/Video/CameraTelemetry.h"

#include "Engine/Base/ByteWriter.h"
#include "Support/Sandbox.h"
#include "Support/TelemetryWriter.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// The speed tells the second at which a sample was taken.
eTelemetryTrack clockTrack(double seconds, double hertz = 18.18)
{
    return recordTelemetry(seconds, hertz, [](double second) { return eCameraFix{48.25, -11.5, second}; });
}

eGpsStream written(const eTelemetryTrack& track, int videoMs = 30'000)
{
    wxRemoveFile(sandbox().path("in.mp4"));
    return readGpmfStream(writeTelemetry(sandbox().path("in.mp4"), track), videoMs);
}

double valueAt(const eGpsStream& stream, double second)
{
    return stream.fixes.at(std::lround((second - stream.startTime) * stream.sampleRate)).speed;
}

eBytes shorts(std::initializer_list<int> values)
{
    eBytes bytes;
    for (const int value : values)
        eByteWriter(bytes).u16(value);
    return bytes;
}

}  // namespace

TEST(CameraTelemetry, FitsRateAndStartOverAllPayloadsWhereverTheyLie)
{
    constexpr std::int64_t kBeyond32Bits = 5'000'000'000;
    for (const auto& [perChunk, hole] : {std::pair<int, std::int64_t>{1, 0}, {4, 0}, {3, kBeyond32Bits}}) {
        eTelemetryTrack track = clockTrack(28.2);
        track.payloadsPerChunk = perChunk;
        track.holeBytes = hole;
        const eGpsStream stream = written(track);
        ASSERT_EQ(stream.fixes.size(), 513U) << perChunk;
        EXPECT_NEAR(stream.sampleRate, 18.18, 0.01);
        EXPECT_NEAR(stream.startTime, 0, 0.04);
        EXPECT_THAT(stream.fixes.back(), FieldsAre(48.25, -11.5, DoubleNear(512 / 18.18, 0.001)));
    }
}

TEST(CameraTelemetry, PayloadsWithoutGpsKeepLaterValuesAtTheirTimes)
{
    eTelemetryTrack track = clockTrack(30);
    for (const int lost : {0, 1, 10, 11, 12, 29})
        track.payloads[lost] = gpsPayload({});
    const eGpsStream stream = written(track);
    EXPECT_NEAR(stream.startTime, 2, 0.06);
    EXPECT_NEAR(valueAt(stream, 12), 10, 0.06);
    EXPECT_NEAR(valueAt(stream, 25), 25, 0.06);
    EXPECT_NEAR(valueAt(stream, 29.9), 29, 0.06);
}

TEST(CameraTelemetry, WhatDoesNotFitTheVideoIsNoTelemetry)
{
    eTelemetryTrack timeless = clockTrack(5);
    timeless.payloadMs = 0;
    eTelemetryTrack endless = clockTrack(5);
    endless.payloadMs = 1'000'000'000;
    for (const eGpsStream& stream : {written(timeless), written(endless), written(clockTrack(5), 0), written({}),
                                     written({{gpsPayload({})}}), readGpmfStream(sandbox().path("none.mp4"), 1000)})
        EXPECT_THAT(stream, FieldsAre(0, 0, IsEmpty()));
}

TEST(CameraTelemetry, AFileCutAnywhereGivesNothing)
{
    ASSERT_GT(written(clockTrack(1.5)).sampleRate, 0);
    const std::string whole = fileContent(sandbox().path("in.mp4"));
    for (std::size_t size = 0; size < whole.size(); size += 7)
        EXPECT_EQ(readGpmfStream(sandbox().write("cut.mp4", whole.substr(0, size)), 2000).sampleRate, 0) << size;
}

TEST(CameraTelemetry, OnlySoundStreamsOfFiveElementsAreRead)
{
    const eBytes five = telemetryEntry("GPS5", 's', 10, shorts({10, -20, 0, 40, 0}));
    const auto speedsOf = [](std::initializer_list<eBytes> stream) {
        std::vector<double> speeds;
        const eBytes second = nestedEntry("DEVC", {nestedEntry("STRM", stream)});
        eBytes payload = gpsPayload({});
        eByteWriter(payload).bytes(second);
        for (const eCameraFix& fix : readPayloadFixes(payload))
            speeds.push_back(fix.speed);
        return speeds;
    };
    EXPECT_THAT(speedsOf({five}), ElementsAre(40));
    EXPECT_THAT(speedsOf({telemetryEntry("ODD?", '#', 3, eBytes(3)), telemetryEntry("SCAL", 'B', 1, eBytes{8}), five}),
                ElementsAre(5));
    EXPECT_THAT(speedsOf({telemetryEntry("SCAL", 'S', 2, shorts({0})), five}), IsEmpty());
    EXPECT_THAT(speedsOf({telemetryEntry("SCAL", 'S', 2, shorts({1, 2})), five}), IsEmpty());
    EXPECT_THAT(speedsOf({telemetryEntry("TYPE", 'c', 5, asBytes("sssss")), five}), IsEmpty());
    EXPECT_THAT(speedsOf({telemetryEntry("GPS5", 's', 2, shorts({1, 2, 3, 4, 5}))}), IsEmpty());
    EXPECT_THAT(speedsOf({telemetryEntry("GPS5", 'c', 5, asBytes("hello"))}), IsEmpty());
}

TEST(CameraTelemetry, ASeriesIsRaisedToTwentyHertzButNeverLowered)
{
    eGpsStream stream{18.2, 0.5, std::vector<eCameraFix>(1000, {48, 11, 10})};
    stream.fixes[1].latitude = 49;
    const eCameraSeries speed = readCameraTelemetry(stream, eCameraQuantity::Speed);
    EXPECT_THAT(speed, FieldsAre(18.2, 0.5, AllOf(SizeIs(1098), Each(36))));
    EXPECT_NEAR(readCameraTelemetry(stream, eCameraQuantity::Latitude).values[1], 48.91, 1e-9);
    stream.sampleRate = 50;
    EXPECT_THAT(readCameraTelemetry(stream, eCameraQuantity::Longitude).values, AllOf(SizeIs(1000), Each(11)));
}
