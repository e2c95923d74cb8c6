// The sensors of the simulated car, and the device that logs them.
#pragma once

#include "Support/Logs/Car.h"
#include "Support/Logs/SimulatedLog.h"

class eCarLogger {
public:
    /// The plan must outlive the logger.
    eCarLogger(const eRunPlan& plan, const eSimulation& simulation);
    eCarLogger(const eCarLogger&) = delete;
    eCarLogger& operator=(const eCarLogger&) = delete;

    [[nodiscard]] const eDeviceSpec& device() const { return m_device; }

    /// They answer for the ticks of the frame that was recorded last.
    [[nodiscard]] const std::vector<eSignal>& signals() const { return m_signals; }

    /// Drives the car through one frame.
    void recordFrame(eCar& car);

    /// From metres.
    [[nodiscard]] eSimulatedPosition positionOf(double east, double north) const;

private:
    using Sensor = std::function<double(const eCarState&)>;

    void beginGroup(const std::string& name, const std::string& prefix);

    /// `noise` is the amplitude, in the channel's unit.
    void add(const eChannelSpec& channel, int hertz, const Sensor& sensor, double noise = 0);

    void addEngine();
    void addEngineStatus();
    void addChassis();
    void addGps();
    void addTrack();
    void addTyreCameras();
    void addAuxiliaries();
    void addDeviceVariables();

    [[nodiscard]] const eCarState& stateAt(int tick) const;
    [[nodiscard]] eSimulatedPosition gpsFix(const eCarState& car) const;

    const eRunPlan& m_plan;
    eSimulatedPosition m_origin;
    eDeviceSpec m_device;
    std::vector<eSignal> m_signals;
    std::array<eCarState, 4> m_states;  ///< evenly spread over the frame
};
