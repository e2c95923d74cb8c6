#include "UI/Icons/IconEntry.h"

#include "Engine/Base/Palette.h"
#include "UI/Icons/IconImages.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/IconFiles.h"
#include "UI/Theme/Scale.h"

namespace {

/// A plain picture is the same for all who ask; only its ink has to follow the background.
std::size_t currentVariant(eIconKind kind)
{
    return theDarkModeOn && (theDarkIconsAllowed || kind == eICON_PLAIN) ? 1 : 0;
}

}  // namespace

eIconEntry::eIconEntry(const wxString& name, eIconKind kind, std::uint32_t value, bool swap)
    : m_name(name), m_kind(kind), m_value(value), m_swap(swap)
{
}

const wxBitmap& eIconEntry::currentBitmap()
{
    if (!m_bitmaps[0].IsOk() && picture().IsOk())
        makeVariants();
    return m_bitmaps[currentVariant(m_kind)];
}

const wxIcon& eIconEntry::currentIcon()
{
    wxIcon& icon = m_icons[currentVariant(m_kind)];
    if (!icon.IsOk() && currentBitmap().IsOk())
        icon.CopyFromBitmap(currentBitmap());
    return icon;
}

const std::vector<wxBitmap>& eIconEntry::swatches()
{
    if (m_kind == eICON_CATEGORY && m_swatchColours != theGraphPalette.colours())
        makeSwatches();
    return m_swatches;
}

void eIconEntry::followPalette()
{
    if (!m_swatches.empty() && m_swatchColours != theGraphPalette.colours())
        makeSwatches();
}

const wxImage& eIconEntry::picture()
{
    if (!std::exchange(m_loaded, true))
        m_picture = loadIconImage(m_name);
    return m_picture;
}

void eIconEntry::makeVariants()
{
    m_bitmaps = variantsOf(picture(), iconFolderForScale());
}

std::array<wxBitmap, 2> eIconEntry::variantsOf(const wxImage& picture, const wxString& folder) const
{
    wxImage normal = picture;
    if (m_kind == eICON_CATEGORY) {
        normal = makeCategoryIcon(normal, loadIconFile(folder, "category_background"));
    } else if (m_kind == eICON_SWATCH) {
        normal = makeColourSwatch(normal, theGraphPalette.colour(static_cast<int>(m_value)));
    }

    std::array<wxBitmap, 2> bitmaps;
    bitmaps.fill(wxBitmap(normal));
    if (m_kind == eICON_PLAIN)
        bitmaps[0] = darkInkImage(normal);
    else if (m_kind == eICON_INVERTED)
        bitmaps[1] = invertedImage(normal);
    else if (m_kind == eICON_SILHOUETTE)
        bitmaps[1] = singleColourImage(normal, unpackRgb(m_value));
    if (m_swap)
        std::swap(bitmaps[0], bitmaps[1]);
    return bitmaps;
}

const wxBitmap& eIconEntry::bitmapOfSide(int side)
{
    auto found = m_bitmapsBySide.find(side);
    if (found == m_bitmapsBySide.end()) {
        const wxString folder = wxString::Format("%dx%d/", side, side);
        const wxImage drawn = loadIconFile(folder, m_name);
        const bool fits = drawn.IsOk() && drawn.GetHeight() == side;
        found = m_bitmapsBySide.emplace(side, fits ? variantsOf(drawn, folder) : std::array<wxBitmap, 2>{}).first;
    }
    return found->second[currentVariant(m_kind)];
}

void eIconEntry::makeSwatches()
{
    m_swatchColours = theGraphPalette.colours();
    m_swatches.clear();
    for (const eRgb colour : m_swatchColours)
        m_swatches.push_back(picture().IsOk() ? wxBitmap(makeColourSwatch(picture(), colour)) : wxBitmap());
}
