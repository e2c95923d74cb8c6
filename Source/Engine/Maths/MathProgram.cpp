#include "Engine/Maths/MathProgram.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Store/LoadedLogFile.h"

#include <deque>

namespace {

constexpr double kRawPerUnit = 1000;

/// Binds each step of a program to the blocks that it reads and writes, so that running it decides nothing.
class eEvaluator {
public:
    explicit eEvaluator(const eMathProgram& program) : m_readers(program.inputs.begin(), program.inputs.end())
    {
        for (const eMathProgram::Step& step : program.steps)
            std::visit([this](auto term) { bind(term); }, step);
    }

    /// The first tick at which every input has a sample of this log.
    [[nodiscard]] std::optional<int> firstTickIn(const eLogFileSpan& log) const
    {
        int tick = log.startTick;
        for (const eMathInputReader& reader : m_readers) {
            const std::optional<int> first = reader.firstTickIn(log);
            if (!first)
                return std::nullopt;
            tick = std::max(tick, *first);
        }
        return tick;
    }

    const eMathBlock& evaluate(int firstTick, int tickStep, int count)
    {
        for (eMathInputReader& reader : m_readers)
            reader.read(firstTick, tickStep, count);
        for (const Call& call : m_calls)
            call.compute(*call.result, call.arguments.data());
        return *m_stack.back().block;
    }

private:
    struct Call {
        eMathFunction::Computation compute;
        eMathBlock* result;
        std::vector<const eMathBlock*> arguments;
    };

    struct Operand {
        const eMathBlock* block;
        eMathBlock* scratch = nullptr;  ///< the same block if it holds a result, and so is free once that is used
    };

    void bind(double number)
    {
        m_blocks.emplace_back().fill(number);
        m_stack.push_back({&m_blocks.back()});
    }

    void bind(eMathProgram::InputIndex input)
    {
        m_stack.push_back({&m_readers[static_cast<std::size_t>(input)].block()});
    }

    void bind(const eMathFunction* function)
    {
        Call call{function->compute, takeScratch()};
        const auto firstArgument = m_stack.end() - function->argumentCount;
        for (auto argument = firstArgument; argument != m_stack.end(); ++argument) {
            call.arguments.push_back(argument->block);
            if (argument->scratch)
                m_freeScratch.push_back(argument->scratch);
        }
        m_stack.erase(firstArgument, m_stack.end());
        m_stack.push_back({call.result, call.result});
        m_calls.push_back(std::move(call));
    }

    eMathBlock* takeScratch()
    {
        if (m_freeScratch.empty())
            return &m_blocks.emplace_back();
        eMathBlock* block = m_freeScratch.back();
        m_freeScratch.pop_back();
        return block;
    }

    std::vector<eMathInputReader> m_readers;
    std::deque<eMathBlock> m_blocks;  ///< a deque, because blocks must not move
    std::vector<eMathBlock*> m_freeScratch;
    std::vector<Operand> m_stack;
    std::vector<Call> m_calls;
};

int divideRoundingUp(int ticks, int period)
{
    return (ticks + period - 1) / period;
}

}  // namespace

void runMathProgram(const eMathProgram& program, const eLogFileSpan& log, int frequencyIndex, eLogChannelData& output)
{
    if (program.steps.empty())
        return;
    eEvaluator evaluator(program);
    const std::optional<int> firstTick = evaluator.firstTickIn(log);
    if (!firstTick)
        return;

    const int period = theTicksPerSample[frequencyIndex];
    const int start = log.startTick + divideRoundingUp(*firstTick - log.startTick, period) * period;
    if (start >= log.endTick)
        return;

    eLogBuffer& buffer = output.openBuffer(frequencyIndex, start);
    const int total = divideRoundingUp(log.endTick - start, period);
    for (int done = 0; done < total; done += kMathBlockSize) {
        const int count = std::min(kMathBlockSize, total - done);
        const eMathBlock& values = evaluator.evaluate(start + done * period, period, count);
        buffer.appendEach<std::int32_t>(count, [&values](int i) { return roundToInt(values[i] * kRawPerUnit); });
    }
}
