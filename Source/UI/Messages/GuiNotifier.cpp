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

/// The window manager's title bar above a box, which GTK does not count in its height.
constexpr int kTitleBarHeight = 30;

/// How often, and how many times at most, a box is looked at until it has the size it was given.
constexpr guint kWaitMilliseconds = 10;
constexpr int kMostWaits = 200;

/// A line of the message may take `lineWidth` pixels; a word longer than that, such as a path, breaks where it must,
/// with no hyphen that would seem to be part of it.
void wrapWithin(GtkLabel* label, int lineWidth)
{
    // GTK counts a line's letters in the widest of its letters and digits, as here.
    PangoContext* context = gtk_widget_get_pango_context(GTK_WIDGET(label));
    PangoFontMetrics* metrics = pango_context_get_metrics(context, pango_context_get_font_description(context),
                                                          pango_context_get_language(context));
    const int letter = std::max({pango_font_metrics_get_approximate_char_width(metrics),
                                 pango_font_metrics_get_approximate_digit_width(metrics), 1});
    pango_font_metrics_unref(metrics);
    // Rounded up, so that the longest line is not wrapped where it fits.
    const int letters = (lineWidth * PANGO_SCALE + letter - 1) / letter;
    gtk_label_set_max_width_chars(label, std::max(1, letters));
    gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
    PangoAttrList* given = gtk_label_get_attributes(label);
    PangoAttrList* attributes = given ? pango_attr_list_copy(given) : pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}

/// Puts the label, in its place in the box, into a pane that scrolls once the label grows taller than `mostHeight`,
/// and is as tall as the label below that.
void scrollBeyond(GtkBox* box, GtkWidget* label, int mostHeight)
{
    gboolean expand = FALSE;
    gboolean fill = FALSE;
    guint padding = 0;
    GtkPackType pack = GTK_PACK_START;
    gtk_box_query_child_packing(box, label, &expand, &fill, &padding, &pack);
    GValue position = G_VALUE_INIT;
    g_value_init(&position, G_TYPE_INT);
    gtk_container_child_get_property(GTK_CONTAINER(box), label, "position", &position);
    GtkWidget* pane = gtk_scrolled_window_new(nullptr, nullptr);
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(pane);
    gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(scrolled, GTK_SHADOW_NONE);
    gtk_scrolled_window_set_propagate_natural_width(scrolled, TRUE);
    gtk_scrolled_window_set_propagate_natural_height(scrolled, TRUE);
    gtk_scrolled_window_set_max_content_height(scrolled, mostHeight);
    g_object_ref(label);
    gtk_container_remove(GTK_CONTAINER(box), label);
    gtk_container_add(GTK_CONTAINER(pane), label);
    g_object_unref(label);
    if (GtkWidget* viewport = gtk_bin_get_child(GTK_BIN(pane)); GTK_IS_VIEWPORT(viewport))
        gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport), GTK_SHADOW_NONE);
    gtk_box_pack_start(box, pane, expand, fill, padding);
    gtk_box_reorder_child(box, pane, g_value_get_int(&position));
    g_value_unset(&position);
    gtk_widget_show_all(pane);
}

/// GTK sizes a box to its message alone, and the window manager then shortens a caption wider than that to a few
/// letters ("Q... LL"). GTK also wraps the message at a few dozen letters, so that a list of long lines grows taller
/// than the screen, its button beneath the bottom, and it breaks lines only between words, so that a long path makes
/// the box wider than the screen. Once the box is made, this widens it to hold the caption and the longest line,
/// within the screen, lets a word longer than a line break where it must, lets a message taller than the screen
/// scroll, centres the box again for its new size, and it answers as `wxMessageBox`.
int showBoxWithCaption(wxMessageDialog& box, const wxString& caption)
{
    constexpr int kTitleBarRoom = 140;  // the window manager's icon and buttons
    constexpr int kTextRoom = 80;       // the box's margins beside its message
    constexpr int kFrameRoom = 200;     // the window manager's title bar and the box's button row, above and below
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const int captionWidth = dc.GetTextExtent(caption).x + scaledX(kTitleBarRoom);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    int textWidth = 1;
    for (const wxString& line : wxSplit(box.GetMessage(), '\n', '\0'))
        textWidth = std::max(textWidth, dc.GetTextExtent(line).x);
    const int room = scaledX(kTextRoom);
    const wxRect screen = wxGetClientDisplayRect();
    const int width = std::min(std::max(captionWidth, textWidth + room), wxGetDisplaySize().x * 9 / 10);
    struct eWidening {
        wxMessageDialog* box;
        wxRect screen;
        int width;
        int lineWidth;   ///< that a line of the message may take
        int textHeight;  ///< that the message may take before it scrolls
        int waits = 0;   ///< for the box to take its size
        bool sized = false;
        bool done = false;
    } widening{&box, screen, width, std::max(1, std::min(width - room, textWidth)),
               std::max(scaledY(kFrameRoom), screen.height - scaledY(kFrameRoom))};

    // The box's own loop is GTK's, which runs this once the box exists, and then until it has its size.
    const guint source = g_timeout_add(
        kWaitMilliseconds,
        [](gpointer data) -> gboolean {
            auto& each = *static_cast<eWidening*>(data);
            GtkWidget* widget = each.box->GetHandle();
            if (widget == nullptr)
                return G_SOURCE_CONTINUE;
            if (!each.sized) {
                gtk_widget_set_size_request(widget, each.width, -1);
                GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(widget));
                GList* children = gtk_container_get_children(GTK_CONTAINER(area));
                for (GList* child = children; child != nullptr; child = child->next) {
                    if (!GTK_IS_LABEL(child->data))
                        continue;
                    wrapWithin(GTK_LABEL(child->data), each.lineWidth);
                    if (gtk_widget_get_visible(GTK_WIDGET(child->data)))
                        scrollBeyond(GTK_BOX(area), GTK_WIDGET(child->data), each.textHeight);
                }
                g_list_free(children);
                each.sized = true;
            }
            // Centred again for its new size, which would otherwise grow to the right and downwards, beyond the
            // screen: once the box has that size, since the window manager holds a box taller than the screen, as
            // its first text may have made it, at the top.
            int least = 0;
            int height = 0;
            gtk_widget_get_preferred_height_for_width(widget, each.width, &least, &height);
            if ((!gtk_widget_get_mapped(widget) || gtk_widget_get_allocated_height(widget) > height) &&
                ++each.waits < kMostWaits)
                return G_SOURCE_CONTINUE;
            height += scaledY(kTitleBarHeight);
            const wxWindow* parent = each.box->GetParent();
            const wxRect around = parent && parent->IsShownOnScreen() ? parent->GetScreenRect() : each.screen;
            const auto centred = [](int from, int span, int size, int low, int high) {
                return std::clamp(from + (span - size) / 2, low, std::max(low, high + 1 - size));
            };
            gtk_window_move(GTK_WINDOW(widget),
                            centred(around.x, around.width, each.width, each.screen.x, each.screen.GetRight()),
                            centred(around.y, around.height, height, each.screen.y, each.screen.GetBottom()));
            each.done = true;
            return G_SOURCE_REMOVE;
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

int showFittedBox(wxMessageDialog& box)
{
    return showBoxWithCaption(box, box.GetTitle());
}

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
