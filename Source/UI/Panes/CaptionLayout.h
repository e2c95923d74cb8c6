// Where the parts of a pane's caption lie, for any width and text scale: none lies on another or outside the caption.
#pragma once

#include <wx/gdicmn.h>

/// What a caption has to show, in pixels of the screen.
struct eCaptionParts {
    wxSize caption;         ///< the caption's client size
    float scale = 1.0F;     ///< the horizontal text scale
    wxSize icon;            ///< the pane's icon; empty for none
    wxSize buttonIcon;      ///< the star's and the button's pictures
    bool star = false;      ///< the pane's kind may be a favourite
    int titleWidth = 0;     ///< of the whole title
    int shortestTitle = 0;  ///< of its first letter and "…", or the whole if less: in less room it is left out
};

/// A part that is left out has an empty rectangle. The title's is the room that it is shortened to.
struct eCaptionLayout {
    wxRect icon;
    wxRect title;
    wxRect star;
    wxRect button;  ///< full size, or the side panel's collapse
};

/// Everything where there is room. In a narrower caption the title is shortened first, then the star, the title, the
/// icon and last the button are left out, in that order, so that a wider caption shows all that a narrower one does.
[[nodiscard]] eCaptionLayout layoutCaption(const eCaptionParts& parts);

/// The width of each button's room: 20 pixels at normal text, and never less than its picture.
[[nodiscard]] int captionButtonWidth(float scale, int pictureWidth);
