// The graph colours, which channels, swatches and category icons address by index.
#pragma once

#include "Engine/Base/Rgb.h"

#include <vector>

/// Never empty. Whoever has finished changing it sends `eChange::Palette`.
class ePalette {
public:
    /// The most colours that a file or the colour editor may give it.
    static constexpr int kMaxColours = 10;

    ePalette() { setDefault(); }

    [[nodiscard]] int size() const { return static_cast<int>(m_colours.size()); }
    [[nodiscard]] const std::vector<eRgb>& colours() const { return m_colours; }

    /// The first colour for an index out of range.
    [[nodiscard]] eRgb colour(int index) const { return m_colours[contains(index) ? index : 0]; }

    /// Ignores an index out of range.
    void setColour(int index, eRgb colour);

    /// Takes the first `kMaxColours`; none gives the eight defaults.
    void assign(std::vector<eRgb> colours);

    void setDefault() { assign({}); }

private:
    [[nodiscard]] bool contains(int index) const { return index >= 0 && index < size(); }

    std::vector<eRgb> m_colours;
};

extern ePalette theGraphPalette;
