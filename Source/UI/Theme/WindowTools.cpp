#include "UI/Theme/WindowTools.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "UI/Theme/IconFiles.h"
#include "UI/Theme/Scale.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/iconbndl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/weakref.h>

namespace {

constexpr int kSelectedAndFocused = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

wxWeakRef<wxWindow> theMainWindow;

gboolean sendEnterAsCharHook(GtkWidget*, GdkEvent* event, wxWindow* window)
{
    if (event->type != GDK_KEY_PRESS || (event->key.keyval != GDK_KEY_Return && event->key.keyval != GDK_KEY_KP_Enter))
        return FALSE;
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.SetEventObject(window);
    key.m_keyCode = WXK_RETURN;
    key.SetShiftDown((event->key.state & GDK_SHIFT_MASK) != 0);
    return window->HandleWindowEvent(key);
}

}  // namespace

wxWindow* mainWindow()
{
    return theMainWindow && !theMainWindow->IsBeingDeleted() ? theMainWindow.get() : nullptr;
}

void setMainWindow(wxWindow* window)
{
    theMainWindow = window;
}

wxDialog* innermostModalDialog()
{
    // Dialogs come into the list as they are made, and one made later runs its loop inside the earlier ones.
    wxDialog* innermost = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            innermost = dialog;
    }
    return innermost;
}

void freeFromModalDialogs(wxTopLevelWindow& window)
{
    if (!window.GetHandle())
        return;
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(window.GetHandle()));
    g_object_unref(group);  // the window keeps it
}

void setWindowIconFromResource(wxTopLevelWindow* frame, int id)
{
    if (id != kApplicationIconId)
        return;
    wxIconBundle icons;
    for (const char* folder : {"16x16/", "32x32/"}) {
        for (const char* name : {"application", "applicationLarge"}) {
            if (const wxImage picture = loadIconFile(folder, name); picture.IsOk()) {
                wxIcon icon;
                icon.CopyFromBitmap(picture);
                icons.AddIcon(icon);
            }
        }
    }
    frame->SetIcons(icons);
}

bool textEntryDialog(wxString& value, const wxString& message, const wxString& caption, wxWindow* parent, int maxLength,
                     const wxIcon* icon, int x, int y, bool centre)
{
    wxTextEntryDialog dialog(parent, message, caption, value, wxOK | wxCANCEL | (centre ? wxCENTRE : 0), {x, y});
    if (maxLength >= 0)
        dialog.SetMaxLength(static_cast<unsigned long>(maxLength));
    if (icon && icon->IsOk())
        dialog.SetIcon(*icon);
    // The toolkit's dialog gives its field a width in design pixels and, at a large text scale, too little height for
    // a line: it gets room for its text at the user's scale.
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
            constexpr int kFieldWidth = 300;
            field->SetMinSize({scaledX(kFieldWidth), field->GetSizeFromTextSize(field->GetTextExtent("Mg")).y});
            dialog.GetSizer()->SetSizeHints(&dialog);
        }
    }
    if (dialog.ShowModal() != wxID_OK)
        return false;
    value = dialog.GetValue();
    return true;
}

void showWindow(wxWindow* window, bool show)
{
    window->Show(show);
    if (!show)
        return;
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(window); frame && frame->IsIconized())
        frame->Iconize(false);
    window->SetFocus();
    window->Raise();
}

void sendIdleAndUpdateUIEventsOnlyWhereAsked()
{
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
}

void wantIdleEvents(wxWindow& window)
{
    window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}

void wantUpdateUIEvents(wxWindow& window)
{
    window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
}

void letWindowsPaint()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive(); loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void enableSizerWindows(wxSizer* sizer, bool enable)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            item->GetWindow()->Enable(enable);
        else if (item->IsSizer())
            enableSizerWindows(item->GetSizer(), enable);
    }
}

void copyFontSizeAndWeight(wxWindow* target, const wxWindow* source)
{
    wxFont font = target->GetFont();
    font.SetFractionalPointSize(source->GetFont().GetFractionalPointSize());
    font.SetWeight(source->GetFont().GetWeight());
    target->SetFont(font);
}

void setUpSpinControl(wxSpinCtrlDouble* control, double minimum, double maximum, int digits, double value,
                      double increment)
{
    control->SetRange(minimum, maximum);
    control->SetIncrement(increment);  // this may change the digits, so they follow it
    control->SetDigits(static_cast<unsigned>(digits));
    control->SetValue(value);
}

void commitSpinText(wxSpinCtrl* control)
{
    gtk_spin_button_update(GTK_SPIN_BUTTON(control->GetHandle()));
}

void commitSpinText(wxSpinCtrlDouble* control)
{
    gtk_spin_button_update(GTK_SPIN_BUTTON(control->GetHandle()));
}

namespace {

/// GTK's "input" handler; `integer` says whether only whole numbers are read.
gint readSpinText(GtkSpinButton* button, gdouble* value, gpointer integer)
{
    const wxString text = trimmed(wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(button))));
    const wxString digits = text.StartsWith("-") || text.StartsWith("+") ? text.Mid(1) : text;
    double typed = 0;
    if ((integer != nullptr && (digits.empty() || !isDigitText(digits))) || !parseTypedDouble(text, typed)) {
        *value = gtk_spin_button_get_value(button);
        return GTK_INPUT_ERROR;
    }
    *value = typed;
    return TRUE;
}

void readWholeText(wxWindow& control, bool integer)
{
    GtkSpinButton* button = GTK_SPIN_BUTTON(control.GetHandle());
    gtk_spin_button_set_numeric(button, FALSE);
    g_signal_connect(button, "input", G_CALLBACK(readSpinText), integer ? button : nullptr);
}

}  // namespace

void readWholeSpinText(wxSpinCtrl* control)
{
    readWholeText(*control, true);
}

void readWholeSpinText(wxSpinCtrlDouble* control)
{
    readWholeText(*control, false);
}

int listFirstSelected(const wxListCtrl* list)
{
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void listSelectOnly(wxListCtrl* list, int index, bool ensureVisible)
{
    listClearSelection(list);
    if (index < 0 || index >= list->GetItemCount())
        return;
    list->SetItemState(index, kSelectedAndFocused, kSelectedAndFocused);
    if (ensureVisible)
        list->EnsureVisible(index);
}

void listClearSelection(wxListCtrl* list)
{
    for (long item = listFirstSelected(list); item >= 0;
         item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
}

void offerEnterToCharHook(wxListBox& list)
{
    g_signal_connect(list.GetConnectWidget(), "event", G_CALLBACK(sendEnterAsCharHook), static_cast<wxWindow*>(&list));
}

int leastScrollBarLength(wxWindow& window, int orientation)
{
    const bool horizontal = orientation == wxHORIZONTAL;
    GtkWidget* bar = GTK_WIDGET(window.m_scrollBar[horizontal ? wxWindow::ScrollDir_Horz : wxWindow::ScrollDir_Vert]);
    if (!bar)
        return 0;
    int least = 0;
    int natural = 0;
    if (horizontal)
        gtk_widget_get_preferred_width(bar, &least, &natural);
    else
        gtk_widget_get_preferred_height(bar, &least, &natural);
    return least;
}

int leastHeightForScrollBars(wxWindow& window)
{
    return leastScrollBarLength(window, wxVERTICAL) + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &window);
}

void makeRoomForScrollBars(wxWindow& window)
{
    // The least size that the toolkit asks for the window, its bars and its border included.
    GtkWidget* widget = window.GetHandle();
    if (!widget)
        return;
    wxSize least;
    int natural = 0;
    gtk_widget_get_preferred_width(widget, &least.x, &natural);
    gtk_widget_get_preferred_height(widget, &least.y, &natural);
    wxSize minimum = window.GetMinSize();
    minimum.IncTo(least);
    window.SetMinSize(minimum);
    wxSize size = window.GetSize();
    size.IncTo(least);
    window.SetSize(size);
}

std::optional<int> popupMenuChoice(wxWindow& window, wxMenu& menu, wxPoint at)
{
    // The choice is caught by the menu, which the caller keeps, rather than by the window.
    int chosen = wxID_NONE;
    menu.Bind(wxEVT_MENU, [&chosen](wxCommandEvent& event) { chosen = event.GetId(); });
    const auto leaveItemsAlone = [](wxUpdateUIEvent&) {};
    window.Bind(wxEVT_UPDATE_UI, leaveItemsAlone);
    const wxWeakRef<wxWindow> stays(&window);
    window.PopupMenu(&menu, at);
    if (!stays)
        return std::nullopt;
    window.Unbind(wxEVT_UPDATE_UI, leaveItemsAlone);
    return chosen;
}
