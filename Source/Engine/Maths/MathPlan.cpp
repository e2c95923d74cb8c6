#include "Engine/Maths/MathPlan.h"

#include "Engine/Base/Trace.h"
#include "Engine/Maths/DefinitionList.h"

eMathPlan::eMathPlan(const std::vector<eMathChannel>& channels)
{
    for (const eMathChannel& channel : channels)
        m_entries.push_back({static_cast<eChannelId>(channel.id)});

    for (std::size_t i = 0; i < channels.size(); ++i) {
        eCompiledFormula formula = compileFormula(channels[i].expression);
        m_entries[i].program = std::move(formula.program);
        if (!formula.errors.empty())
            m_entries[i].fault = formatMathErrors(formula.errors, "; ");
        for (const eMathReference& reference : formula.references) {
            // An alias that matches none of the log's channels reads nothing.
            if (reference.id == kNoChannel && m_entries[i].fault.empty())
                m_entries[i].fault = formatText("The alias '%s' matches no channel", reference.name.text);
            if (const int source = positionOf(reference.id); source >= 0) {
                m_entries[i].sources.push_back(source);
                m_entries[i].sourceNames.push_back(reference.name.text);
            }
        }
    }
    findOrder();
    findFaults();
}

bool eMathPlan::isCircular(eChannelId id) const
{
    const int position = positionOf(id);
    return position >= 0 && m_entries[position].circular;
}

int eMathPlan::positionOf(eChannelId id) const
{
    return positionWith(m_entries, &Entry::id, id);
}

void eMathPlan::findOrder()
{
    const int count = static_cast<int>(m_entries.size());
    const auto isWaiting = [this](int position) { return m_entries[position].circular; };
    for (bool placedOne = true; placedOne;) {
        placedOne = false;
        for (int position = 0; position < count; ++position) {
            if (isWaiting(position) && std::none_of(sources(position).begin(), sources(position).end(), isWaiting)) {
                m_entries[position].circular = false;
                m_order.push_back(position);
                placedOne = true;
            }
        }
    }
    for (int position = 0; position < count; ++position) {
        if (isWaiting(position)) {
            m_entries[position].program = {};
            m_order.push_back(position);
        }
    }
}

void eMathPlan::findFaults()
{
    // The order puts every source before the channels that read it, and the circular channels last.
    for (const int position : m_order) {
        Entry& entry = m_entries[position];
        for (std::size_t i = 0; i < entry.sources.size() && entry.fault.empty(); ++i) {
            const Entry& source = m_entries[entry.sources[i]];
            if (entry.circular && source.circular)
                entry.fault = "Circular reference through '" + entry.sourceNames[i] + "'";
            else if (!source.fault.empty())
                entry.fault = "Its input '" + entry.sourceNames[i] + "' cannot be computed";
        }
    }
}
