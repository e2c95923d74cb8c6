// A touch pad turns the wheel by many small amounts, where a mouse sends whole notches.
#pragma once

#include <algorithm>
#include <utility>

#include <wx/event.h>

class eWheelSteps {
public:
    /// 1 (away from the user) or -1 when the vertical rotation has added up to a notch; 0 until then.
    [[nodiscard]] int stepOf(const wxMouseEvent& event)
    {
        if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
            m_rotation += event.GetWheelRotation();
        if (std::abs(m_rotation) < std::max(event.GetWheelDelta(), 1))
            return 0;
        return std::exchange(m_rotation, 0) > 0 ? 1 : -1;
    }

private:
    int m_rotation = 0;
};
