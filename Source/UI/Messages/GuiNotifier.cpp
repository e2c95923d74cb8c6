#include "UI/Messages/GuiNotifier.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Trace.h"
#include "Platform/Clock.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/arrstr.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/settings.h>

namespace {

int theProgressDepth = 0;

/// The innermost modal dialog, which would otherwise be free to cover the box; else the main window.
wxWindow* boxParent()
{
    wxWindow* dialog = innermostModalDialog();
    return dialog ? dialog : mainWindow();
}

/// Counts from before the dialog's construction to after its destruction: both run the event loop.
struct eProgressScope {
    eProgressScope() { ++theProgressDepth; }
    ~eProgressScope() { --theProgressDepth; }
    eProgressScope(const eProgressScope&) = delete;
    eProgressScope& operator=(const eProgressScope&) = delete;
};

class eProgressDialog : public eProgress {
public:
    eProgressDialog(const wxString& title, const wxString& message, int maximum, bool canCancel)
        : m_maximum(std::max(maximum, 1)), m_dialog(title, message.empty() ? " " : message, kSteps + 1, boxParent(),
                                                    wxPD_APP_MODAL | wxPD_AUTO_HIDE | (canCancel ? wxPD_CAN_ABORT : 0))
    {
        constexpr int kLeastWidth = 420;
        const wxSize size = m_dialog.GetSize();
        setSizeAndCentre(&m_dialog, {std::max(size.x, scaledX(kLeastWidth)), size.y});
    }

    bool update(int value, const wxString& message) override
    {
        const bool isNewMessage = !message.empty() && message != m_dialog.GetMessage();
        if (isNewMessage || secondsSince(m_lastUpdate) >= kSecondsBetweenUpdates) {
            const std::int64_t step = std::int64_t{std::clamp(value, 0, m_maximum)} * kSteps / m_maximum;
            m_dialog.Update(static_cast<int>(step), message);
            m_lastUpdate = performanceCounter();
        }
        return !m_dialog.WasCancelled();
    }

private:
    /// The dialog's range is one more, because it closes by itself at the end of that.
    static constexpr int kSteps = 1000;
    static constexpr double kSecondsBetweenUpdates = 0.04;

    eProgressScope m_scope;
    int m_maximum;
    std::int64_t m_lastUpdate = 0;
    wxProgressDialog m_dialog;
};

/// GTK sizes a box to its message alone, and the window manager then shortens a caption wider than that to a few
/// letters ("Q... LL"). GTK also wraps the message at a few dozen letters, so that a list of long lines grows taller
/// than the screen, its button beneath the bottom, and it breaks lines only between words, so that a long path makes
/// the box wider than the screen. Once the box is made, this widens it to hold the caption and the longest line,
/// within the screen, lets a word longer than a line break where it must, and it answers as `wxMessageBox`.
int showBoxWithCaption(wxMessageDialog& box, const wxString& caption)
{
    constexpr int kTitleBarRoom = 140;  // the window manager's icon and buttons
    constexpr int kTextRoom = 80;       // the box's margins beside its message
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const int captionWidth = dc.GetTextExtent(caption).x + scaledX(kTitleBarRoom);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    int textWidth = 1;
    for (const wxString& line : wxSplit(box.GetMessage(), '\n', '\0'))
        textWidth = std::max(textWidth, dc.GetTextExtent(line).x);
    const int room = scaledX(kTextRoom);
    const int width = std::min(std::max(captionWidth, textWidth + room), wxGetDisplaySize().x * 9 / 10);
    struct eWidening {
        wxMessageDialog* box;
        int width;
        int lineWidth;  ///< that a line of the message may take
        bool done = false;
    } widening{&box, width, std::max(1, std::min(width - room, textWidth))};

    // The box's own loop is GTK's, which runs this once the box exists.
    const guint source = g_idle_add(
        [](gpointer data) -> gboolean {
            auto& each = *static_cast<eWidening*>(data);
            if (GtkWidget* widget = each.box->GetHandle()) {
                gtk_widget_set_size_request(widget, each.width, -1);
                // Centred again for that width, which would otherwise grow to the right, beyond the screen.
                const wxWindow* parent = each.box->GetParent();
                const wxRect around =
                    parent && parent->IsShownOnScreen() ? parent->GetScreenRect() : wxGetClientDisplayRect();
                const wxRect screen = wxGetClientDisplayRect();
                int placedLeft = 0;
                int top = 0;
                gtk_window_get_position(GTK_WINDOW(widget), &placedLeft, &top);
                const int left = std::clamp(around.x + (around.width - each.width) / 2, screen.x,
                                            std::max(screen.x, screen.GetRight() + 1 - each.width));
                gtk_window_move(GTK_WINDOW(widget), left, top);
                gtk_container_foreach(
                    GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(widget))),
                    [](GtkWidget* child, gpointer lineWidth) {
                        if (!GTK_IS_LABEL(child))
                            return;
                        // GTK counts a line's letters in the widest of its letters and digits, as here.
                        PangoContext* context = gtk_widget_get_pango_context(child);
                        PangoFontMetrics* metrics = pango_context_get_metrics(
                            context, pango_context_get_font_description(context), pango_context_get_language(context));
                        const int letter = std::max({pango_font_metrics_get_approximate_char_width(metrics),
                                                     pango_font_metrics_get_approximate_digit_width(metrics), 1});
                        pango_font_metrics_unref(metrics);
                        // Rounded up, so that the longest line is not wrapped where it fits.
                        const int letters = (*static_cast<int*>(lineWidth) * PANGO_SCALE + letter - 1) / letter;
                        gtk_label_set_max_width_chars(GTK_LABEL(child), std::max(1, letters));
                        // A word longer than a line, such as a path, breaks where it must, with no hyphen that
                        // would seem to be part of it.
                        gtk_label_set_line_wrap_mode(GTK_LABEL(child), PANGO_WRAP_WORD_CHAR);
                        PangoAttrList* given = gtk_label_get_attributes(GTK_LABEL(child));
                        PangoAttrList* attributes = given ? pango_attr_list_copy(given) : pango_attr_list_new();
                        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
                        gtk_label_set_attributes(GTK_LABEL(child), attributes);
                        pango_attr_list_unref(attributes);
                    },
                    &each.lineWidth);
                each.done = true;
                return G_SOURCE_REMOVE;
            }
            return G_SOURCE_CONTINUE;
        },
        &widening);
    const int answer = box.ShowModal();
    if (!widening.done)
        g_source_remove(source);
    switch (answer) {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_HELP: return wxHELP;
    default: return wxCANCEL;
    }
}

}  // namespace

int eGuiNotifier::messageBox(const wxString& text, const wxString& caption, long style)
{
    debugTrace("Message: %s\n", text);
    wxMessageDialog box(boxParent(), text, caption, style | wxCENTRE);
    return showBoxWithCaption(box, caption);
}

void eGuiNotifier::fatalError(const wxString& text)
{
    wxMessageDialog dialog(boxParent(), text, theAppCaption, wxOK | wxICON_ERROR);
    dialog.SetOKLabel("Quit");
    showBoxWithCaption(dialog, theAppCaption);
}

std::unique_ptr<eProgress> eGuiNotifier::beginProgress(const wxString& title, const wxString& message, int maximum,
                                                       bool canCancel)
{
    return std::make_unique<eProgressDialog>(title, message, maximum, canCancel);
}

bool isProgressRunning()
{
    return theProgressDepth > 0;
}
