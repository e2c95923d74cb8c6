#include "UI/Files/WindowCapture.h"

#include "Engine/Base/DateStamp.h"
#include "Engine/Base/Files.h"
#include "UI/Files/FileDialogs.h"

#include <gtk/gtk.h>
#include <wx/bitmap.h>
#include <wx/mstream.h>
#include <wx/window.h>

namespace {

using eSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

wxImage toImage(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    wxImage image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    std::uint8_t* target = image.GetData();
    const std::uint8_t* row = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.GetHeight(); ++y, row += cairo_image_surface_get_stride(surface)) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
        for (int x = 0; x < image.GetWidth(); ++x) {
            for (const int shift : {16, 8, 0})
                *target++ = static_cast<std::uint8_t>(pixels[x] >> shift);
        }
    }
    return image;
}

}  // namespace

wxImage captureWindow(wxWindow* window)
{
    if (!window || !gtk_widget_is_drawable(window->GetHandle()))
        return {};
    GtkWidget* widget = window->GetHandle();
    // A widget that still waits for its layout draws nothing.
    if (GtkWidget* top = gtk_widget_get_toplevel(widget); GTK_IS_CONTAINER(top))
        gtk_container_check_resize(GTK_CONTAINER(top));

    const eSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(widget),
                                                      gtk_widget_get_allocated_height(widget)),
                           cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};

    cairo_t* context = cairo_create(surface.get());
    const wxColour background = window->GetBackgroundColour();
    cairo_set_source_rgb(context, background.Red() / 255.0, background.Green() / 255.0, background.Blue() / 255.0);
    cairo_paint(context);
    gtk_widget_draw(widget, context);
    cairo_destroy(context);
    return toImage(surface.get());
}

wxRect capturedArea(const wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!gtk_widget_get_realized(widget))
        return window.GetScreenRect();
    wxPoint origin;
    wxPoint offset;
    gdk_window_get_origin(gtk_widget_get_window(top), &origin.x, &origin.y);
    gtk_widget_translate_coordinates(widget, top, 0, 0, &offset.x, &offset.y);
    return {origin + offset, wxSize(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget))};
}

wxImage captureScreen(const wxRect& area)
{
    if (area.IsEmpty())
        return {};
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y, area.width, area.height);

    // The bitmap takes the pixels over. A dense screen gives more of them than the area has logical ones.
    return pixels ? wxBitmap(pixels).ConvertToImage().Scale(area.width, area.height) : wxImage();
}

bool savePng(const wxImage& image, const wxString& path)
{
    wxMemoryOutputStream stream;
    if (image.IsOk() && image.SaveFile(stream, wxBITMAP_TYPE_PNG)) {
        eBytes bytes(stream.GetSize());
        stream.CopyTo(bytes.data(), bytes.size());
        if (tryWriteWholeFile(path, bytes))
            return true;
    }
    showSaveError(path);
    return false;
}

void exportWindowToPng(wxWindow* parent, wxWindow* window)
{
    const wxImage picture = captureWindow(window);
    const wxString path = askSavePath({.parent = parent,
                                       .title = "Export window to PNG",
                                       .folder = ".",
                                       .name = compactDateTimeStamp(),
                                       .wildcard = "PNG files *.png|*.png",
                                       .changeWorkingFolder = true});
    if (!path.empty())
        savePng(picture, path);
}
