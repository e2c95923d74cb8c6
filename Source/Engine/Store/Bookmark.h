// A marked stretch of the tick line, made by the user, a device or a report.
#pragma once

#include "Engine/Base/MovableString.h"

#include <array>

#include <wx/string.h>

/// The values are stored in files.
enum class eSeverity { Information = 0, Warning = 1, Error = 2 };

inline constexpr std::array kSeverityNames{"Information", "Warning", "Error"};

struct eBookmark {
    static constexpr int kNoCompareLap = 255;
    static constexpr int kUserOwner = -1;

    int start = 0;  ///< tick
    int end = 0;    ///< tick
    eMovableString title;
    eMovableString text;
    eSeverity severity = eSeverity::Information;

    /// A bookmark made in a lap comparison exists once in each lap; these two name the other lap by its displayed
    /// number and its log's file name with the extension.
    int compareLap = kNoCompareLap;
    eMovableString compareLogName;

    int owner = kUserOwner;  ///< the index of the report that made it

    [[nodiscard]] bool isUserBookmark() const { return owner < 0; }

    bool operator==(const eBookmark&) const = default;
};
