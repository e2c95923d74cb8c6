#include "Engine/Maths/MathParser.h"

#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/MathPlan.h"

void eMathParser::tokenize(const wxString& text)
{
    m_text = text;
    m_tokens = splitFormula(text);
}

std::vector<eMathError> eMathParser::checkTokens(int channelId) const
{
    std::vector<eMathChannel> channels = theMathManager.channels();
    if (const int position = theMathManager.findChannelIndex(channelId); position >= 0)
        channels[position].expression = m_text;
    const eMathPlan plan(channels);

    eCompiledFormula formula = compileFormula(m_tokens);
    for (const auto& [id, name] : formula.references) {
        if (plan.isCircular(id)) {
            formula.errors.push_back({eMathErrorKind::CircularReference, name.position, name.end(),
                                      "Circular reference through '" + name.text + "'"});
        }
    }
    std::stable_sort(formula.errors.begin(), formula.errors.end(),
                     [](const eMathError& a, const eMathError& b) { return a.start < b.start; });
    return std::move(formula.errors);
}
