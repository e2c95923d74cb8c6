// The borderless pictures shown at start-up, for "About", and in thanks to those whose work the program uses.
#pragma once

#include "Engine/Base/Bytes.h"

#include <functional>

#include <wx/splash.h>

/// Not OK when the bytes are no picture.
[[nodiscard]] wxBitmap bitmapFromImageData(eByteSpan data);

/// Shows itself at once, and is destroyed by any key or click in the application.
class TextSplashScreen : public wxSplashScreen {
public:
    TextSplashScreen(const wxBitmap& picture, long splashStyle, int timeoutMs, wxWindow* parent = nullptr);

    /// Shows the picture with the text and the version; with neither for an empty text.
    void setText(const wxString& text);

    void close() { Close(true); }

protected:
    virtual void decorate(wxDC& dc, const wxString& text) const;

private:
    wxBitmap m_cleanPicture;
};

class ContributorsSplashScreen : public TextSplashScreen {
public:
    using TextSplashScreen::TextSplashScreen;

protected:
    void decorate(wxDC& dc, const wxString&) const override;
};

/// Shows the splash while `prepare` runs, and for at least a second unless the user dismisses it. The environment
/// variable TRACEMILL_QUICK_START drops that wait.
void showStartUpSplash(const std::function<void()>& prepare = {});

/// These close by themselves after ten seconds.
void showAboutScreen();
void showContributorsScreen();
