// Parsing 20 MB of XML whose bulk is one token (an attribute; a text of many lines) against parsing a document of
// the same size made of many short elements. Both ratios must stay near 1: a token costs what its bytes cost.

#include "Engine/Base/Xml.h"
#include "Yardstick.h"

#include <string>

namespace {

constexpr std::size_t kSize = 20 << 20;

std::string repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    while (count-- > 0)
        text += piece;
    return text;
}

/// As many bytes as the long token's document, in elements of twenty bytes.
const std::string& ordinaryDocument()
{
    static const std::string text = "<a>" + repeated("<b c=\"0123456789\"/>", kSize / 20) + "</a>";
    return text;
}

void parseAgainstOrdinary(benchmark::State& state, const std::string& text)
{
    measureAgainst(
        state, [&] { benchmark::DoNotOptimize(parseXml(asBytes(text), true)); },
        [] { benchmark::DoNotOptimize(parseXml(asBytes(ordinaryDocument()), true)); });
}

void xmlLongAttributeAgainstManyElements(benchmark::State& state)
{
    static const std::string text = "<a b=\"" + std::string(kSize, 'x') + "\"/>";
    parseAgainstOrdinary(state, text);
}

void xmlLongTextAgainstManyElements(benchmark::State& state)
{
    static const std::string text = "<a>" + repeated("x\n", kSize / 2) + "</a>";
    parseAgainstOrdinary(state, text);
}

BENCHMARK(xmlLongAttributeAgainstManyElements)->Unit(benchmark::kMillisecond);
BENCHMARK(xmlLongTextAgainstManyElements)->Unit(benchmark::kMillisecond);

}  // namespace
