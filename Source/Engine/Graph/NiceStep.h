// Round steps for axis ticks and histogram bins.
#pragma once

struct eNiceStep {
    double step = 1;
    int exponent = 0;  ///< of the range's leading digit
};

/// 1, 2 (with `allowTwo`) or 5 times a power of ten, which cuts the range into about a dozen parts. Step 1 and
/// exponent 0 for a range that is not finite and positive.
[[nodiscard]] eNiceStep niceStep(double range, bool allowTwo);
