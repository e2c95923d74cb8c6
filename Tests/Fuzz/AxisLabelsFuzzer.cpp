// The input is an axis range, a length in pixels and a kind of channel, or a seed of the range generator that the
// ordinary tests use. Every form of the labels, down to the shortest, must read back as the values it names.

#include "Engine/Graph/AxisSteps.h"
#include "Support/LabelReading.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>

namespace {

void requireSoundLabels(double minimum, double maximum, bool wholeNumbers, double pixels)
{
    const eValueScale scale = valueScaleOf(minimum, maximum, wholeNumbers, pixels, 1);
    if (scale.values.empty())
        return;
    if (scale.values.size() > static_cast<std::size_t>(pixels) + 2 ||
        labelledValuesOf(scale, fullLabelForm(scale)).size() != scale.values.size())
        std::abort();
    const std::vector<eLabelForm> forms = shorterLabelForms(scale);
    if (forms.empty() || forms.front() != fullLabelForm(scale))
        std::abort();
    for (const eLabelForm& form : forms) {
        const std::vector<wxString> texts = valueLabelsOf(scale, form);
        wxString previous;
        double previousValue = 0;
        for (const std::size_t index : labelledValuesOf(scale, form)) {
            const double value = scale.values.at(index);
            // Two lines never carry the same label, nor lie closer than a unit of the form that labels them.
            if (texts.at(index) == previous ||
                (!previous.empty() &&
                 std::abs(value - previousValue) < form.resolution() * (1 - 1e-6) - 64 * DBL_EPSILON * std::abs(value)))
                std::abort();
            previous = texts.at(index);
            previousValue = value;
            // Beyond 2^53 the digits that the reader adds up are rounded, as the value itself was.
            if (!labelFault(texts.at(index), value, 1e-12 * std::abs(value)).empty())
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kRawSize = 2 * sizeof(double) + 3;
    if (size >= kRawSize) {
        double minimum = 0;
        double maximum = 0;
        std::memcpy(&minimum, data, sizeof minimum);
        std::memcpy(&maximum, data + sizeof minimum, sizeof maximum);
        const int pixels = 1 + (data[16] | data[17] << 8) % 4000;
        requireSoundLabels(minimum, maximum, (data[18] & 1) != 0, pixels);
        return 0;
    }
    unsigned seed = 0;
    std::memcpy(&seed, data, std::min(size, sizeof seed));
    eRangeMaker ranges(seed);
    for (int round = 0; round < 8; ++round) {
        const auto [minimum, maximum] = ranges.next();
        requireSoundLabels(minimum, maximum, round % 3 == 0, 20 + round * 250);
    }
    return 0;
}
