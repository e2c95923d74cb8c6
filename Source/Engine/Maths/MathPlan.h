// The math channels' formulas, compiled, and the order in which they can be computed.
#pragma once

#include "Engine/Maths/MathChannel.h"
#include "Engine/Maths/MathCompiler.h"

/// A snapshot of the definitions. Channels are known by their position in the list that it was made from.
class eMathPlan {
public:
    explicit eMathPlan(const std::vector<eMathChannel>& channels);

    /// Every channel, each after those that it reads. The circular ones come last.
    [[nodiscard]] const std::vector<int>& order() const { return m_order; }

    /// Empty for a faulty or circular formula.
    [[nodiscard]] const eMathProgram& program(int position) const { return m_entries[position].program; }

    /// The math channels that its formula names.
    [[nodiscard]] const std::vector<int>& sources(int position) const { return m_entries[position].sources; }

    /// Whether this is a math channel that needs its own result, or that of another one which does.
    [[nodiscard]] bool isCircular(eChannelId id) const;

    /// Why the channel can give no samples, with the channels that the registry holds now: the errors of its formula,
    /// an alias that it reads and that matches no channel, a circle, or a math channel that it reads and that has
    /// such a fault. Empty for one that can be computed.
    [[nodiscard]] const wxString& fault(int position) const { return m_entries[position].fault; }

private:
    struct Entry {
        eChannelId id = kNoChannel;
        eMathProgram program;
        std::vector<int> sources;
        std::vector<wxString> sourceNames;  ///< as the formula writes them, beside `sources`
        wxString fault;
        bool circular = true;  ///< until it has found its place in the order
    };

    [[nodiscard]] int positionOf(eChannelId id) const;
    void findOrder();
    void findFaults();

    std::vector<Entry> m_entries;
    std::vector<int> m_order;
};
