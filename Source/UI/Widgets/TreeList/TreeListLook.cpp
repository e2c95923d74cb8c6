#include "UI/Widgets/TreeList/TreeListLook.h"

#include "UI/Theme/Colours.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"

#include <wx/imaglist.h>

void applyListColours(wxTreeListCtrl2& list)
{
    list.SetDarkMode(theDarkModeOn);
    setWindowColours(&list, kControlBackground());
}

void setListImages(wxTreeListCtrl2& list, std::span<const wxBitmap> images)
{
    auto* imageList = new wxImageList(images.front().GetWidth(), images.front().GetHeight());
    for (const wxBitmap& image : images)
        imageList->Add(image);
    list.AssignImageList(imageList);
}
