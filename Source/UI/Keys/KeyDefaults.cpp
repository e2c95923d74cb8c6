#include "UI/Keys/KeyDefaults.h"

#include <wx/defs.h>

namespace {

#define ACTION(enumerator) enumerator, #enumerator
constexpr eKeyDefault kDefaults[] = {
    {ACTION(eKEY_GRAPH_LOG_TOGGLE_LOG), "Toggle log", WXK_SPACE},
    {ACTION(eKEY_GRAPH_LOG_ZOOM_IN), "Zoom in", WXK_UP},
    {ACTION(eKEY_GRAPH_LOG_ZOOM_OUT), "Zoom out", WXK_DOWN},
    {ACTION(eKEY_GRAPH_LOG_MOVE_RIGHT), "Move right", WXK_RIGHT},
    {ACTION(eKEY_GRAPH_LOG_MOVE_LEFT), "Move left", WXK_LEFT},
    {ACTION(eKEY_GRAPH_LOG_MOVE_RIGHT_BIG), "Move right large step", WXK_RIGHT, wxMOD_CONTROL},
    {ACTION(eKEY_GRAPH_LOG_MOVE_LEFT_BIG), "Move left large step", WXK_LEFT, wxMOD_CONTROL},
    {ACTION(eKEY_GRAPH_LOG_MOVE_RIGHT_BIG_SELECTION), "Move right large step with selection", WXK_RIGHT,
     wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_MOVE_LEFT_BIG_SELECTION), "Move left large step with selection", WXK_LEFT,
     wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_MOVE_SCREEN_RIGHT), "Move screen right", WXK_RIGHT, wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_MOVE_SCREEN_LEFT), "Move screen left", WXK_LEFT, wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_ZOOM_100), "Set zoom 100%", '0', wxMOD_CONTROL},
    {ACTION(eKEY_GRAPH_LOG_ZOOM_EXTENTS), "Zoom extents", 'Z'},
    {ACTION(eKEY_GRAPH_LOG_SET_AT_START), "Set cursor at start", WXK_HOME},
    {ACTION(eKEY_GRAPH_LOG_SET_AT_END), "Set cursor at end", WXK_END},
    {ACTION(eKEY_GRAPH_LOG_CHANGE_SELECTION_UP), "Change selection up", WXK_PAGEUP},
    {ACTION(eKEY_GRAPH_LOG_CHANGE_SELECTION_DOWN), "Change selection down", WXK_PAGEDOWN},
    {ACTION(eKEY_GRAPH_LOG_MOVE_SELECTION_UP), "Move selected graph up", WXK_PAGEUP, wxMOD_ALT},
    {ACTION(eKEY_GRAPH_LOG_MOVE_SELECTION_DOWN), "Move selected graph down", WXK_PAGEDOWN, wxMOD_ALT},
    {ACTION(eKEY_GRAPH_LOG_CHANGE_CHANNEL), "Change channel", 'E'},
    {ACTION(eKEY_GRAPH_LOG_CREATE_GRAPH), "Create graph", 'C'},
    {ACTION(eKEY_GRAPH_LOG_INSERT_GRAPH), "Insert channels", WXK_INSERT},
    {ACTION(eKEY_GRAPH_LOG_DELETE_PLOT), "Delete channel", WXK_DELETE},
    {ACTION(eKEY_GRAPH_LOG_DELETE_GRAPH), "Delete graph", WXK_DELETE, wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_GROUP_SELECTION), "Group selection", 'G', wxMOD_CONTROL},
    {ACTION(eKEY_GRAPH_LOG_UNGROUP_SELECTION), "Ungroup selection", 'U', wxMOD_CONTROL},
    {ACTION(eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE), "Toggle autoscale", 'A'},
    {ACTION(eKEY_GRAPH_LOG_ADD_BOOKMARK), "Add bookmark", 'T', wxMOD_CONTROL},
    {ACTION(eKEY_GRAPH_LOG_TOGGLE_DOTS), "Toggle dots", 'S', wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_TOGGLE_GRID), "Toggle grid", 'G'},
    {ACTION(eKEY_GRAPH_LOG_TOGGLE_DISTANCE), "Toggle distance/time", 'T'},
    {ACTION(eKEY_GRAPH_LOG_HIDE_PLOT), "Hide plot", 'H'},
    {ACTION(eKEY_GRAPH_LOG_PROPERTIES), "Channel properties", WXK_RETURN},
    {ACTION(eKEY_GRAPH_LOG_AXIS_PROPERTIES), "Axis properties", WXK_RETURN, wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_INCREASE_LINE), "Increase line width", '='},
    {ACTION(eKEY_GRAPH_LOG_DECREASE_LINE), "Decrease line width", '-'},
    {ACTION(eKEY_GRAPH_LOG_FIND_MIN), "Find minimum", 'M'},
    {ACTION(eKEY_GRAPH_LOG_FIND_MAX), "Find maximum", 'M', wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_AXIS_FIT_Y), "Fit Y-axis", 'Y'},
    {ACTION(eKEY_GRAPH_LOG_AXIS_FIT_ALL_Y), "Fit all Y-axes", 'Y', wxMOD_SHIFT},
    {ACTION(eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE_ALL), "Toggle autoscale for all axes", 'A', wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_OPEN_LOG), "File->Open log", 'O', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_CLEAR_LOG), "File->Clear log", 'X', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_OPEN_PROJECT), "File->New/Open project", 'N', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_SAVE_PROJECT), "File->Save project", 'S', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_SAVE_PROJECT_AS), "File->Save project as", 'S', wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_PACK_PROJECT), "File->Pack project", 'P', wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_IMPORT_PROJECT), "File->Import project", 'I', wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_TOGGLE_FULLSCREEN), "File->Show full screen", 'F', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_EXIT), "File->Exit", 'X', wxMOD_ALT},
    {ACTION(eKEY_GLOBAL_HELP), "Help->View help", WXK_F1},
    {ACTION(eKEY_GLOBAL_ABOUT), "Help->About", WXK_NONE},
    {ACTION(eKEY_GLOBAL_CUSTOMIZE_KEYS), "Tools->Customize keys", WXK_NONE},
    {ACTION(eKEY_GLOBAL_LAP_EDITOR), "Tools->Lap Editor", WXK_F5},
    {ACTION(eKEY_GLOBAL_MATHS_EDITOR), "Tools->Maths Editor", WXK_F7},
    {ACTION(eKEY_GLOBAL_COACH_MODE), "Tools->Coach Mode", WXK_F8},
    {ACTION(eKEY_GLOBAL_OPTIONS), "Tools->Options", 'O', wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_DESKTOP_1), "Desktops->Select desktop 1", '1', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_2), "Desktops->Select desktop 2", '2', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_3), "Desktops->Select desktop 3", '3', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_4), "Desktops->Select desktop 4", '4', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_5), "Desktops->Select desktop 5", '5', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_6), "Desktops->Select desktop 6", '6', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_7), "Desktops->Select desktop 7", '7', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_8), "Desktops->Select desktop 8", '8', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_DESKTOP_9), "Desktops->Select desktop 9", '9', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_OPEN_DESKTOPS_TEMPLATE), "Desktops->Open desktops template", WXK_NONE},
    {ACTION(eKEY_GLOBAL_SAVE_DESKTOPS_TEMPLATE), "Desktops->Save desktops template", WXK_NONE},
    {ACTION(eKEY_GLOBAL_ADD_NEW_PANE), "Desktops->Add new panel", WXK_F9},
    {ACTION(eKEY_GLOBAL_CLOSE_PANE), "Desktops->Close panel", WXK_F4, wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_REPLACE_PANE), "Desktops->Replace panel", WXK_F9, wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_DUPLICATE_PANE), "Desktops->Duplicate panel", WXK_F9, wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_NEXT_DESKTOP), "Desktops->Next desktop", WXK_TAB, wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_PREVIOUS_DESKTOP), "Desktops->Previous desktop", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_NEXT_DESKTOP2), "Desktops->Next desktop #2", WXK_PAGEDOWN, wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_PREVIOUS_DESKTOP2), "Desktops->Previous desktop #2", WXK_PAGEUP, wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_NEXT_WINDOW), "Windows->Next window", WXK_TAB},
    {ACTION(eKEY_GLOBAL_PREVIOUS_WINDOW), "Windows->Previous window", WXK_TAB, wxMOD_SHIFT},
    {ACTION(eKEY_GLOBAL_FULL_SIZE_PANE), "Desktops->Toggle panel full size", WXK_F6},
    {ACTION(eKEY_GLOBAL_TOGGLE_SIDE_PANE), "Desktops->Toggle side panel", 'L', wxMOD_CONTROL},
    {ACTION(eKEY_GLOBAL_SHOW_SIDE_PANE), "Desktops->Show side panel", '1', wxMOD_ALT},
    {ACTION(eKEY_GLOBAL_HIDE_SIDE_PANE), "Desktops->Hide side panel", '`', wxMOD_ALT},
    {ACTION(eKEY_GLOBAL_ADD_GRAPH_LOG), "Desktops->Add Graph Log panel", WXK_NONE},
};
#undef ACTION

static_assert([] {
    int index = 0;
    for (const eKeyDefault& row : kDefaults) {
        if (row.action != index++)
            return false;
    }
    return true;
}());

}  // namespace

std::span<const eKeyDefault, kKeyActionCount> keyDefaults()
{
    return kDefaults;
}
