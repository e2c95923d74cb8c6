#include "Support/Logs/SimulatedLog.h"

#include "Support/Logs/CarLogger.h"

eSimulatedRun writeSimulatedLog(const wxString& path, const eSimulation& simulation)
{
    const eRunPlan plan = planRun(simulation.type, simulation.laps, simulation.seed);
    eCar car(plan);
    eCarLogger logger(plan, simulation);
    ePacketLogWriter log(logger.device(), logger.signals(), simulation.form);

    eSimulatedRun run{.path = path, .courseLength = plan.course.length()};
    while (!car.finished()) {
        if (const eCarState& state = car.state(); state.lap > std::ssize(run.crossings)) {
            const eCoursePoint line = plan.rollerGear > 0 ? state.place : plan.course.at(plan.lines[state.lap - 1]);
            run.crossings.push_back({state.lapStart, log.tick(), logger.positionOf(line.east, line.north)});
        }
        logger.recordFrame(car);
        log.addFrames(1);
    }

    log.save(path, simulation.gzipped);
    run.tickCount = log.tick();
    run.plainBytes = log.bytes().size();
    run.distance = car.state().distance - plan.start;
    return run;
}
