#include "Engine/Graph/NiceStep.h"

#include "Engine/Base/Saturate.h"

namespace {

double roundMantissa(double leading, bool allowTwo)
{
    if (leading < 2)
        return 1;
    if (leading < 5 && allowTwo)
        return 2;
    return leading < 9 ? 5 : 10;
}

}  // namespace

eNiceStep niceStep(double range, bool allowTwo)
{
    if (!std::isfinite(range) || range <= 0)
        return {};
    const int exponent = floorToInt(std::log10(range));
    return {roundMantissa(range / std::pow(10.0, exponent), allowTwo) * std::pow(10.0, exponent - 1), exponent};
}
