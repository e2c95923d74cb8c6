#include "UI/Panes/CaptionLayout.h"

#include <algorithm>

namespace {

constexpr int kButtonWidth = 20;
constexpr int kMargin = 4;

}  // namespace

int captionButtonWidth(float scale, int pictureWidth)
{
    return std::max(static_cast<int>(static_cast<float>(kButtonWidth) * scale), pictureWidth);
}

eCaptionLayout layoutCaption(const eCaptionParts& parts)
{
    eCaptionLayout layout;
    const int width = parts.caption.x;
    const int height = parts.caption.y;
    const int button = captionButtonWidth(parts.scale, parts.buttonIcon.x);
    // The buttons' room already spaces their pictures at a larger scale.
    const int margin = kMargin;
    if (width < button)
        return layout;
    layout.button = wxRect(width - button, 0, button, height);

    // Left of the button: the icon, the title and the star, as many of them as fit in that order of need.
    const int room = width - button;
    const bool hasIcon = parts.icon.x > 0 && parts.icon.y > 0;
    const int iconRoom = hasIcon ? margin + parts.icon.x + margin : margin;
    const int shortest = parts.titleWidth > 0 ? std::clamp(parts.shortestTitle, 1, parts.titleWidth) : 0;
    const bool title = parts.titleWidth > 0 && iconRoom + shortest + margin <= room;
    const bool star = parts.star && iconRoom + shortest + margin + button <= room;
    const bool icon = hasIcon && iconRoom <= room;
    if (icon)
        layout.icon = wxRect(wxPoint(margin, (height - parts.icon.y) / 2), parts.icon);
    if (star)
        layout.star = wxRect(room - button, 0, button, height);
    if (title) {
        const int left = icon ? margin + parts.icon.x + margin : margin;
        const int right = (star ? room - button : room) - margin;
        layout.title = wxRect(left, 0, right - left, height);
    }
    return layout;
}
