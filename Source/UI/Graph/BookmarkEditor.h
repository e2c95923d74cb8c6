// The dialog for a bookmark's title, text, severity and times.
#pragma once

#include "Engine/Store/Bookmark.h"

#include <optional>

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

/// Where a bookmark that is made in a lap comparison goes.
enum class eLapAttachment { Comparison = 0, RedLap = 1, WhiteLap = 2 };

/// It changes nothing itself: after wxID_OK the caller hands `getBookmark` to the store.
class eBookmarkEditor : public wxDialog {
public:
    /// For the store's bookmark of that index.
    eBookmarkEditor(wxWindow* parent, int index);

    /// For a new one. While laps are compared the ticks count from the lap's start, as do those of the result.
    [[nodiscard]] static eBookmarkEditor eBookmarkEditorForRange(wxWindow* parent, int startTick, int endTick);

    /// Always the user's, even if a report made it.
    [[nodiscard]] eBookmark getBookmark() const;
    [[nodiscard]] eLapAttachment getLapAttachment() const;

private:
    eBookmarkEditor(wxWindow* parent, const eBookmark& bookmark, bool isNew);

    [[nodiscard]] wxSizer* makeFields(bool inLap, const wxString& scope);
    [[nodiscard]] std::optional<int> tickIn(const wxTextCtrl& field) const;
    [[nodiscard]] bool timesAreValid() const;

    eBookmark m_bookmark;
    int m_origin = 0;  ///< the tick from which the shown times count
    int m_length = 0;  ///< of the log or lap: a bookmark that leaves its log could not be saved with it

    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxChoice* m_severity = nullptr;
    wxTextCtrl* m_start = nullptr;
    wxTextCtrl* m_end = nullptr;
    wxChoice* m_attachment = nullptr;
};

/// Runs the editor on one of the store's bookmarks and applies the result.
void editStoredBookmark(wxWindow* parent, int index);
