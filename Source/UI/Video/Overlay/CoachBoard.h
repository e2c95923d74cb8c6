// What coach mode draws over its picture of the program: a frame, the palette, a caption and the user's strokes.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxDC;

// They last for the rest of the run.
inline int theCoachColour = 1;  ///< an index of the palette
inline int theCoachPenWidth = 2;

/// By one pixel, between 1 and 10.
void stepCoachPenWidth(bool wider);

class eCoachBoard {
public:
    /// Chooses a colour, or starts a stroke.
    void press(wxPoint position, wxSize boardSize);
    void drag(wxPoint position);

    void paint(wxDC& dc, wxSize boardSize) const;

private:
    struct eCoachPoint {
        wxPoint position;
        bool continues = false;
        int colour = 0;
        int penWidth = 0;
    };

    void addPoint(wxPoint position, bool continues);
    void paintStrokes(wxDC& dc) const;

    std::vector<eCoachPoint> m_points;
    bool m_hasStroke = false;  ///< since the button was last pressed
};
