#include "Engine/Base/Palette.h"

ePalette theGraphPalette;

void ePalette::setColour(int index, eRgb colour)
{
    if (contains(index))
        m_colours[index] = colour;
}

void ePalette::assign(std::vector<eRgb> colours)
{
    m_colours = std::move(colours);
    if (size() > kMaxColours)
        m_colours.resize(kMaxColours);
    if (m_colours.empty()) {
        m_colours = {{249, 210, 11},  {129, 209, 82}, {30, 144, 255},  {255, 110, 0},
                     {182, 134, 208}, {0, 212, 212},  {255, 209, 152}, {255, 117, 191}};
    }
}
