#include "CircuitLogs.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Track/Projection.h"
#include "Support/Logs/Noise.h"

#include <cmath>
#include <numbers>

eCircuitCar::eCircuitCar(eRoute route) : m_route(std::move(route)), m_length(routeLength(m_route))
{
    constexpr double kLateral = 14;  // m/s²
    constexpr double kBraking = 12;
    constexpr double kTraction = 8;
    constexpr double kPowerPerKilogram = 400;  // W
    constexpr double kTopSpeed = 80;           // m/s
    const int steps = static_cast<int>(std::ceil(m_length / kStep));
    m_step = m_length / steps;

    std::vector<double> limit(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double curvature = std::abs(curvatureAt(i * m_step));
        limit[i] = curvature > 0 ? std::min(kTopSpeed, std::sqrt(kLateral / curvature)) : kTopSpeed;
    }
    // A lap joins the next, so each pass goes round twice.
    std::vector<double> forward = limit;
    std::vector<double> backward = limit;
    for (int i = 0; i < 2 * steps; ++i) {
        const int from = i % steps;
        const int to = from + 1;
        const double traction = std::min(kTraction, kPowerPerKilogram / std::max(forward[from], 1.0));
        forward[to] = std::min(limit[to], std::sqrt(forward[from] * forward[from] + 2 * traction * m_step));
        forward[to == steps ? 0 : to] = forward[to];
    }
    for (int i = 0; i < 2 * steps; ++i) {
        const int to = steps - i % steps;
        const int from = to - 1;
        backward[from] = std::min(limit[from], std::sqrt(backward[to] * backward[to] + 2 * kBraking * m_step));
        backward[from == 0 ? steps : from] = backward[from];
    }
    m_speeds.resize(steps + 1);
    m_seconds.assign(steps + 1, 0);
    for (int i = 0; i <= steps; ++i) {
        m_speeds[i] = std::min(forward[i], backward[i]);
        if (i > 0)
            m_seconds[i] = m_seconds[i - 1] + 2 * m_step / (m_speeds[i - 1] + m_speeds[i]);
    }
}

namespace {

/// A right turn of 90 degrees that eases in and out over arcs of twice the radius, as roads do.
eRoute easedRightTurn(double radius)
{
    return {rightTurn(2 * radius, 15), rightTurn(radius, 60), rightTurn(2 * radius, 15)};
}

}  // namespace

eRoute rectangle(double first, double second, const std::array<double, 4>& radii)
{
    std::array<eRoute, 4> turns;
    std::array<double, 4> reach;  // how far each turn goes on in its first direction, and in its last
    for (std::size_t i = 0; i < turns.size(); ++i) {
        turns[i] = easedRightTurn(radii[i]);
        reach[i] = eDrive{.route = turns[i]}.placeAt(routeLength(turns[i])).x;
    }
    const double third = first + reach[0] - reach[1] - reach[2] + reach[3];
    const double fourth = second + reach[0] + reach[1] - reach[2] - reach[3];
    eRoute route;
    for (const auto& [straight, turn] :
         {std::pair{first, turns[0]}, {second, turns[1]}, {third, turns[2]}, {fourth, turns[3]}}) {
        route.push_back({straight});
        route.insert(route.end(), turn.begin(), turn.end());
    }
    return route;
}

std::vector<eCircuit> circuits()
{
    // Slow corners of 10 and 12 m radius lie 10 m before and 70 m after the line of the street circuit.
    const eRoute oval = {{600}, leftTurn(250, 180), {600}, leftTurn(250, 180)};
    return {{"stadium", stadiumRoute(), 0, {500'000'000, 100'000'000}},
            {"figure of eight", figureOfEightRoute(), 100, {-340'000'000, -585'000'000}},
            {"street circuit", rectangle(80, 200, {12, 25, 15, 10}), 10, {437'000'000, 74'000'000}},
            {"fast oval", oval, 300, {396'000'000, -861'000'000}}};
}

double normalNoise(std::uint32_t stream, int index)
{
    const double u = 1 - (whiteNoise(stream, 2 * index) + 1) / 2;  // in (0, 1]
    const double v = (whiteNoise(stream, 2 * index + 1) + 1) / 2;
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
}

namespace {

/// Metres east and north for each fix. Drifting noise keeps its course for about three seconds.
std::vector<ePlanePoint> receiverErrors(eNoise noise, int count, std::uint32_t seed)
{
    constexpr double kSigma = 0.7;
    constexpr double kCorrelationSeconds = 3;
    const double kept = noise == eNoise::Drifting ? std::exp(-0.1 / kCorrelationSeconds) : 0;
    std::vector<ePlanePoint> errors;
    ePlanePoint error;
    for (int k = 0; k < count; ++k) {
        const ePlanePoint fresh = {normalNoise(seed, k), normalNoise(seed + 7, k)};
        error = k == 0 ? fresh * kSigma : error * kept + fresh * (kSigma * std::sqrt(1 - kept * kept));
        errors.push_back(noise == eNoise::None ? ePlanePoint() : error);
    }
    return errors;
}

}  // namespace

eDrivenCircuit driveCircuit(const eCircuit& circuit, const eCircuitCar& car, const eCircuitLog& log)
{
    constexpr double kFixPhase = 0.037;  // s: when the receiver's fixes fall between the logger's frames
    constexpr double pi = std::numbers::pi;
    eDrivenCircuit driven = {.drive = {.route = circuit.route, .origin = circuit.origin}};
    const double start = car.secondsAt(circuit.line + car.length() - log.lead);
    const double firstPass = car.secondsAt(circuit.line + car.length()) - start;

    // In the pit, the car slows to a stop over `pitRamp` seconds, stands, and speeds up again as long: the log loses
    // pitSeconds + pitRamp against a lap driven through.
    const double pitStart =
        log.pitLap < 0 ? 1e18 : car.secondsAt(circuit.line + (log.pitLap + 1 + log.pitAt) * car.length()) - start;
    const double ramp = log.pitRamp;
    const auto lost = [&](double logSeconds) {
        const double u = logSeconds - pitStart;
        if (u <= 0)
            return 0.0;
        if (u < ramp)
            return (u - ramp / pi * std::sin(pi * u / ramp)) / 2;
        if (u < ramp + log.pitSeconds)
            return ramp / 2 + u - ramp;
        const double w = u - ramp - log.pitSeconds;
        if (w < ramp)
            return ramp / 2 + log.pitSeconds + (w + ramp / pi * std::sin(pi * w / ramp)) / 2;
        return ramp + log.pitSeconds;
    };
    const auto rate = [&](double logSeconds) {
        const double u = logSeconds - pitStart;
        const double w = u - ramp - log.pitSeconds;
        if (u < 0 || w >= ramp)
            return 1.0;
        if (u < ramp)
            return (1 + std::cos(pi * u / ramp)) / 2;
        return w < 0 ? 0.0 : (1 - std::cos(pi * w / ramp)) / 2;
    };
    // Seconds of driving at that many seconds of the log.
    const auto drivenAt = [&](double logSeconds) { return logSeconds - lost(logSeconds); };
    const auto stateAt = [&](double logSeconds) { return car.stateAt(start + drivenAt(logSeconds)); };

    const double seconds =
        car.secondsAt(circuit.line + (log.laps + 1) * car.length() + log.runOut) - start + log.pitSeconds + ramp;
    const int fixCount = static_cast<int>(seconds * 10) + 2;
    const std::vector<ePlanePoint> errors = receiverErrors(log.noise, fixCount, log.seed);
    std::vector<std::pair<double, double>> drops;
    for (const int lap : log.dropLaps) {
        double at = firstPass + lap * car.lapSeconds();
        if (log.pitLap >= 0 && lap > log.pitLap)
            at += log.pitSeconds + ramp;
        drops.emplace_back(at - log.dropSeconds / 2, at + log.dropSeconds / 2);
    }
    const auto fixIndex = [&](double logSeconds) {
        return std::max(0, static_cast<int>(std::floor((logSeconds - kFixPhase) * 10 + 1e-9)));
    };
    const auto heldIndex = [&](double logSeconds) {
        for (const auto& [from, to] : drops) {
            if (logSeconds >= from && logSeconds < to)
                logSeconds = from;
        }
        return fixIndex(logSeconds);
    };
    const auto fixState = [&](int k) { return stateAt(kFixPhase + k / 10.0); };
    const auto positionAt = [&](double logSeconds) {
        const int k = heldIndex(logSeconds);
        return eLocalFrame(circuit.origin).toGps(driven.drive.placeAt(fixState(k).first) + errors[k]);
    };
    addTestLog(static_cast<int>(seconds * kTicksPerSecond), "circuit.vdxlog");
    fillChannelWith("gps.latitude", 25, [&](double t) { return positionAt(t).latitude; });
    fillChannelWith("gps.longitude", 25, [&](double t) { return positionAt(t).longitude; });
    if (log.withSpeed) {
        fillChannelWith("gps.speed", 25, [&](double t) {
            const double at = log.speedWithFixes ? kFixPhase + fixIndex(t) / 10.0 : t;
            return rate(at) * stateAt(at).second * kKmhPerMetreASecond;
        });
    }
    theLogStore.buildDistanceTable();
    detectLapsForDesktop(0, theLogStore.tickCount);
    theLapTable.appendFile(0, false);

    // Each pass over the line, where the driven seconds reach it.
    for (int pass = 0; pass <= log.laps; ++pass) {
        const double wanted = car.secondsAt(circuit.line + (pass + 1) * car.length()) - start;
        double low = wanted;
        double high = wanted + log.pitSeconds + ramp + 1;
        for (int i = 0; i < 100; ++i)
            (drivenAt((low + high) / 2) < wanted ? low : high) = (low + high) / 2;
        driven.passes.push_back(low);
    }
    if (log.pitLap >= 0)
        driven.standsBeforeLine = circuit.line + (log.pitLap + 2) * car.length() - stateAt(pitStart + ramp).first;
    return driven;
}
