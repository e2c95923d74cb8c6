// The bar across the top of a pane: icon, title, favourite star, full-size button and the pane menu.
#pragma once

#include <wx/window.h>

class eContainerPane;
struct eCaptionLayout;

inline int theCaptionHeight = 18;

/// Called at start-up, once the UI scale is known.
void computeCaptionHeight();

class eContainerPaneCaption : public wxWindow {
public:
    explicit eContainerPaneCaption(eContainerPane& pane);

    [[nodiscard]] bool AcceptsFocus() const override { return false; }

    /// Where the parts lie at the caption's present size.
    [[nodiscard]] eCaptionLayout layout() const;

private:
    enum class ePart { Title, Star, Button };

    [[nodiscard]] ePart partAt(int x) const;
    [[nodiscard]] bool hasStar() const;
    [[nodiscard]] wxString buttonIconName() const;

    void onPaint(wxPaintEvent&);
    void onMouseDown(wxMouseEvent& event);
    void onMouseMove(wxMouseEvent& event);
    void showMenu(wxPoint position);
    void toggleFavourite();

    eContainerPane& m_pane;
    bool m_showsMoveCursor = false;
};
