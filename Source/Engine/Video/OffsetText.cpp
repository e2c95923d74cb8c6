#include "Engine/Video/OffsetText.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"

namespace {

bool isNegative(const eOffsetTexts& texts)
{
    return texts[kMinutesField].StartsWith("-");
}

wxString digitsOf(const eOffsetTexts& texts, std::size_t field)
{
    return texts[field].Mid(field == kMinutesField && isNegative(texts) ? 1 : 0);
}

}  // namespace

eOffsetTexts offsetTexts(int offsetMs)
{
    const int rest = std::abs(offsetMs % kMillisecondsPerMinute);
    return {(offsetMs < 0 ? "-" : "") + intToString(std::abs(offsetMs / kMillisecondsPerMinute)),
            formatText("%02d", rest / 1000), formatText("%03d", rest % 1000)};
}

std::optional<std::size_t> findBadOffsetField(const eOffsetTexts& texts)
{
    for (std::size_t field = 0; field < texts.size(); ++field) {
        const wxString digits = digitsOf(texts, field);
        if (digits.empty() || !isDigitText(digits))
            return field;
    }
    return std::nullopt;
}

int offsetFromTexts(const eOffsetTexts& texts)
{
    const auto valueOf = [&](std::size_t field) -> std::int64_t { return parseIntegerText(digitsOf(texts, field)); };
    const std::int64_t total =
        valueOf(kMinutesField) * kMillisecondsPerMinute + valueOf(kSecondsField) * 1000 + valueOf(kMillisecondsField);
    return clampToInt(isNegative(texts) ? -total : total);
}
