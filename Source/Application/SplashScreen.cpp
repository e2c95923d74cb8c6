#include "Application/SplashScreen.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Files.h"
#include "Platform/Clock.h"
#include "Platform/Paths.h"

#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/mstream.h>
#include <wx/weakref.h>

namespace {

constexpr double kSecondsToAppear = 0.15;  // nothing reaches the screen without the event loop
constexpr double kStartUpSeconds = 1;
constexpr int kStartUpPollMs = 20;
constexpr int kTimeoutMs = 10000;
constexpr const char* kSplashPicture = "Resources/Bitmaps/splash.png";
constexpr const char* kContributorsPicture = "Resources/Bitmaps/contributors.png";

// The pictures do not grow with the UI scale, so their texts are placed and sized in pixels.
constexpr int kTextPixels = 16;
constexpr int kTextX = 30;
constexpr int kTextY = 300;
constexpr int kVersionMargin = 10;
constexpr int kVersionY = 460;
constexpr int kHeadingPixels = 27;
constexpr int kHeadingY = 30;
constexpr int kNamePixels = 21;
constexpr int kFirstNameY = 87;
constexpr int kNameSpacing = 27;

/// The projects whose makers we thank.
constexpr const char* kContributors[] = {
    "wxWidgets",       "GTK",     "Cairo", "Pango", "zlib",       "libvlc",           "KISS FFT",
    "Bootstrap Icons", "librsvg", "CMake", "Ninja", "GoogleTest", "Google Benchmark", "Debian"};

void useBoldFont(wxDC& dc, int pixels)
{
    dc.SetFont(wxFontInfo(wxSize(0, pixels)).Bold());
}

void drawCentredLine(wxDC& dc, const wxString& text, int y)
{
    dc.DrawText(text, (dc.GetSize().x - dc.GetTextExtent(text).x) / 2, y);
}

/// None when the picture cannot be read.
template <typename Screen>
Screen* openScreen(const char* pictureFile, long style)
{
    const wxBitmap picture = bitmapFromImageData(tryReadWholeFile(dataPath(pictureFile)).value_or(eBytes()));
    if (!picture.IsOk())
        return nullptr;
    auto* screen = new Screen(picture, wxSPLASH_CENTRE_ON_SCREEN | style, kTimeoutMs);
    screen->setText(" ");
    return screen;
}

void runEventLoopUntil(const std::function<bool()>& done)
{
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!done())
            return;
        timer.Stop();
        loop.ScheduleExit();
    });
    timer.Start(kStartUpPollMs);
    loop.Run();
}

}  // namespace

wxBitmap bitmapFromImageData(eByteSpan data)
{
    wxMemoryInputStream stream(data.data(), data.size());
    const wxImage image(stream);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

TextSplashScreen::TextSplashScreen(const wxBitmap& picture, long splashStyle, int timeoutMs, wxWindow* parent)
    : wxSplashScreen(picture, splashStyle, timeoutMs, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR),
      m_cleanPicture(picture)
{
    Bind(wxEVT_CHAR, [this](wxKeyEvent&) { close(); });
}

void TextSplashScreen::setText(const wxString& text)
{
    wxBitmap picture = m_cleanPicture.GetSubBitmap(m_cleanPicture.GetSize());
    if (!text.empty()) {
        wxMemoryDC dc(picture);
        dc.SetTextForeground(*wxWHITE);
        decorate(dc, text);
    }
    GetSplashWindow()->SetBitmap(picture);
    GetSplashWindow()->Refresh();
    GetSplashWindow()->Update();
}

void TextSplashScreen::decorate(wxDC& dc, const wxString& text) const
{
    const wxString version = wxString(appVersion()) + " beta";
    useBoldFont(dc, kTextPixels);
    dc.DrawText(text, kTextX, kTextY);
    dc.DrawText(version, dc.GetSize().x - dc.GetTextExtent(version).x - kVersionMargin, kVersionY);
}

void ContributorsSplashScreen::decorate(wxDC& dc, const wxString&) const
{
    useBoldFont(dc, kHeadingPixels);
    drawCentredLine(dc, "SPECIAL THANKS TO", kHeadingY);
    useBoldFont(dc, kNamePixels);
    int y = kFirstNameY;
    for (const char* name : kContributors) {
        drawCentredLine(dc, name, y);
        y += kNameSpacing;
    }
}

void showStartUpSplash(const std::function<void()>& prepare)
{
    const std::int64_t start = performanceCounter();
    const wxWeakRef<wxWindow> splash = openScreen<TextSplashScreen>(kSplashPicture, wxSPLASH_NO_TIMEOUT);
    const auto keepUntil = [&](double seconds) {
        if (!wxGetEnv("TRACEMILL_QUICK_START", nullptr))
            runEventLoopUntil([&] { return !splash || !splash->IsShown() || secondsSince(start) >= seconds; });
    };

    keepUntil(kSecondsToAppear);
    if (prepare)
        prepare();
    keepUntil(kStartUpSeconds);
    delete splash.get();
}

void showAboutScreen()
{
    openScreen<TextSplashScreen>(kSplashPicture, wxSPLASH_TIMEOUT);
}

void showContributorsScreen()
{
    openScreen<ContributorsSplashScreen>(kContributorsPicture, wxSPLASH_TIMEOUT);
}
