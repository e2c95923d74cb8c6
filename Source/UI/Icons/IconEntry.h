// One icon of the registry, with its variants for the two colour schemes.
#pragma once

#include "Engine/Base/Rgb.h"

#include <array>
#include <map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

/// While false, the light scheme's variants are used in the dark scheme too.
inline bool theDarkIconsAllowed = true;

/// How the variants come from the file's picture.
enum eIconKind {
    eICON_PLAIN,       ///< both are the picture, the light one with its pale grey darkened
    eICON_INVERTED,    ///< the dark one is its negative
    eICON_SILHOUETTE,  ///< the dark one is its shape in the packed colour `value`
    eICON_CATEGORY,    ///< the picture is a white-on-black mask for the category background
    eICON_SWATCH,      ///< the picture is such a mask for graph colour number `value`
};

class eIconEntry {
public:
    /// `swap` exchanges the two variants.
    explicit eIconEntry(const wxString& name, eIconKind kind = eICON_PLAIN, std::uint32_t value = 0, bool swap = false);

    [[nodiscard]] const wxString& name() const { return m_name; }
    [[nodiscard]] const wxBitmap& currentBitmap();
    [[nodiscard]] const wxIcon& currentIcon();

    /// The variant for the colour scheme drawn `side` pixels high, from the size folder that has it so; not OK when
    /// none has.
    [[nodiscard]] const wxBitmap& bitmapOfSide(int side);

    /// For a category: its picture in each colour of the palette.
    [[nodiscard]] const std::vector<wxBitmap>& swatches();

    /// Makes the swatches again, if there are any and the palette has changed.
    void followPalette();

private:
    [[nodiscard]] const wxImage& picture();
    void makeVariants();
    [[nodiscard]] std::array<wxBitmap, 2> variantsOf(const wxImage& picture, const wxString& folder) const;
    void makeSwatches();

    wxString m_name;
    eIconKind m_kind;
    std::uint32_t m_value;
    bool m_swap;

    bool m_loaded = false;
    wxImage m_picture;
    std::array<wxBitmap, 2> m_bitmaps;  ///< normal, dark
    std::map<int, std::array<wxBitmap, 2>> m_bitmapsBySide;
    std::array<wxIcon, 2> m_icons;
    std::vector<wxBitmap> m_swatches;
    std::vector<eRgb> m_swatchColours;
};
