// Gives a tree list the program's colours and pictures.
#pragma once

#include <span>

class wxBitmap;
class wxTreeListCtrl2;

void applyListColours(wxTreeListCtrl2& list);

/// The images take the size of the first.
void setListImages(wxTreeListCtrl2& list, std::span<const wxBitmap> images);
