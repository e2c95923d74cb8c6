#include "Engine/Export/TrackSamples.h"

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Store/ChannelReader.h"

namespace {

/// A channel's raw value at a frame, wide enough to be scaled.
class eFrameValues {
public:
    explicit eFrameValues(const wxString& name) : m_reader(name) {}

    std::int64_t operator()(int frame) { return m_reader.valueAtFrame(frame); }

private:
    eChannelReader m_reader;
};

struct eTrackEcuChannels {
    eFrameValues rpm{"ecu.rpm"};
    eFrameValues tps{"ecu.tps"};
    eFrameValues iat{"ecu.iat"};
    eFrameValues map{"ecu.map"};
    eFrameValues injPW{"ecu.injPW"};
    eFrameValues analog1{"ecu.analog1"};
    eFrameValues analog2{"ecu.analog2"};
    eFrameValues analog3{"ecu.analog3"};
    eFrameValues analog4{"ecu.analog4"};
    eFrameValues speed{"ecu.speed"};
    eFrameValues oilTemp{"ecu.oilTemp"};
    eFrameValues oilPress{"ecu.oilPress"};
    eFrameValues fuelPress{"ecu.fuelPress"};
    eFrameValues clt{"ecu.clt"};
    eFrameValues lambda1{"ecu.lambda1"};
    eFrameValues gear{"ecu.gear"};
    eFrameValues battery{"ecu.battery"};
    eFrameValues errorFlags{"ecu.errorFlags"};

    /// One statement for each CAN frame.
    void append(eBytes& output, int frame)
    {
        eByteWriter can(output, std::endian::little);
        can.u16(rpm(frame)).u8(tps(frame) / 10).u8(iat(frame) / 10).u16(map(frame) / 10).u16(injPW(frame));
        can.u16(analog1(frame)).u16(analog2(frame)).u16(analog3(frame)).u16(analog4(frame));
        can.u16(speed(frame) / 10)
            .zeros(1)
            .u8(oilTemp(frame) / 10)
            .u8(oilPress(frame) * 16 / 100)
            .u8(fuelPress(frame) * 16 / 100)
            .u16(clt(frame) / 10);
        can.zeros(2).u8(lambda1(frame) * 128 / 1000).zeros(5);
        can.u8(gear(frame)).zeros(1).u16(battery(frame) * 10 / 27).u16(errorFlags(frame)).zeros(2);
        can.zeros(kCanFrameBytes).zeros(kCanFrameBytes);
    }
};

class eTrackPowerUnitChannels {
public:
    explicit eTrackPowerUnitChannels(const wxString& prefix)
        : m_status(prefix + ".status"), m_totalCurrent(prefix + ".totalCurrent"), m_battery(prefix + ".battery"),
          m_leftTemperature(prefix + ".boardTemperatureL"), m_rightTemperature(prefix + ".boardTemperatureR")
    {
        for (int number = 1; number <= kOutputCount; ++number) {
            const wxString output = prefix + ".o" + intToString(number) + ".";
            m_outputs.push_back(
                {eFrameValues(output + "status"), eFrameValues(output + "active"), eFrameValues(output + "current")});
        }
    }

    void append(eBytes& output, int frame)
    {
        eByteWriter can(output);
        const auto left = static_cast<std::uint8_t>(m_leftTemperature(frame));
        const auto right = static_cast<std::uint8_t>(m_rightTemperature(frame));
        can.u8(m_status(frame)).u8(m_totalCurrent(frame)).u8(m_battery(frame));
        can.u8(left).u8(right).u8((left + right) / 2).zeros(2);
        for (int first = 0; first < kOutputCount; first += 2)
            can.u8(m_outputs[first].state(frame) << 4 | m_outputs[first + 1].state(frame));
        can.zeros(kCanFrameBytes).zeros(kCanFrameBytes);
        for (eOutput& each : m_outputs)
            can.u8(each.current(frame));
        can.zeros(kCanFrameBytes).zeros(kCanFrameBytes);
    }

private:
    static constexpr int kOutputCount = 16;

    struct eOutput {
        eFrameValues status;
        eFrameValues active;
        eFrameValues current;

        /// Half a byte.
        std::int64_t state(int frame) { return status(frame) << 1 | active(frame); }
    };

    std::vector<eOutput> m_outputs;
    eFrameValues m_status;
    eFrameValues m_totalCurrent;
    eFrameValues m_battery;
    eFrameValues m_leftTemperature;
    eFrameValues m_rightTemperature;
};

struct eTrackGpsChannels {
    eFrameValues latitude{"gps.latitude"};
    eFrameValues longitude{"gps.longitude"};
    eFrameValues speed{"gps.speed"};
    eFrameValues status{"gps.status"};
    eFrameValues fusionStatus{"gps.fusionStatus"};
    eFrameValues accX{"gps.accX"};
    eFrameValues accY{"gps.accY"};
    eFrameValues accZ{"gps.accZ"};

    // A receiver without a fix logs 0; the last position stands in.
    std::int64_t heldLatitude = 0;
    std::int64_t heldLongitude = 0;

    void append(eBytes& output, int frame)
    {
        if (const std::int64_t logged = latitude(frame))
            heldLatitude = logged;
        if (const std::int64_t logged = longitude(frame))
            heldLongitude = logged;
        eByteWriter can(output);
        can.u32(heldLatitude).u32(heldLongitude);
        can.u16(speed(frame)).zeros(5).u8(status(frame) | fusionStatus(frame) << 3);
        can.zeros(kCanFrameBytes);
        can.zeros(2).u16(accX(frame)).u16(accY(frame)).u16(accZ(frame));
    }
};

}  // namespace

eBytes buildTrackSamples(int firstFrame, int sampleCount)
{
    eTrackEcuChannels ecu;
    std::array powerUnits{eTrackPowerUnitChannels("rku1"), eTrackPowerUnitChannels("rku2")};
    eTrackGpsChannels gps;
    std::array tyres{eChannelReader("ttc.tireTempFL"), eChannelReader("ttc.tireTempFR"),
                     eChannelReader("ttc.tireTempRL"), eChannelReader("ttc.tireTempRR")};

    eBytes samples;
    samples.reserve(static_cast<std::size_t>(sampleCount) * kTrackSampleBytes);
    for (int sample = 0; sample < sampleCount; ++sample) {
        const int frame = firstFrame + sample;
        ecu.append(samples, frame);
        powerUnits[sample % 2].append(samples, frame);
        gps.append(samples, frame);
        for (eChannelReader& tyre : tyres) {
            for (const std::uint8_t temperature : tyre.arrayValueAtFrame(frame))
                samples.push_back(temperature / 2);
        }
    }
    return samples;
}
