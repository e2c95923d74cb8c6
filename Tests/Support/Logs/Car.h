// A turbocharged racing car and its driver, simulated in steps of 10 ms.
#pragma once

#include "Support/Logs/RunPlan.h"

#include <array>

struct eCarState {
    double time = 0;      ///< s
    double distance = 0;  ///< m along the course
    eCoursePoint place;
    double wheelSpeed = 0;     ///< m/s
    double groundSpeed = 0;    ///< m/s; 0 on rollers
    double longitudinalG = 0;  ///< positive when gaining speed
    double lateralG = 0;       ///< positive to the right
    double throttle = 0;       ///< 0 to 1
    double brake = 0;          ///< 0 to 1
    int gear = 0;              ///< 0 is neutral
    bool shifting = false;
    double rpm = 0;
    double manifoldPressure = 0;  ///< kPa
    double torque = 0;            ///< Nm
    double fuelUsed = 0;          ///< litres

    /// Degrees Celsius. The tyres are front left, front right, rear left, rear right.
    double coolantTemperature = 72;
    double oilTemperature = 68;
    double intakeTemperature = 27;
    double exhaustTemperature = 380;
    std::array<double, 4> tyreTemperatures{42, 42, 40, 40};

    int lap = 0;             ///< the number of lines crossed
    double lapStart = 0;     ///< s
    double lastLapTime = 0;  ///< s; 0 until a lap has been timed
};

/// Waits a few seconds, drives the plan, stops and waits again.
class eCar {
public:
    static constexpr double kStepSeconds = 0.01;

    /// The plan must outlive the car.
    explicit eCar(const eRunPlan& plan);

    [[nodiscard]] const eCarState& state() const { return m_state; }
    [[nodiscard]] bool finished() const;
    void step();

private:
    [[nodiscard]] bool waiting() const;
    [[nodiscard]] double fullThrottleForce() const;
    [[nodiscard]] double resistance() const;
    void workPedals();
    void changeGear();
    void runEngine();
    void move();
    void heatUp();

    const eRunPlan& m_plan;
    eCarState m_state;
    double m_power;          ///< the day's share of the nominal torque
    double m_lastShift = 0;  ///< s
    double m_arrival = 0;    ///< s; 0 while under way
};
