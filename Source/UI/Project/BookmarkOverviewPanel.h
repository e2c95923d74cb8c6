// The pane that lists the bookmarks of all loaded logs in the order of time.
#pragma once

#include "UI/Panes/ContainerPane.h"

class wxTreeListCtrl2;

class eBookmarkOverviewPanel : public eContainerPane {
public:
    explicit eBookmarkOverviewPanel(wxWindow* parent);
};
