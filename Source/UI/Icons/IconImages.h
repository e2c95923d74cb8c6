// The pixel rules behind the variants of an icon. Each takes a valid picture and returns a new one.
#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Rgb.h"

#include <wx/image.h>

/// These keep the alpha.
[[nodiscard]] wxImage invertedImage(const wxImage& picture);
[[nodiscard]] wxImage singleColourImage(const wxImage& picture, eRgb colour);

/// For a light background: the pale grey that most icons are drawn in becomes a dark one. Keeps the alpha.
[[nodiscard]] wxImage darkInkImage(const wxImage& picture);

/// Grey, at a third of its opacity.
[[nodiscard]] wxImage disabledImage(const wxImage& picture);

/// These take the alpha from the mask's luminance. The background's first column gives each row its colour; rows
/// that it does not have are black.
[[nodiscard]] wxImage makeCategoryIcon(const wxImage& mask, const wxImage& background);
[[nodiscard]] wxImage makeColourSwatch(const wxImage& mask, eRgb colour);

/// For developers: write a black 16 x 16 picture with the given 256 alpha values to bitmaps/icons/ in the working
/// folder. A pattern's characters " .icow0" run from clear to opaque.
bool writeIconFromAlpha(const wxString& name, eByteSpan alpha);
bool writeIconFromPattern(const wxString& name, std::string_view pattern);
