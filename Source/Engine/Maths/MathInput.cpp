#include "Engine/Maths/MathInput.h"

#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Store/LoadedLogFile.h"

namespace {

/// Case can tell units apart ("mV", "MV"), so it is only ignored when nothing matches exactly.
std::optional<eUnitId> findUnitOfQuantity(std::uint8_t quantity, const wxString& text)
{
    const std::vector<eQuantity>& quantities = theUnitRegistry.quantities();
    if (quantity >= quantities.size())
        return std::nullopt;
    if (const eUnitId spelled = theUnitRegistry.findUnitNormalised(text);
        spelled.quantity == quantity && quantity != kNoQuantity)
        return spelled;

    const std::vector<eUnit>& units = quantities[quantity].units;
    for (const bool matchCase : {true, false}) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            for (const wxString* name : {&units[i].displayName, &units[i].xmlName, &units[i].name}) {
                if (matchCase ? *name == text : equalsIgnoringCase(*name, text))
                    return eUnitId{quantity, static_cast<std::uint8_t>(i)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<eMathInput> findMathInput(const wxString& name)
{
    if (name.empty())
        return std::nullopt;
    if (const eChannelId id = findChannelByName(name); id != kNoChannel)
        return eMathInput{id};
    if (const int alias = theAliasManager.findAliasIgnoringCase(name); alias >= 0)
        return eMathInput{theAliasManager.resolvedChannel(alias)};
    return std::nullopt;
}

std::optional<eMathInput> inUnit(eMathInput input, const wxString& unit)
{
    if (unit.empty() || input.id == kNoChannel)
        return input;

    const eUnitId from = theLogMap.channel(input.id).unitId();
    const std::optional<eUnitId> to = findUnitOfQuantity(from.quantity, unit);
    if (!to)
        return std::nullopt;
    if (!isBitId(input.id) && from.quantity != kEnumerationQuantity)
        theUnitRegistry.conversionFactors(input.factor, input.shift, from, *to);
    return input;
}

eMathInputReader::eMathInputReader(const eMathInput& input) : m_input(input), m_reader(input.id)
{
    if (!isBitId(input.id))
        m_scaling = m_reader.channel().scaling();
}

std::optional<int> eMathInputReader::firstTickIn(const eLogFileSpan& log) const
{
    for (const auto& buffer : m_reader.data().buffers()) {
        if (buffer->count() > 0 && buffer->startTick() < log.endTick && buffer->endTick() > log.startTick)
            return std::max(buffer->startTick(), log.startTick);
    }
    return std::nullopt;
}

void eMathInputReader::read(int firstTick, int tickStep, int count)
{
    std::array<int, kMathBlockSize> raw{};
    m_reader.readValues(firstTick, tickStep, std::span(raw).first(count));

    // Scaling and conversion stay two steps, so that a value compares equal to the number that the user sees.
    for (int i = 0; i < kMathBlockSize; ++i)
        m_block[i] = m_scaling.toPhysical(raw[i]) * m_input.factor + m_input.shift;
}
