// The bar across the top of a pane: icon, title, favourite star, full-size button and the pane menu.
#pragma once

#include <wx/window.h>

class eContainerPane;

inline int theCaptionHeight = 18;

/// Called at start-up, once the UI scale is known.
void computeCaptionHeight();

class eContainerPaneCaption : public wxWindow {
public:
    explicit eContainerPaneCaption(eContainerPane& pane);

    [[nodiscard]] bool AcceptsFocus() const override { return false; }

private:
    enum class ePart { Title, Star, Button };

    [[nodiscard]] ePart partAt(int x) const;
    [[nodiscard]] bool hasStar() const;

    void onPaint(wxPaintEvent&);
    void onMouseDown(wxMouseEvent& event);
    void onMouseMove(wxMouseEvent& event);
    void showMenu(wxPoint position);
    void toggleFavourite();

    eContainerPane& m_pane;
    int m_buttonSize;
    bool m_showsMoveCursor = false;
};
