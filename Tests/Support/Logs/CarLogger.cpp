#include "Support/Logs/CarLogger.h"

#include "Engine/Channels/Ticks.h"
#include "Support/Logs/Noise.h"

#include <algorithm>
#include <numbers>

namespace {

using enum eSpecType;
using Car = const eCarState&;

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr double kKmhPerMetrePerSecond = 3.6;
constexpr std::uint32_t kDegreeDivider = 10000000;
constexpr std::array kCorners{"FL", "FR", "RL", "RR"};

/// A channel with physical limits.
eChannelSpec channel(const std::string& name, eSpecType type, const std::string& unit, std::uint32_t divider,
                     double lowest, double highest)
{
    return {name, type, unit, divider, 1, 0, std::llround(lowest * divider), std::llround(highest * divider)};
}

auto constant(double value)
{
    return [value](Car) { return value; };
}

/// 0 at idle, 1 at full boost.
double loadOf(Car car)
{
    return (car.manifoldPressure - 35) / 180;
}

int engineState(Car car)
{
    if (car.shifting)
        return 4;
    if (car.throttle < 0.02)
        return car.rpm < 1500 ? 0 : 3;
    return car.throttle < 0.95 ? 1 : 2;
}

/// Now and then the engine knocks under load, and the oil surges in a hard corner.
int errorFlags(Car car)
{
    const bool knock = loadOf(car) > 0.9 && smoothNoise(0, car.time * 2) > 0.95;
    const bool oilSurge = car.lateralG > 1.36;
    return (knock ? 1 << 3 : 0) | (oilSurge ? 1 << 2 : 0);
}

double headingOf(Car car)
{
    return std::fmod(car.place.heading * kDegreesPerRadian + 360, 360);
}

/// How the road shakes the car, about -1 to 1 at speed.
double bumps(Car car, std::uint32_t place)
{
    return smoothNoise(place, car.distance / 3) * car.groundSpeed / 50;
}

}  // namespace

eCarLogger::eCarLogger(const eRunPlan& plan, const eSimulation& simulation) : m_plan(plan), m_origin(simulation.origin)
{
    m_device.compressed = true;
    addEngine();
    addEngineStatus();
    addChassis();
    addGps();
    addTrack();
    addTyreCameras();
    if (simulation.auxiliaryChannels)
        addAuxiliaries();
    if (simulation.deviceVariables)
        addDeviceVariables();
}

void eCarLogger::recordFrame(eCar& car)
{
    for (eCarState& state : m_states) {
        state = car.state();
        car.step();
    }
}

const eCarState& eCarLogger::stateAt(int tick) const
{
    return m_states[tick % kTicksPerFrame * m_states.size() / kTicksPerFrame];
}

eSimulatedPosition eCarLogger::positionOf(double east, double north) const
{
    constexpr double kMetresPerDegree = 111195;
    return {m_origin.latitude + north / kMetresPerDegree,
            m_origin.longitude + east / (kMetresPerDegree * std::cos(m_origin.latitude / kDegreesPerRadian))};
}

/// The driver's line wanders by a metre, and the receiver drifts by a hand's breadth.
eSimulatedPosition eCarLogger::gpsFix(const eCarState& car) const
{
    const double aside = m_plan.rollerGear > 0 ? 0 : smoothNoise(m_plan.seed + 100, car.distance / 140);
    const auto drift = [&](std::uint32_t axis) { return 0.1 * smoothNoise(m_plan.seed + axis, car.time / 4); };
    return positionOf(car.place.east + aside * std::cos(car.place.heading) + drift(200),
                      car.place.north - aside * std::sin(car.place.heading) + drift(300));
}

void eCarLogger::beginGroup(const std::string& name, const std::string& prefix)
{
    m_device.groups.push_back({name, prefix});
}

void eCarLogger::add(const eChannelSpec& channel, int hertz, const Sensor& sensor, double noise)
{
    eGroupSpec& group = m_device.groups.back();
    group.channels.push_back(channel);
    const auto stream = static_cast<std::uint32_t>(m_plan.seed * 1000 + m_signals.size());
    const auto value = [=, this](int tick) { return sensor(stateAt(tick)) + noise * whiteNoise(stream, tick); };
    m_signals.push_back({group.prefix + channel.name, value, hertz});
}

void eCarLogger::addEngine()
{
    beginGroup("ECU", "ecu.");
    add(channel("rpm", U16, "rpm", 1, 0, 9000), 50, &eCarState::rpm, 8);
    add(channel("speed", U16, "km/h", 10, 0, 260), 50, [](Car car) { return car.wheelSpeed * kKmhPerMetrePerSecond; });
    add(channel("tps", U16, "%", 10, 0, 100), 50, [](Car car) { return 100 * car.throttle; });
    add(channel("brakePress", U16, "bar", 10, 0, 100), 50, [](Car car) { return 105 * car.brake; });
    add(channel("map", U16, "kPa", 10, 0, 250), 50, &eCarState::manifoldPressure, 0.6);
    add(channel("gear", S8, "", 1, 0, 6), 25, &eCarState::gear);
    add(
        channel("injPW", U16, "ms", 100, 0, 15), 25, [](Car car) { return 1.4 + 10 * loadOf(car); }, 0.03);
    add(
        channel("lambda1", U16, "λ", 1000, 0.6, 1.3), 25, [](Car car) { return 1 - 0.2 * loadOf(car); }, 0.008);
    add(channel("torque", S16, "Nm", 10, 0, 450), 25, &eCarState::torque);
    add(channel("power", S16, "kW", 10, 0, 300), 25, [](Car car) { return car.torque * car.rpm / 9549; });
    add(
        channel("oilPress", U16, "bar", 100, 0, 8), 25,
        [](Car car) { return 1.6 + car.rpm / 1700 - car.oilTemperature / 150 - 0.25 * std::abs(car.lateralG); }, 0.04);
    add(
        channel("fuelPress", U16, "bar", 100, 0, 6), 25, [](Car car) { return 2 + car.manifoldPressure / 100; }, 0.02);
    add(
        channel("battery", U16, "V", 100, 10, 16), 25, [](Car car) { return 14.1 - 900 / car.rpm; }, 0.02);
    add(
        channel("analog1", U16, "V", 1000, 0, 5), 25, [](Car car) { return 0.5 + 4 * car.throttle; }, 0.004);
    add(
        channel("analog2", U16, "V", 1000, 0, 5), 25, [](Car car) { return 4.5 - 4 * car.throttle; }, 0.004);
    add(
        channel("analog3", U16, "V", 1000, 0, 5), 25, [](Car car) { return 0.5 + 4 * car.brake; }, 0.004);
    add(
        channel("analog4", U16, "V", 1000, 0, 5), 25, [](Car car) { return 0.7 + 0.6 * car.gear; }, 0.004);
    add(channel("clt", S16, "°C", 10, 0, 130), 5, &eCarState::coolantTemperature);
    add(channel("oilTemp", S16, "°C", 10, 0, 150), 5, &eCarState::oilTemperature);
    add(channel("iat", S16, "°C", 10, 0, 80), 5, &eCarState::intakeTemperature);
    add(channel("egt1", S16, "°C", 1, 0, 1100), 5, &eCarState::exhaustTemperature, 2);
    add(channel("fuelUsed", U32, "l", 1000, 0, 100), 1, &eCarState::fuelUsed);
}

void eCarLogger::addEngineStatus()
{
    m_device.enums.push_back(
        {"EngineState", U8, {{0, "Idle"}, {1, "Part load"}, {2, "Full load"}, {3, "Overrun"}, {4, "Gear cut"}}});
    m_device.enums.push_back(
        {"ErrorFlags", U16, {{0, "cltSensor"}, {1, "mapSensor"}, {2, "oilSurge"}, {3, "knock"}}, true});
    add({.name = "state", .enumName = "EngineState"}, 25, engineState);
    add({.name = "errorFlags", .enumName = "ErrorFlags"}, 25, errorFlags);
    add({"brakeSwitch", Bool}, 25, [](Car car) { return car.brake > 0.02; });
}

void eCarLogger::addChassis()
{
    beginGroup("Chassis", "chassis.");
    add(channel("steering", S16, "°", 10, -180, 180), 50,
        [](Car car) { return 2100 * car.place.curvature + 9 * car.lateralG + 2 * bumps(car, 9); });
    for (std::uint32_t corner = 0; corner < kCorners.size(); ++corner) {
        const auto travel = [corner](Car car) {
            const double roll = corner % 2 == 0 ? car.lateralG : -car.lateralG;
            const double pitch = corner < 2 ? -car.longitudinalG : car.longitudinalG;
            return 11 * roll + 9 * pitch + car.groundSpeed * car.groundSpeed / 600 + 4 * bumps(car, corner);
        };
        add(channel(std::string("damper") + kCorners[corner], S16, "mm", 10, -40, 40), 250, travel, 0.2);
    }
}

void eCarLogger::addGps()
{
    beginGroup("GPS", "gps.");
    m_device.enums.push_back(
        {"GpsStatus", U8, {{0, "Disconnected"}, {1, "No fix"}, {2, "IMU"}, {3, "2D"}, {4, "3D"}, {5, "3D + IMU"}}});
    add({"latitude", S32, "°", kDegreeDivider}, 25, [this](Car car) { return gpsFix(car).latitude; });
    add({"longitude", S32, "°", kDegreeDivider}, 25, [this](Car car) { return gpsFix(car).longitude; });
    add(channel("speed", U16, "km/h", 100, 0, 260), 25,
        [](Car car) { return car.groundSpeed * kKmhPerMetrePerSecond; });
    add(channel("height", S16, "m", 10, 0, 1000), 25,
        [](Car car) { return 420 + 9 * std::sin(car.place.east / 260) + car.place.north / 45; });
    add(channel("headingMotion", U16, "°", 100, 0, 360), 25, headingOf);
    add(channel("headingVehicle", U16, "°", 100, 0, 360), 25, headingOf);
    add(channel("accX", S16, "G", 100, -2, 2), 25, &eCarState::longitudinalG, 0.015);
    add(channel("accY", S16, "G", 100, -2, 2), 25, &eCarState::lateralG, 0.02);
    add(
        channel("accZ", S16, "G", 100, -2, 2), 25, [](Car car) { return 1 + 0.12 * bumps(car, 8); }, 0.02);
    add(
        channel("gyroX", S16, "°/s", 100, -90, 90), 25, [](Car car) { return 3 * bumps(car, 6); }, 0.2);
    add(
        channel("gyroY", S16, "°/s", 100, -90, 90), 25, [](Car car) { return 2 * bumps(car, 7); }, 0.2);
    add(
        channel("gyroZ", S16, "°/s", 100, -90, 90), 25,
        [](Car car) { return car.groundSpeed * car.place.curvature * kDegreesPerRadian; }, 0.2);
    add({"serialNumber", U8}, 25, [](Car car) { return std::lround(car.time * kFramesPerSecond) % 256; });
    add({.name = "status", .enumName = "GpsStatus"}, 25, constant(5));
    add({"fusionStatus", U8}, 25, constant(1));
    add({"numSatelites", U8}, 5, [](Car car) { return 14 + 3 * smoothNoise(1, car.time / 40); });
    add({"noise", U8}, 5, constant(70), 4);
}

void eCarLogger::addTrack()
{
    beginGroup("Track", "vdx.track.");
    const eCoursePoint line = m_plan.course.at(m_plan.rollerGear > 0 ? 0 : m_plan.lines.front());
    const eSimulatedPosition start = positionOf(line.east, line.north);
    add({"lap", U16}, 25, &eCarState::lap);
    add(channel("lapTime", S32, "s", 100, 0, 180), 25, [](Car car) { return car.time - car.lapStart; });
    add(channel("lastLapTime", S32, "s", 100, 0, 180), 25, &eCarState::lastLapTime);
    add({"startLineLatitiude", S32, "°", kDegreeDivider}, 1, constant(start.latitude));
    add({"startLineLongitude", S32, "°", kDegreeDivider}, 1, constant(start.longitude));
}

/// Each camera sees sixteen strips of a tread, the warmest of them on the inside.
void eCarLogger::addTyreCameras()
{
    beginGroup("Tyres", "ttc.");
    for (std::size_t corner = 0; corner < kCorners.size(); ++corner) {
        const std::string name = std::string("tireTemp") + kCorners[corner];
        const auto strip = [this, corner](int tick, int element) {
            const double inwards = (corner % 2 == 0 ? element - 7.5 : 7.5 - element) / 7.5;
            return stateAt(tick).tyreTemperatures[corner] * (1 + 0.07 * inwards - 0.05 * inwards * inwards);
        };
        m_device.groups.back().channels.push_back({name, U8x16, "°C", 2});
        m_signals.push_back({.name = "ttc." + name, .hertz = 5, .elementValue = strip});
    }
}

/// What the driver set on the display unit before the run, and its warnings, which follow the engine's.
void eCarLogger::addDeviceVariables()
{
    beginGroup("Elements", "var.");
    add({"fuelMap", U8}, 1, constant(2));
    add({"tcLevel", U8}, 1, constant(4));
    add(channel("brakeBias", U16, "%", 10, 40, 70), 1, constant(58.5));
    add({"pitLimiter", Bool}, 1, constant(0));
    add(channel("battery", U16, "V", 100, 10, 16), 5, [](Car car) { return 13.6 + car.rpm / 30000; });
    add({.name = "warnings", .enumName = "ErrorFlags"}, 25, errorFlags);
}

void eCarLogger::addAuxiliaries()
{
    struct eBank {
        const char* name;
        eSpecType type;
        int count;
        int hertz;
        double swing;
        double noise;
    };
    constexpr std::array<eBank, 6> kBanks{{{"vibration", S16, 2, 500, 900, 40},
                                           {"strain", S16, 2, 250, 2000, 6},
                                           {"pressure", U16, 20, 50, 600, 2},
                                           {"input", U16, 84, 25, 200, 0.6},
                                           {"counter", U32, 8, 25, 9000, 0},
                                           {"output", U8, 24, 25, 1, 0}}};
    beginGroup("Auxiliary", "aux.");
    for (const eBank& bank : kBanks) {
        for (int number = 1; number <= bank.count; ++number) {
            const auto stream = static_cast<std::uint32_t>(m_signals.size());
            const auto wander = [=](Car car) { return bank.swing * (1 + smoothNoise(stream, car.time / number)); };
            add({bank.name + std::to_string(number), bank.type}, bank.hertz, wander, bank.noise);
        }
    }
}
