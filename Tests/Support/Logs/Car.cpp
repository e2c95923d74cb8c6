#include "Support/Logs/Car.h"

#include "Support/Logs/Noise.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kGravity = 9.80665;
constexpr double kMass = 1180;          // kg
constexpr double kWheelRadius = 0.315;  // m
constexpr double kDriveEfficiency = 0.88;
constexpr double kDrivenShare = 0.62;  // of the weight, on the driven wheels
constexpr double kFullBrakingG = 1.5;
constexpr std::array kGearRatios{0.0, 12.4, 9.0, 7.0, 5.65, 4.7, 4.05};  // final drive included
constexpr int kTopGear = 6;

constexpr double kIdleRpm = 1050;
constexpr double kLaunchRpm = 4200;
constexpr double kShiftRpm = 7400;
constexpr double kLimiterRpm = 7800;
constexpr double kShiftSeconds = 0.09;
constexpr double kWaitSeconds = 3;

double engineRpm(double speed, int gear)
{
    return speed / kWheelRadius * kGearRatios.at(static_cast<std::size_t>(gear)) * 30 / std::numbers::pi;
}

/// Nm, peaking at 5200 rpm.
double fullTorque(double rpm)
{
    const double offPeak = (rpm - 5200) / (rpm < 5200 ? 4400 : 5200);
    return rpm > kLimiterRpm ? 0 : 400 * std::max(1 - offPeak * offPeak, 0.3);
}

/// Lets the value lag behind its target with the time constant.
void follow(double& value, double target, double seconds)
{
    value += (target - value) * eCar::kStepSeconds / (seconds + eCar::kStepSeconds);
}

}  // namespace

eCar::eCar(const eRunPlan& plan) : m_plan(plan), m_power(1 + 0.025 * whiteNoise(plan.seed, -1))
{
    m_state.distance = plan.start;
    m_state.place = plan.course.at(plan.start);
    m_state.rpm = kIdleRpm;
    m_state.manifoldPressure = 35;
}

bool eCar::finished() const
{
    return m_arrival > 0 && m_state.time > m_arrival + kWaitSeconds;
}

void eCar::step()
{
    m_state.time += kStepSeconds;
    changeGear();
    workPedals();
    runEngine();
    move();
    heatUp();
}

bool eCar::waiting() const
{
    return m_state.time < kWaitSeconds || m_arrival > 0;
}

double eCar::fullThrottleForce() const
{
    const double ratio = kGearRatios.at(static_cast<std::size_t>(m_state.gear));
    return m_power * fullTorque(m_state.rpm) * ratio * kDriveEfficiency / kWheelRadius;
}

double eCar::resistance() const
{
    return 180 + 0.48 * m_state.wheelSpeed * m_state.wheelSpeed;
}

void eCar::workPedals()
{
    // The driver aims for the speed that is allowed a moment ahead.
    constexpr double kLookAheadSeconds = 0.3;
    const double speed = m_state.wheelSpeed;
    const double allowed = m_plan.speedLimitAt(m_state.distance + speed * kLookAheadSeconds + 0.5);
    const double wanted = kMass * (allowed - speed) / kLookAheadSeconds + resistance();

    const double cornering = std::min(std::abs(m_state.lateralG) / m_plan.grip, 0.98);
    const double traction = kDrivenShare * m_plan.grip * kMass * kGravity * std::sqrt(1 - cornering * cornering);
    double throttle = std::clamp(std::min(wanted, traction) / std::max(fullThrottleForce(), 1.0), 0.0, 1.0);
    double brake = std::clamp(-wanted / (kMass * kGravity), 0.0, m_plan.grip) / kFullBrakingG;
    if (waiting() || allowed < 1) {
        throttle = 0;
        brake = std::max(brake, 0.2);
    }
    follow(m_state.throttle, throttle, throttle > m_state.throttle ? 0.16 : 0.04);
    follow(m_state.brake, brake, 0.06);
}

void eCar::changeGear()
{
    const double sinceShift = m_state.time - m_lastShift;
    m_state.shifting = m_lastShift > 0 && sinceShift < kShiftSeconds;
    if (waiting() || m_state.gear == 0) {
        m_state.gear = waiting() ? 0 : 1;
        return;
    }
    if (sinceShift < 0.35)
        return;

    const int gear = m_state.gear;
    const double rpm = engineRpm(m_state.wheelSpeed, gear);
    const double rpmBelow = engineRpm(m_state.wheelSpeed, gear - 1);
    if (m_plan.rollerGear > 0) {
        if (gear < m_plan.rollerGear && engineRpm(m_state.wheelSpeed, gear + 1) > 2000)
            ++m_state.gear;
    } else if (gear < kTopGear && rpm > kShiftRpm) {
        ++m_state.gear;
    } else if (gear > 1 && rpmBelow < (gear == 2 ? 4500 : 6300)) {
        --m_state.gear;
    }
    if (m_state.gear != gear)
        m_lastShift = m_state.time;
}

void eCar::runEngine()
{
    // The clutch slips until the wheels have caught up.
    const double slipping =
        kIdleRpm + (m_state.gear == 1 && m_plan.rollerGear == 0 ? kLaunchRpm * m_state.throttle : 0);
    follow(m_state.rpm, std::max(engineRpm(m_state.wheelSpeed, m_state.gear), slipping), 0.03);

    const double load = m_state.shifting ? 0 : m_state.throttle;
    m_state.torque = m_power * fullTorque(m_state.rpm) * load;
    const double boost = 115 * std::clamp((m_state.rpm - 1800) / 2200, 0.0, 1.0);
    const double pressure = 35 + 65 * std::sqrt(load) + boost * load * load;
    follow(m_state.manifoldPressure, pressure, pressure > m_state.manifoldPressure ? 0.25 : 0.1);
    m_state.fuelUsed += m_state.rpm * m_state.manifoldPressure * 1.9e-8 * kStepSeconds;
}

void eCar::move()
{
    const double drive = m_state.shifting ? 0 : fullThrottleForce() * m_state.throttle;
    const double acceleration = (drive - resistance()) / kMass - m_state.brake * kFullBrakingG * kGravity;
    const double before = m_state.wheelSpeed;
    m_state.wheelSpeed = std::max(before + acceleration * kStepSeconds, 0.0);
    const double advance = (before + m_state.wheelSpeed) / 2 * kStepSeconds;
    m_state.distance += advance;
    if (m_arrival == 0 && before > 0 && m_state.wheelSpeed == 0)
        m_arrival = m_state.time;

    const auto nextLine = static_cast<std::size_t>(m_state.lap);
    if (nextLine < m_plan.lines.size() && m_state.distance > m_plan.lines[nextLine]) {
        const double crossing = m_state.time - kStepSeconds * (m_state.distance - m_plan.lines[nextLine]) / advance;
        m_state.lastLapTime = m_state.lap > 0 ? crossing - m_state.lapStart : 0;
        m_state.lapStart = crossing;
        ++m_state.lap;
    }
    if (m_plan.rollerGear > 0)
        return;

    m_state.groundSpeed = m_state.wheelSpeed;
    m_state.place = m_plan.course.at(m_state.distance);
    follow(m_state.longitudinalG, (m_state.wheelSpeed - before) / kStepSeconds / kGravity, 0.06);
    follow(m_state.lateralG, m_state.groundSpeed * m_state.groundSpeed * m_state.place.curvature / kGravity, 0.06);
}

void eCar::heatUp()
{
    const double load = m_state.torque * m_state.rpm / (400 * 6000);
    const double airflow = m_state.wheelSpeed / 60;
    follow(m_state.coolantTemperature, 86 + 22 * load - 9 * airflow, 25);
    follow(m_state.oilTemperature, 88 + 42 * load - 6 * airflow, 80);
    follow(m_state.intakeTemperature, 28 + 0.14 * m_state.manifoldPressure - 10 * airflow, 6);
    follow(m_state.exhaustTemperature, 420 + 500 * load, 1.5);

    for (std::size_t tyre = 0; tyre < m_state.tyreTemperatures.size(); ++tyre) {
        const double outwards = tyre % 2 == 0 ? m_state.lateralG : -m_state.lateralG;
        const double pedal = tyre < 2 ? -m_state.longitudinalG : m_state.longitudinalG;
        const double work = std::abs(outwards) + 0.45 * outwards + 0.8 * std::max(pedal, 0.0);
        follow(m_state.tyreTemperatures[tyre], 40 + 20 * airflow + 42 * work, 14);
    }
}
